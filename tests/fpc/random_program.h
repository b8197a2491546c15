#pragma once

#include <cstdint>
#include <string>

// A random program of the exam's Pascal, from a seed: integer, longint and boolean variables and
// integer arrays, each given a value before it is read, loops with small bounds that always end,
// conditions, case, inc and dec, abs, sqr and odd, break and continue, arrays copied whole,
// output with and without widths, and arithmetic that may leave an array's bounds, divide by
// zero or leave a type's range, so that faults are compared too; now and then a heading with
// files, and text after the final end. (Not uses crt: with it, Free Pascal breaks a line of
// output at 80 characters, which the tracer's screen does not.)
// Now and then it reads numbers with read and readln, from the input randomProgramInput gives.
std::string randomProgram(std::uint32_t seed);
// The input the program of a seed is given.
std::string randomProgramInput(std::uint32_t seed);
