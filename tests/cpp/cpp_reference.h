#pragma once

#include <map>
#include <string>
#include <vector>

// What g++ makes of a program, built with the sanitizers that end the run at a signed
// overflow, a division by zero or an index outside an array: what it printed, the fault that
// ended it if one did, and the values it left at main's end, as "i" and "A[3]".
struct CppResult {
    std::string output;
    // "DivisionByZero", "Overflow", "IndexOutOfRange", "NoReturn" (the end of a function that
    // gives a value, reached), "Timeout"; empty for none; anything
    // else is what went wrong, the compiler's or the sanitizer's words.
    std::string fault;
    std::map<std::string, long long> values;
};

// A program to run: its text, and the names whose values are printed at main's end with the
// arrays' sizes (0 for a variable).
struct CppProgram {
    std::string source;
    std::vector<std::pair<std::string, int>> names;
    // A grid's rows' length, by its name; its size among `names` is its count of rows.
    std::map<std::string, int> columns = {};
    std::string input = std::string();  // what it reads as its standard input
};

// Builds all programs into one executable, each a function of its own, and runs each in a
// process of its own, under `workFolder`.
std::vector<CppResult> runWithGpp(const std::vector<CppProgram> &programs,
                                  const std::string &workFolder);
