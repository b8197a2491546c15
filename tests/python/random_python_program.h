#pragma once

#include <cstdint>
#include <string>

// A random program of the Python the tracer follows, the same for the same seed: integer and
// True/False variables, one or two lists, every statement and operator of the subset, and now
// and then a fault (a division by zero, an index outside a list, a name not yet given a value).
// Now and then it reads: int(input()) and map(int, input().split()), from the input
// randomPythonInput gives.
std::string randomPythonProgram(std::uint32_t seed);
// The input the program of a seed is given.
std::string randomPythonInput(std::uint32_t seed);
