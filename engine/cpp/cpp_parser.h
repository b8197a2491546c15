#pragma once

#include <string>

#include "program/program.h"

namespace engine::cpp {

// Parses a C++ program of the exam's kind into the program tree the tracer runs, as g++ reads
// it: #include <iostream>, using namespace std;, int variables and arrays (global, zeroed, or
// local, with or without values), and int main() with assignment and += -= *= /= %=, ++ and --
// as statements, for, while, do ... while, if and else, blocks, break, continue, cout << ... <<
// endl, and an optional return 0; at its end; functions besides main returning int, bool or
// void, with value, reference (int &x) and array (int a[]) parameters, prototypes, return, and
// calls in expressions and as statements. A name is known from its declaration to the end
// of its block, as in C++; a name declared again where it is hidden, or as another kind, is
// refused. Throws SourceError at the first fault, with its place; what the tracer does not
// follow is refused with a message naming it.
program::Program parseProgram(const std::string &source);

}  // namespace engine::cpp
