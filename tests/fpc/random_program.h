#pragma once

#include <cstdint>
#include <string>

// A random program of the exam's Pascal, from a seed: integer variables and arrays, each given
// a value before it is read, loops with small bounds that always end, conditions, output with
// and without widths, and arithmetic that may leave an array's bounds, divide by zero or leave
// integer's range, so that faults are compared too.
std::string randomProgram(std::uint32_t seed);
