#include "python/python_lexer.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "faults/source_error.h"
#include "faults/text_cursor.h"

namespace engine::python {

namespace {

// An indent's depth measured twice, with tabs to the next multiple of 8 and with a tab as one
// column: CPython takes the indent for ambiguous where the two orders of depth disagree.
struct Depth {
    int tabsOfEight = 0;
    int tabsOfOne = 0;
};

// Reads the text left to right, keeping the open brackets and the indents of the blocks that
// are open.
class Lexer {
public:
    explicit Lexer(std::string_view source) : text_(source) {}

    std::vector<Token> run() {
        while (!text_.atEnd()) readLine();
        if (!brackets_.empty()) {
            const Token &open = brackets_.back();
            throw SourceError({FaultKind::UnclosedBracket, {open.line, open.column}, {open.text}});
        }
        if (!tokens_.empty() && tokens_.back().kind != TokenKind::Newline)
            push(TokenKind::Newline, {}, text_.here());
        // The blocks still open close on the line after the last, as if one more came.
        const Place end = text_.here();
        const int closing = end.column == 1 ? end.line : end.line + 1;
        for (std::size_t n = 1; n < indents_.size(); ++n) push(TokenKind::Dedent, {}, {closing, 1});
        push(TokenKind::End, {}, text_.here());
        return std::move(tokens_);
    }

private:
    // The bytes of the letter at the current place, 0 where none stands there: a Latin letter,
    // the underscore, or a Russian letter, which Python takes in names as well.
    std::size_t letterLength() const {
        if (isAsciiLetter(text_.peek()))
            return 1;
        const auto lead = static_cast<unsigned char>(text_.peek());
        const auto next = static_cast<unsigned char>(text_.peek(1));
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
        if (text_.atEnd())
            return;
        if (text_.peek() == '#' || text_.peek() == '\n' || text_.peek() == '\r') {
            skipToLineEnd();  // a blank line or a comment alone says nothing of blocks
            return;
        }
        indentTo(depth);
        readTokensToLineEnd();
    }

    Depth readIndent() {
        Depth depth;
        while (text_.peek() == ' ' || text_.peek() == '\t' || text_.peek() == '\f') {
            if (text_.peek() == ' ') {
                ++depth.tabsOfEight;
                ++depth.tabsOfOne;
            } else if (text_.peek() == '\t') {
                depth.tabsOfEight = (depth.tabsOfEight / 8 + 1) * 8;
                ++depth.tabsOfOne;
            } else {
                depth = {};  // a form feed starts the indent again, as CPython reads it
            }
            text_.advance();
        }
        return depth;
    }

    void indentTo(const Depth &depth) {
        const Place start{text_.here().line, 1};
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
            push(TokenKind::Dedent, {}, text_.here());
        }
        if (depth.tabsOfEight != indents_.back().tabsOfEight)
            throw SourceError({FaultKind::IndentMatchesNoBlock, start, {}});
        if (depth.tabsOfOne != indents_.back().tabsOfOne)
            throw SourceError({FaultKind::TabsAndSpacesMixed, start, {}});
    }

    void skipToLineEnd() {
        while (!text_.atEnd() && text_.peek() != '\n') text_.advance();
        if (!text_.atEnd())
            text_.advance();
    }

    void readTokensToLineEnd() {
        for (;;) {
            skipBlanksAndComment();
            if (text_.atEnd())
                return;  // the text's end ends the logical line
            if (joinNextLine())
                continue;
            if (text_.peek() == '\n' || text_.peek() == '\r') {
                if (endPhysicalLine())
                    return;
                continue;
            }
            readToken();
        }
    }

    void skipBlanksAndComment() {
        while (text_.peek() == ' ' || text_.peek() == '\t' || text_.peek() == '\f' ||
               (text_.peek() == '\r' && text_.peek(1) != '\n'))
            text_.advance();
        if (text_.peek() == '#')
            while (!text_.atEnd() && text_.peek() != '\n' && text_.peek() != '\r') text_.advance();
    }

    // A backslash at the end of a line: the line goes on in the next one, whatever its indent.
    bool joinNextLine() {
        if (text_.peek() != '\\' ||
            !(text_.peek(1) == '\n' || (text_.peek(1) == '\r' && text_.peek(2) == '\n')))
            return false;
        while (text_.peek() != '\n') text_.advance();
        text_.advance();
        if (text_.atEnd())
            throw SourceError({FaultKind::UnknownCharacter, text_.here(), {"\\"}});
        return true;
    }

    // The line break ends the logical line, unless it stands inside brackets, where it is a
    // blank; whether it ended it.
    bool endPhysicalLine() {
        const bool ends = brackets_.empty();
        if (ends)
            push(TokenKind::Newline, {}, text_.here());
        if (text_.peek() == '\r')
            text_.advance();
        text_.advance();
        return ends;
    }

    void readToken() {
        const Place start = text_.here();
        const char c = text_.peek();
        if (letterLength() > 0) {
            std::string word;
            for (std::size_t length = letterLength(); length > 0 || isDigit(text_.peek());
                 length = letterLength()) {
                for (std::size_t n = 0; n < std::max<std::size_t>(length, 1); ++n) {
                    word += text_.peek();
                    text_.advance();
                }
            }
            if (text_.peek() == '\'' || text_.peek() == '"') {
                if (isStringPrefix(word)) {
                    readString(start, word);
                    return;
                }
            }
            push(TokenKind::Name, std::move(word), start);
        } else if (isDigit(c) || (c == '.' && isDigit(text_.peek(1)))) {
            readNumber(start);
        } else if (c == '\'' || c == '"') {
            readString(start, {});
        } else {
            readSymbol(start);
        }
    }

    static bool isStringPrefix(const std::string &word) {
        std::string letters;
        std::transform(word.begin(), word.end(), std::back_inserter(letters), lowerAscii);
        static constexpr std::array<std::string_view, 8> Prefixes = {"r",  "u",  "f",  "b",
                                                                     "br", "rb", "fr", "rf"};
        return std::find(Prefixes.begin(), Prefixes.end(), letters) != Prefixes.end();
    }

    void readNumber(const Place &start) {
        std::string digits;
        bool real = text_.peek() == '.';
        const bool leadingZero = text_.peek() == '0';
        while (isDigit(text_.peek()) ||
               (text_.peek() == '_' && isDigit(text_.peek(1)) && !digits.empty())) {
            if (text_.peek() != '_')
                digits += text_.peek();
            text_.advance();
        }
        if (text_.peek() == '.' || text_.peek() == 'e' || text_.peek() == 'E' ||
            text_.peek() == 'j' || text_.peek() == 'J')
            real = true;
        if (real)
            throw SourceError({FaultKind::RealNumberUnsupported, start, {}});
        if ((text_.peek() == 'x' || text_.peek() == 'X' || text_.peek() == 'o' ||
             text_.peek() == 'O' || text_.peek() == 'b' || text_.peek() == 'B') &&
            digits == "0")
            throw SourceError({FaultKind::NumberBaseUnsupported, start, {}});
        if (isAsciiLetter(text_.peek()))
            throw SourceError({FaultKind::LetterAfterNumber, text_.here(), {}});
        if (leadingZero && digits.find_first_not_of('0') != std::string::npos)
            throw SourceError({FaultKind::LeadingZeros, start, {}});
        if (leadingZero)
            digits = "0";
        push(TokenKind::Number, std::move(digits), start);
    }

    void readString(const Place &start, const std::string &prefix) {
        const char quote = text_.peek();
        const bool triple = text_.peek(1) == quote && text_.peek(2) == quote;
        const std::size_t quotes = triple ? 3 : 1;
        text_.advance(quotes);
        std::string prefixLetters;
        std::transform(prefix.begin(), prefix.end(), std::back_inserter(prefixLetters), lowerAscii);
        const bool raw = prefixLetters.find('r') != std::string::npos;
        std::string text;
        for (;;) {
            if (text_.atEnd() || (!triple && text_.peek() == '\n'))
                throw SourceError({FaultKind::UnclosedString, start, {}});
            if (text_.peek() == quote &&
                (!triple || (text_.peek(1) == quote && text_.peek(2) == quote))) {
                text_.advance(quotes);
                push(TokenKind::String, std::move(text), start, std::move(prefixLetters));
                return;
            }
            if (text_.peek() == '\\')
                text += readEscape(raw, quote, start);
            else
                text += readCharacter();
        }
    }

    std::string readCharacter() {
        std::string character(1, text_.peek());
        text_.advance();
        return character;
    }

    // A backslash and what follows it. In a raw string both stay, and the backslash only keeps
    // a quote or another backslash from ending the string or escaping.
    std::string readEscape(bool raw, char quote, const Place &start) {
        text_.advance();
        if (text_.atEnd())
            throw SourceError({FaultKind::UnclosedString, start, {}});
        if (raw) {
            const bool kept = text_.peek() == quote || text_.peek() == '\\';
            return kept ? "\\" + readCharacter() : "\\";
        }
        std::string text = escaped(text_.peek(), text_.here());
        text_.advance();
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
        const auto *const longer = std::find_if(
            Longer.begin(), Longer.end(),
            [this](std::string_view symbol) { return text_.next(symbol.size()) == symbol; });
        if (longer != Longer.end()) {
            text_.advance(longer->size());
            push(TokenKind::Symbol, std::string(*longer), start);
            return;
        }
        static constexpr std::string_view Singles = "+-*/%=<>()[]{},:.;";
        if (Singles.find(text_.peek()) == std::string_view::npos)
            throw SourceError(
                {FaultKind::UnknownCharacter, start, {std::string(text_.characterAt())}});
        const std::string symbol(1, text_.peek());
        text_.advance();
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

    TextCursor text_;
    std::vector<Token> tokens_;
    std::vector<Token> brackets_;  // the brackets open, the innermost last
    std::vector<Depth> indents_{Depth{}};
};

}  // namespace

std::vector<Token> tokenize(std::string_view source) {
    return Lexer(source).run();
}

}  // namespace engine::python
