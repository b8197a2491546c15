#pragma once

#include <cstdint>
#include <random>
#include <string>

// The input for a random program that reads, from its seed: a few lines of a few numbers
// each, most of them small, now and then an empty line, blanks and tabs between numbers, a
// word where a number is due, or a number past a 16-bit integer or past int; sometimes no
// input at all, or too little, so that the reads run out.
inline std::string randomInputFor(std::uint32_t seed, int mostOnALine) {
    std::mt19937 random(seed ^ 0x5bd1e995U);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::string input;
    const int lines = pick(0, 8);
    for (int line = 0; line < lines; ++line) {
        if (pick(0, 99) < 5) {
            input += "\n";
            continue;
        }
        const int numbers = pick(0, 99) < 70 ? 1 : pick(1, mostOnALine);
        for (int n = 0; n < numbers; ++n) {
            if (n > 0)
                input += pick(0, 99) < 10 ? "\t" : pick(0, 99) < 20 ? "  " : " ";
            const int kind = pick(0, 99);
            if (kind < 3)
                input += pick(0, 1) == 0 ? "x" : "7a";
            else if (kind < 5)
                input += pick(0, 1) == 0 ? "40000" : "-99999999999";
            else
                input += std::to_string(pick(-20, 40));
        }
        input += "\n";
    }
    return input;
}
