#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "faults/source_error.h"
#include "program/integers.h"
#include "program/program.h"

// Working out a constant's value while a program is read, for every language's parser: Pascal's
// const N = 10; and C++'s const int N = 10;, and the array bounds written with them.
namespace engine::program {

namespace folding {

inline std::int64_t orOverflow(std::optional<std::int64_t> value, const Place &at) {
    if (!value)
        throw SourceError({FaultKind::ConstantOverflow, at, {}});
    return *value;
}

inline std::optional<std::int64_t> folded(BinaryOperator op, std::int64_t a, std::int64_t b,
                                          const Place &at) {
    switch (op) {
        case BinaryOperator::Add:
            return orOverflow(checkedAdd(a, b), at);
        case BinaryOperator::Subtract:
            return orOverflow(checkedSubtract(a, b), at);
        case BinaryOperator::Multiply:
            return orOverflow(checkedMultiply(a, b), at);
        case BinaryOperator::Div:
            return b == 0 ? std::nullopt : std::optional(orOverflow(checkedDiv(a, b), at));
        case BinaryOperator::Mod:
            return b == 0 ? std::nullopt : std::optional(orOverflow(checkedMod(a, b), at));
        default:  // Python's floor division, comparisons and logic make no constant here
            break;
    }
    return std::nullopt;
}

}  // namespace folding

// The value of numbers and constants (already numbers in the tree) under -, +, *, the integer
// division and the remainder by anything but zero; none for anything else. A value past 64
// bits is refused where its operator stands, as the compilers refuse it.
inline std::optional<std::int64_t> constantOf(const Expression &e) {
    using Value = std::optional<std::int64_t>;
    return std::visit(
        Overloaded{
            [](const Number &number) -> Value { return number.value; },
            [&e](const Unary &unary) -> Value {
                const Value operand = constantOf(*unary.operand);
                if (!operand)
                    return std::nullopt;
                switch (unary.op) {
                    case UnaryOperator::Negate:
                        return folding::orOverflow(checkedNegate(*operand), e.place);
                    case UnaryOperator::Abs:
                        return folding::orOverflow(checkedAbs(*operand), e.place);
                    case UnaryOperator::Square:
                        return folding::orOverflow(checkedMultiply(*operand, *operand), e.place);
                    case UnaryOperator::ToInteger:
                        return wrappedTo(IntegerType::Integer, *operand);
                    case UnaryOperator::ToLongint:
                        return wrappedTo(IntegerType::Longint, *operand);
                    case UnaryOperator::Not:
                    case UnaryOperator::Odd:
                        break;
                }
                return std::nullopt;
            },
            [&e](const Binary &binary) -> Value {
                const Value left = constantOf(*binary.left);
                const Value right = left ? constantOf(*binary.right) : std::nullopt;
                return left && right ? folding::folded(binary.op, *left, *right, e.place)
                                     : std::nullopt;
            },
            [](const auto &) -> Value { return std::nullopt; },  // a cell's value, read later
        },
        e.node);
}

}  // namespace engine::program
