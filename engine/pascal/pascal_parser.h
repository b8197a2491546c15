#pragma once

#include <string>

#include "program/program.h"

namespace engine::pascal {

// Parses a program of the exam's Pascal into the program tree the tracer runs; throws
// SourceError at the first fault, with its place.
program::Program parseProgram(const std::string &source);

}  // namespace engine::pascal
