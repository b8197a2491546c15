#pragma once

#include <stdexcept>
#include <utility>

#include "faults/fault.h"

namespace engine {

// A fault in a program's text, or in its run, thrown where it is found; what() is the fault in
// the learner's words.
struct SourceError : std::runtime_error {
    explicit SourceError(Fault value)
        : std::runtime_error(describe(value)), fault(std::move(value)) {}

    Fault fault;
};

}  // namespace engine
