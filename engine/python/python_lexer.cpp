#include "python_lexer.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "source_error.h"

namespace engine::python {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// An indent's depth measured twice, with tabs to the next multiple of 8 and with a tab as one
// column: CPython takes the indent for ambiguous where the two orders of depth disagree.
struct Depth {
    int tabsOfEight = 0;
    int tabsOfOne = 0;
};

// Reads the text left to right, keeping the line and column of the character it is at, the
// open brackets, and the indents of the blocks that are open.
class Lexer {
public:
    explicit Lexer(std::string_view source) : source_(source) {}

    std::vector<Token> run() {
        while (!atEnd()) readLine();
        if (!brackets_.empty()) {
            const Token &open = brackets_.back();
            throw SourceError({FaultKind::UnclosedBracket, {open.line, open.column}, {open.text}});
        }
        if (!tokens_.empty() && tokens_.back().kind != TokenKind::Newline)
            push(TokenKind::Newline, {}, {line_, column_});
        // The blocks still open close on the line after the last, as if one more came.
        const int closing = column_ == 1 ? line_ : line_ + 1;
        for (std::size_t n = 1; n < indents_.size(); ++n) push(TokenKind::Dedent, {}, {closing, 1});
        push(TokenKind::End, {}, {line_, column_});
        return std::move(tokens_);
    }

private:
    bool atEnd() const { return at_ >= source_.size(); }
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < source_.size() ? source_[at_ + ahead] : '\0';
    }
    Place here() const { return {line_, column_}; }
    void advance() {
        if (source_[at_] == '\n') {
            ++line_;
            column_ = 1;
        } else if ((static_cast<unsigned char>(source_[at_]) & 0xC0) != 0x80) {
            ++column_;  // a UTF-8 continuation byte is part of the character before it
        }
        ++at_;
    }

    // The whole character at the current place, however many bytes of UTF-8 it takes.
    std::string_view characterAt() const {
        const auto lead = static_cast<unsigned char>(peek());
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return source_.substr(at_, length);
    }

    // The bytes of the letter at the current place, 0 where none stands there: a Latin letter,
    // the underscore, or a Russian letter, which Python takes in names as well.
    std::size_t letterLength() const {
        if (isLetter(peek()))
            return 1;
        const auto lead = static_cast<unsigned char>(peek());
        const auto next = static_cast<unsigned char>(peek(1));
        const bool russian = (lead == 0xD0 && ((next >= 0x90 && next <= 0xBF) || next == 0x81)) ||
                             (lead == 0xD1 && ((next >= 0x80 && next <= 0x8F) || next == 0x91));
        return russian ? 2 : 0;
    }

    void push(TokenKind kind, std::string text, Place place, std::string prefix = {}) {
        Token token;
        token.kind = kind;
        token.text = std::move(text);
        token.prefix = std::move(prefix);
        token.line = place.line;
        token.column = place.column;
        tokens_.push_back(std::move(token));
    }

    // One physical line from its start: its indent, where it begins a logical line, then its
    // tokens up to its end, which ends the logical line unless a bracket or a backslash goes on.
    void readLine() {
        const Depth depth = readIndent();
        if (atEnd())
            return;
        if (peek() == '#' || peek() == '\n' || peek() == '\r') {
            skipToLineEnd();  // a blank line or a comment alone says nothing of blocks
            return;
        }
        indentTo(depth);
        readTokensToLineEnd();
    }

    Depth readIndent() {
        Depth depth;
        while (peek() == ' ' || peek() == '\t' || peek() == '\f') {
            if (peek() == ' ') {
                ++depth.tabsOfEight;
                ++depth.tabsOfOne;
            } else if (peek() == '\t') {
                depth.tabsOfEight = (depth.tabsOfEight / 8 + 1) * 8;
                ++depth.tabsOfOne;
            } else {
                depth = {};  // a form feed starts the indent again, as CPython reads it
            }
            advance();
        }
        return depth;
    }

    void indentTo(const Depth &depth) {
        const Place start{line_, 1};
        const Depth &open = indents_.back();
        if (depth.tabsOfEight == open.tabsOfEight) {
            if (depth.tabsOfOne != open.tabsOfOne)
                throw SourceError({FaultKind::TabsAndSpacesMixed, start, {}});
            return;
        }
        if (depth.tabsOfEight > open.tabsOfEight) {
            if (depth.tabsOfOne <= open.tabsOfOne)
                throw SourceError({FaultKind::TabsAndSpacesMixed, start, {}});
            indents_.push_back(depth);
            push(TokenKind::Indent, {}, start);
            return;
        }
        while (indents_.size() > 1 && depth.tabsOfEight < indents_.back().tabsOfEight) {
            indents_.pop_back();
            push(TokenKind::Dedent, {}, here());
        }
        if (depth.tabsOfEight != indents_.back().tabsOfEight)
            throw SourceError({FaultKind::IndentMatchesNoBlock, start, {}});
        if (depth.tabsOfOne != indents_.back().tabsOfOne)
            throw SourceError({FaultKind::TabsAndSpacesMixed, start, {}});
    }

    void skipToLineEnd() {
        while (!atEnd() && peek() != '\n') advance();
        if (!atEnd())
            advance();
    }

    void readTokensToLineEnd() {
        for (;;) {
            skipBlanksAndComment();
            if (atEnd())
                return;  // the text's end ends the logical line
            if (joinNextLine())
                continue;
            if (peek() == '\n' || peek() == '\r') {
                if (endPhysicalLine())
                    return;
                continue;
            }
            readToken();
        }
    }

    void skipBlanksAndComment() {
        while (peek() == ' ' || peek() == '\t' || peek() == '\f' ||
               (peek() == '\r' && peek(1) != '\n'))
            advance();
        if (peek() == '#')
            while (!atEnd() && peek() != '\n' && peek() != '\r') advance();
    }

    // A backslash at the end of a line: the line goes on in the next one, whatever its indent.
    bool joinNextLine() {
        if (peek() != '\\' || !(peek(1) == '\n' || (peek(1) == '\r' && peek(2) == '\n')))
            return false;
        while (peek() != '\n') advance();
        advance();
        if (atEnd())
            throw SourceError({FaultKind::UnknownCharacter, here(), {"\\"}});
        return true;
    }

    // The line break ends the logical line, unless it stands inside brackets, where it is a
    // blank; whether it ended it.
    bool endPhysicalLine() {
        const bool ends = brackets_.empty();
        if (ends)
            push(TokenKind::Newline, {}, here());
        if (peek() == '\r')
            advance();
        advance();
        return ends;
    }

    void readToken() {
        const Place start = here();
        const char c = peek();
        if (letterLength() > 0) {
            std::string word;
            for (std::size_t length = letterLength(); length > 0 || isDigit(peek());
                 length = letterLength()) {
                for (std::size_t n = 0; n < std::max<std::size_t>(length, 1); ++n) {
                    word += peek();
                    advance();
                }
            }
            if (peek() == '\'' || peek() == '"') {
                if (isStringPrefix(word)) {
                    readString(start, word);
                    return;
                }
            }
            push(TokenKind::Name, std::move(word), start);
        } else if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
            readNumber(start);
        } else if (c == '\'' || c == '"') {
            readString(start, {});
        } else {
            readSymbol(start);
        }
    }

    static bool isStringPrefix(const std::string &word) {
        std::string letters;
        std::transform(word.begin(), word.end(), std::back_inserter(letters), lower);
        static constexpr std::array<std::string_view, 8> Prefixes = {"r",  "u",  "f",  "b",
                                                                     "br", "rb", "fr", "rf"};
        return std::find(Prefixes.begin(), Prefixes.end(), letters) != Prefixes.end();
    }

    void readNumber(const Place &start) {
        std::string digits;
        bool real = peek() == '.';
        const bool leadingZero = peek() == '0';
        while (isDigit(peek()) || (peek() == '_' && isDigit(peek(1)) && !digits.empty())) {
            if (peek() != '_')
                digits += peek();
            advance();
        }
        if (peek() == '.' || peek() == 'e' || peek() == 'E' || peek() == 'j' || peek() == 'J')
            real = true;
        if (real)
            throw SourceError({FaultKind::RealNumberUnsupported, start, {}});
        if ((peek() == 'x' || peek() == 'X' || peek() == 'o' || peek() == 'O' || peek() == 'b' ||
             peek() == 'B') &&
            digits == "0")
            throw SourceError({FaultKind::NumberBaseUnsupported, start, {}});
        if (isLetter(peek()))
            throw SourceError({FaultKind::LetterAfterNumber, here(), {}});
        if (leadingZero && digits.find_first_not_of('0') != std::string::npos)
            throw SourceError({FaultKind::LeadingZeros, start, {}});
        if (leadingZero)
            digits = "0";
        push(TokenKind::Number, std::move(digits), start);
    }

    void readString(const Place &start, const std::string &prefix) {
        const char quote = peek();
        const bool triple = peek(1) == quote && peek(2) == quote;
        const std::size_t quotes = triple ? 3 : 1;
        for (std::size_t n = 0; n < quotes; ++n) advance();
        std::string prefixLetters;
        std::transform(prefix.begin(), prefix.end(), std::back_inserter(prefixLetters), lower);
        const bool raw = prefixLetters.find('r') != std::string::npos;
        std::string text;
        for (;;) {
            if (atEnd() || (!triple && peek() == '\n'))
                throw SourceError({FaultKind::UnclosedString, start, {}});
            if (peek() == quote && (!triple || (peek(1) == quote && peek(2) == quote))) {
                for (std::size_t n = 0; n < quotes; ++n) advance();
                push(TokenKind::String, std::move(text), start, std::move(prefixLetters));
                return;
            }
            if (peek() == '\\')
                text += readEscape(raw, quote, start);
            else
                text += readCharacter();
        }
    }

    std::string readCharacter() {
        std::string character(1, peek());
        advance();
        return character;
    }

    // A backslash and what follows it. In a raw string both stay, and the backslash only keeps
    // a quote or another backslash from ending the string or escaping.
    std::string readEscape(bool raw, char quote, const Place &start) {
        advance();
        if (atEnd())
            throw SourceError({FaultKind::UnclosedString, start, {}});
        if (raw) {
            const bool kept = peek() == quote || peek() == '\\';
            return kept ? "\\" + readCharacter() : "\\";
        }
        std::string text = escaped(peek(), here());
        advance();
        return text;
    }

    // What an escape stands for; an escape Python does not know keeps its backslash. Escapes by
    // a character's code are not read here: they are refused at their place.
    static std::string escaped(char c, const Place &place) {
        switch (c) {
            case 'r':
                return "\r";
            case 'a':
                return "\a";
            case 'b':
                return "\b";
            case 'f':
                return "\f";
            case 'v':
                return "\v";
            case 'x':
            case 'u':
            case 'U':
            case 'N':
                throw SourceError({FaultKind::EscapeByCodeUnsupported, place, {}});
            case 'n':
                return "\n";
            case 't':
                return "\t";
            case '\\':
                return "\\";
            case '\'':
                return "'";
            case '"':
                return "\"";
            case '\n':
                return "";  // the string goes on in the next line
            default:
                if (c >= '0' && c <= '7')
                    throw SourceError({FaultKind::EscapeByCodeUnsupported, place, {}});
                return std::string("\\") + c;
        }
    }

    void readSymbol(const Place &start) {
        static constexpr std::array<std::string_view, 14> Longer = {
            "//=", "**=", "==", "!=", "<=", ">=", "+=", "-=", "*=", "%=", "//", "**", "->", "/="};
        const auto *const longer =
            std::find_if(Longer.begin(), Longer.end(), [this](std::string_view symbol) {
                return source_.substr(at_, symbol.size()) == symbol;
            });
        if (longer != Longer.end()) {
            for (std::size_t n = 0; n < longer->size(); ++n) advance();
            push(TokenKind::Symbol, std::string(*longer), start);
            return;
        }
        static constexpr std::string_view Singles = "+-*/%=<>()[]{},:.;";
        if (Singles.find(peek()) == std::string_view::npos)
            throw SourceError({FaultKind::UnknownCharacter, start, {std::string(characterAt())}});
        const std::string symbol(1, peek());
        advance();
        matchBracket(symbol, start);
        push(TokenKind::Symbol, symbol, start);
    }

    void matchBracket(const std::string &symbol, const Place &place) {
        static constexpr std::string_view Opening = "([{";
        static constexpr std::string_view Closing = ")]}";
        if (Opening.find(symbol[0]) != std::string_view::npos) {
            Token open;
            open.kind = TokenKind::Symbol;
            open.text = symbol;
            open.line = place.line;
            open.column = place.column;
            brackets_.push_back(std::move(open));
            return;
        }
        const std::size_t closing = Closing.find(symbol[0]);
        if (closing == std::string_view::npos)
            return;
        if (brackets_.empty())
            throw SourceError({FaultKind::UnmatchedBracket, place, {symbol}});
        if (brackets_.back().text[0] != Opening[closing])
            throw SourceError({FaultKind::BracketMismatch, place, {symbol, brackets_.back().text}});
        brackets_.pop_back();
    }

    std::string_view source_;
    std::size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
    std::vector<Token> tokens_;
    std::vector<Token> brackets_;  // the brackets open, the innermost last
    std::vector<Depth> indents_{Depth{}};
};

}  // namespace

std::vector<Token> tokenize(std::string_view source) {
    return Lexer(source).run();
}

}  // namespace engine::python
