#include "trace/input_reader.h"

#include <algorithm>
#include <limits>

namespace engine::trace {

namespace {

// Free Pascal ends a number's word at any control character or space.
bool isPascalBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// White space as Python's str.split() and int() take it, of the characters ASCII has.
bool isPythonBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code >= 9 && code <= 13) || (code >= 28 && code <= 32);
}

// White space as isspace() takes it in the "C" locale that cin uses.
bool isCppBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a digit in any base up to 16; none for another character.
int digitValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// The magnitude written by `digits` in `base`, negated where `negative`; TooLarge past 64 bits,
// NotNumber where there are no digits or one is not of the base.
Converted valueOf(std::string_view digits, int base, bool negative) {
    if (digits.empty())
        return {};
    const std::uint64_t limit =
        std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (negative ? 1U : 0U);
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    for (const char c : digits) {
        const int digit = digitValue(c);
        if (digit >= base)
            return {};
        if (magnitude > (limit - std::uint64_t(digit)) / std::uint64_t(base))
            tooLarge = true;
        else
            magnitude = magnitude * std::uint64_t(base) + std::uint64_t(digit);
    }
    if (tooLarge)
        return {Converted::Outcome::TooLarge, 0};
    // The smallest int64 has no positive counterpart: it is made from the one above it.
    const std::int64_t value =
        !negative || magnitude == 0 ? std::int64_t(magnitude) : -std::int64_t(magnitude - 1) - 1;
    return {Converted::Outcome::Number, value};
}

// A leading sign taken off `text`; whether it was a minus.
bool takeSign(std::string_view &text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

}  // namespace

int InputReader::lineAt(std::size_t at) const {
    const auto end = text_.begin() + std::ptrdiff_t(std::min(at, text_.size()));
    return 1 + int(std::count(text_.begin(), end, '\n'));
}

void InputReader::skip(bool (*blank)(char)) {
    while (at_ < text_.size() && blank(text_[at_])) ++at_;
}

std::optional<InputReader::Taken> InputReader::takePascalWord() {
    skip(isPascalBlank);
    if (at_ == text_.size())
        return std::nullopt;
    const std::size_t from = at_;
    while (at_ < text_.size() && !isPascalBlank(text_[at_])) ++at_;
    return Taken{text_.substr(from, at_ - from), from};
}

void InputReader::dropLine() {
    const std::size_t end = text_.find('\n', at_);
    at_ = end == std::string::npos ? text_.size() : end + 1;
}

std::optional<InputReader::Taken> InputReader::takeLine() {
    if (at_ == text_.size())
        return std::nullopt;
    const std::size_t from = at_;
    const std::size_t end = std::min(text_.find('\n', at_), text_.size());
    dropLine();
    return Taken{text_.substr(from, end - from), from};
}

std::optional<InputReader::Taken> InputReader::takeCppNumber() {
    skip(isCppBlank);
    if (at_ == text_.size())
        return std::nullopt;
    const std::size_t from = at_;
    if (text_[at_] == '+' || text_[at_] == '-')
        ++at_;
    while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
    return Taken{text_.substr(from, at_ - from), from};
}

Converted pascalInteger(std::string_view word) {
    const bool negative = takeSign(word);
    int base = 10;
    if (!word.empty() && (word.front() == '$' || word.front() == '&' || word.front() == '%')) {
        base = word.front() == '$' ? 16 : word.front() == '&' ? 8 : 2;
        word.remove_prefix(1);
    } else if (word.size() > 1 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    Converted converted = valueOf(word, base, negative);
    // Free Pascal takes a number past 64 bits for no number at all (run-time error 106).
    if (converted.outcome == Converted::Outcome::TooLarge)
        converted.outcome = Converted::Outcome::NotNumber;
    return converted;
}

Converted pythonInt(std::string_view text) {
    while (!text.empty() && isPythonBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isPythonBlank(text.back())) text.remove_suffix(1);
    const bool negative = takeSign(text);
    std::string digits;
    for (std::size_t n = 0; n < text.size(); ++n) {
        const bool between =
            n > 0 && n + 1 < text.size() && isDigit(text[n - 1]) && isDigit(text[n + 1]);
        if (text[n] == '_' && between)
            continue;
        if (!isDigit(text[n]))
            return {};
        digits += text[n];
    }
    return valueOf(digits, 10, negative);
}

std::vector<std::string_view> pythonSplit(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isPythonBlank(line[at])) ++at;
        const std::size_t from = at;
        while (at < line.size() && !isPythonBlank(line[at])) ++at;
        if (at > from)
            words.push_back(line.substr(from, at - from));
    }
    return words;
}

Converted cppInt(std::string_view taken) {
    const bool negative = takeSign(taken);
    const Converted converted = valueOf(taken, 10, negative);
    if (converted.outcome == Converted::Outcome::NotNumber)
        return {Converted::Outcome::NotNumber, 0};
    const std::int64_t low = std::numeric_limits<std::int32_t>::min();
    const std::int64_t high = std::numeric_limits<std::int32_t>::max();
    if (converted.outcome == Converted::Outcome::TooLarge || converted.value < low ||
        converted.value > high)
        return {Converted::Outcome::TooLarge, negative ? low : high};
    return converted;
}

}  // namespace engine::trace
