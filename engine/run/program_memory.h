#pragma once

#include "display/memory_layout.h"
#include "program/program.h"

namespace engine {

// The cells a program's memory view shows: its variables, then its arrays, each in the order it
// became a cell, named as its declaration spells it.
inline MemoryLayout memoryOf(const program::Program &program) {
    MemoryLayout memory;
    for (int number : program.shown) {
        const program::Symbol &symbol = program.symbols.at(std::size_t(number));
        if (symbol.isArray)
            memory.arrays.push_back(
                {symbol.spelling, symbol.low, symbol.high, symbol.columnLow, symbol.columnHigh});
        else
            memory.variables.push_back(symbol.spelling);
    }
    return memory;
}

}  // namespace engine
