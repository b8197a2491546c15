#pragma once

#include <string>

#include "program/program.h"

namespace engine::python {

// Parses a Python program of the exam's kind into the program tree the tracer runs: integer
// and True/False variables, lists of integers made once at the top of the program by
// [v] * n or [v0, v1, ...], assignment and += -= *= //= %=, for over range(), while,
// if/elif/else, break, continue, pass and print, and functions (def) of numbers and lists,
// with return, global and their own locals. A variable is a cell from its first assignment in
// the text on, in that order; a list's length is written as a number.
// Throws SourceError at the first fault, with its place; what the tracer does not follow is
// refused with a message naming it.
program::Program parseProgram(const std::string &source);

}  // namespace engine::python
