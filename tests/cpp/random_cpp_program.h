#pragma once

#include <cstdint>
#include <string>

// A random program of the C++ the tracer follows, the same for the same seed: int variables,
// a global array and perhaps a local one, every statement and operator of the subset, and now
// and then a fault (a division by zero, an index outside an array, an int overflow). It never
// reads a variable before it has a value, which g++ does not catch.
// Now and then it reads with cin >>, from the input randomCppInput gives.
std::string randomCppProgram(std::uint32_t seed);
// The input the program of a seed is given.
std::string randomCppInput(std::uint32_t seed);
