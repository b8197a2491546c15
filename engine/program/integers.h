#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The integer types of Free Pascal's default mode, and arithmetic on their values as the
// compiled program does it: in 64 bits, an overflow being a fault rather than a wrapped value.
// The parser folds constants with it and the tracer runs the program with it, so that both
// agree on what overflows.
namespace engine::program {

// Int64 is what the tracer holds of a Python integer: Python's have no bound, and a value
// past 64 bits is refused with a message that says so.
enum class IntegerType { Integer, Longint, Int64 };

// What values a type holds, and what Pascal calls it.
struct IntegerRange {
    const char *name;
    std::int64_t low;
    std::int64_t high;

    constexpr bool contains(std::int64_t value) const { return value >= low && value <= high; }
};

constexpr std::array<IntegerRange, 3> IntegerRanges = {{
    {"integer", -32768, 32767},
    {"longint", -2147483648LL, 2147483647LL},
    {"int", INT64_MIN, INT64_MAX},
}};

constexpr const IntegerRange &rangeOf(IntegerType type) {
    return IntegerRanges[static_cast<std::size_t>(type)];
}

// Each gives nothing where the result leaves 64 bits, or where the divisor is zero.
inline std::optional<std::int64_t> checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

inline std::optional<std::int64_t> checkedSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

inline std::optional<std::int64_t> checkedMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

inline std::optional<std::int64_t> checkedNegate(std::int64_t value) {
    return checkedSubtract(0, value);
}

inline std::optional<std::int64_t> checkedAbs(std::int64_t value) {
    return value < 0 ? checkedNegate(value) : std::optional<std::int64_t>(value);
}

// div and mod both round toward zero, as Pascal's do; the one quotient past 64 bits is the
// smallest value divided by -1.
inline std::optional<std::int64_t> checkedDiv(std::int64_t a, std::int64_t b) {
    if (b == 0 || (b == -1 && a == INT64_MIN))
        return std::nullopt;
    return a / b;
}

inline std::optional<std::int64_t> checkedMod(std::int64_t a, std::int64_t b) {
    if (b == 0 || (b == -1 && a == INT64_MIN))
        return std::nullopt;
    return a % b;
}

// Python's // and %: the quotient rounded down, the remainder with the divisor's sign.
inline std::optional<std::int64_t> checkedFloorDiv(std::int64_t a, std::int64_t b) {
    const std::optional<std::int64_t> quotient = checkedDiv(a, b);
    if (quotient && a % b != 0 && (a < 0) != (b < 0))
        return *quotient - 1;
    return quotient;
}

inline std::optional<std::int64_t> checkedFloorMod(std::int64_t a, std::int64_t b) {
    if (b == 0)
        return std::nullopt;
    if (b == -1)  // the one case whose quotient leaves 64 bits has no remainder
        return 0;
    const std::int64_t remainder = a % b;
    return remainder != 0 && (remainder < 0) != (b < 0) ? remainder + b : remainder;
}

// The value's low bits as the type holds them, as a cast in Free Pascal takes them.
inline std::int64_t wrappedTo(IntegerType type, std::int64_t value) {
    switch (type) {
        case IntegerType::Integer:
            return static_cast<std::int16_t>(static_cast<std::uint64_t>(value) & 0xFFFFU);
        case IntegerType::Longint:
            return static_cast<std::int32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFU);
        case IntegerType::Int64:
            break;
    }
    return value;
}

}  // namespace engine::program
