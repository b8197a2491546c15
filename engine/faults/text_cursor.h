#pragma once

#include <cstddef>
#include <string_view>

#include "faults/fault.h"

namespace engine {

inline bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Reads a program's text left to right for a lexer, keeping the place of the character it is
// at: a column is one character, however many bytes of UTF-8 it takes.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    // The byte `ahead` of the current one, or '\0' past the end.
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    // The next `length` bytes, fewer at the end.
    std::string_view next(std::size_t length) const { return text_.substr(at_, length); }
    Place here() const { return {line_, column_}; }

    void advance() {
        if (text_[at_] == '\n') {
            ++line_;
            column_ = 1;
        } else if ((static_cast<unsigned char>(text_[at_]) & 0xC0) != 0x80) {
            ++column_;  // a UTF-8 continuation byte is part of the character before it
        }
        ++at_;
    }
    void advance(std::size_t bytes) {
        for (std::size_t n = 0; n < bytes; ++n) advance();
    }

    // The bytes of the letter `ahead` of the current byte, 0 where none stands there: a Latin
    // letter, the underscore, or a Russian letter, which names may hold as well.
    std::size_t letterLength(std::size_t ahead = 0) const {
        if (isAsciiLetter(peek(ahead)))
            return 1;
        const auto lead = static_cast<unsigned char>(peek(ahead));
        const auto second = static_cast<unsigned char>(peek(ahead + 1));
        const bool russian =
            (lead == 0xD0 && ((second >= 0x90 && second <= 0xBF) || second == 0x81)) ||
            (lead == 0xD1 && ((second >= 0x80 && second <= 0x8F) || second == 0x91));
        return russian ? 2 : 0;
    }

    // The whole character at the current place, however many bytes of UTF-8 it takes.
    std::string_view characterAt() const {
        const auto lead = static_cast<unsigned char>(peek());
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return text_.substr(at_, length);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace engine
