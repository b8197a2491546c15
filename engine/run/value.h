#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "display/memory_layout.h"
#include "program/program.h"

namespace engine {

// What a cell holds: nothing yet, a number or a truth value. Strings will take a place of
// their own here.
using Value = std::variant<std::monostate, std::int64_t, bool>;

// A value as a number, a truth value as 1 or 0; none where the cell has no value.
inline std::optional<std::int64_t> numberIn(const Value &value) {
    if (const auto *number = std::get_if<std::int64_t>(&value))
        return *number;
    if (const auto *truth = std::get_if<bool>(&value))
        return *truth ? 1 : 0;
    return std::nullopt;
}

// A value as its cell shows it and its program prints it: Free Pascal writes a truth value in
// capitals, Python as True and False, C++ as 1 and 0.
inline std::string spelled(const Value &value, program::Language language) {
    if (const auto *number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const auto *truth = std::get_if<bool>(&value)) {
        switch (language) {
            case program::Language::Python:
                return *truth ? "True" : "False";
            case program::Language::Cpp:
                return *truth ? "1" : "0";
            case program::Language::Pascal:
                break;
        }
        return *truth ? "TRUE" : "FALSE";
    }
    return UnsetCaption;
}

}  // namespace engine
