#pragma once

#include <map>
#include <string>
#include <vector>

// What CPython does with a program: what it printed, the exception that ended it if one did,
// and the integers, truth values and lists of integers it left, as "i" and "A[3]" (a truth
// value as 1 or 0). A value past 64 bits stored anywhere during the run is noted.
struct PythonResult {
    std::string output;
    std::string exception;  // the exception's class, "ZeroDivisionError"; empty for none
    bool pastSixtyFourBits = false;
    std::map<std::string, long long> values;
};

// Runs each program in a fresh namespace in one python3 process, under `workFolder`; program n
// reads inputs[n] as its standard input (nothing where there is none).
std::vector<PythonResult> runWithPython(const std::vector<std::string> &sources,
                                        const std::string &workFolder,
                                        const std::vector<std::string> &inputs = {});
