#pragma once

#include <ostream>

#include "faults/fault.h"

namespace engine {

// A fault in a failed expectation: its kind by number, its place, its details and its words.
inline void PrintTo(const Fault &fault, std::ostream *os) {
    *os << "kind " << int(fault.kind) << " at " << fault.place.line << ":" << fault.place.column
        << " {";
    for (const std::string &detail : fault.details) *os << " \"" << detail << "\"";
    *os << " } found " << int(fault.found) << ": " << describe(fault);
}

}  // namespace engine
