#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "program/program.h"
#include "screen_for.h"

// What a program does when Free Pascal compiles and runs it, with range and overflow checks
// on, as a school computer would: its output, the values it leaves, and how it failed if it
// did.
struct FpcResult {
    bool compiled = false;
    std::string compilerMessages;
    std::string output;    // what the program printed
    int runtimeError = 0;  // Free Pascal's run-time error number (200, 201, 215), or 0
    std::map<std::string, long long> values;  // "i", "a[3]": each variable and element
};

// Compiles and runs `source` in a fresh folder under `workFolder`, with statements added before
// its final end. that print every variable and element of `program` (the same text, parsed);
// the program reads `input` as its standard input.
FpcResult runWithFpc(const std::string &source, const engine::program::Program &program,
                     const std::string &workFolder, const std::string &input = {});

// Whether Free Pascal compiles `source`, with the same options, in a fresh folder under
// `workFolder`.
bool compilesWithFpc(const std::string &source, const std::string &workFolder);
