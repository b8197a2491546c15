/*
 * Turns program text into tokens in one left-to-right pass over a single shared cursor. Each round
 * skips blanks and comments, records the place, then picks a reader by the first character; that
 * reader consumes exactly one token and leaves the cursor just past it. The place must be set
 * before reading, since the number, string and symbol readers report faults at it. The first fault
 * throws, so no partial token list is returned.
 */
#include "pascal/pascal_lexer.h"

#include <algorithm>
#include <array>

#include "faults/source_error.h"
#include "faults/text_cursor.h"
#include "program/integers.h"

namespace engine::pascal {

namespace {

class Lexer {
public:
    explicit Lexer(std::string_view source) : text_(source) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        for (;;) {
            skipBlanksAndComments();
            Token token;
            token.line = text_.here().line;
            token.column = text_.here().column;
            // A fresh Token has kind End, so at the end of the text it is pushed as it is, with
            // only its place filled in.
            if (text_.atEnd()) {
                tokens.push_back(token);
                return tokens;
            }
            readToken(token);
            tokens.push_back(std::move(token));
            if (endsTheProgram(tokens)) {
                Token end;
                end.line = text_.here().line;
                end.column = text_.here().column;
                tokens.push_back(end);
                return tokens;
            }
        }
    }

private:
    // Free Pascal reads a program up to its final "end." and no further: what follows may be
    // notes, or anything at all.
    static bool endsTheProgram(const std::vector<Token> &tokens) {
        // Tokens are compared, not text, so "END { done } ." ends the program too, while "end.."
        // does not, its symbol being "..".
        return tokens.size() >= 2 && tokens.back().isSymbol(".") &&
               tokens[tokens.size() - 2].isWord("end");
    }

    void skipBlanksAndComments() {
        while (!text_.atEnd()) {
            const char c = text_.peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                text_.advance();
            } else if (c == '{') {
                skipComment("}", 1);
            } else if (c == '(' && text_.peek(1) == '*') {
                skipComment("*)", 2);
            } else if (c == '/' && text_.peek(1) == '/') {
                while (!text_.atEnd() && text_.peek() != '\n') text_.advance();
            } else {
                return;
            }
        }
    }

    // Passing the whole opener first keeps "(*)" from closing itself: only ")" is left, which is
    // not "*)". Comments do not nest; the first closer ends one.
    void skipComment(std::string_view close, std::size_t openLength) {
        const Place start = text_.here();
        text_.advance(openLength);
        while (!text_.atEnd() && text_.next(close.size()) != close) text_.advance();
        if (text_.atEnd())
            throw SourceError({FaultKind::UnclosedComment, start, {}});
        text_.advance(close.size());
    }

    void readToken(Token &token) {
        const char c = text_.peek();
        // Only ASCII letters start a name here, so a Russian letter outside strings and comments
        // reaches readSymbol and is refused.
        if (isAsciiLetter(c)) {
            token.kind = TokenKind::Identifier;
            while (isAsciiLetter(text_.peek()) || isDigit(text_.peek())) {
                token.spelling += text_.peek();
                token.text += lowerAscii(text_.peek());
                text_.advance();
            }
        } else if (isDigit(c)) {
            readNumber(token);
        } else if (c == '\'') {
            readString(token);
        } else {
            readSymbol(token);
        }
    }

    void readNumber(Token &token) {
        token.kind = TokenKind::Number;
        while (isDigit(text_.peek())) {
            token.text += text_.peek();
            // The limit is checked after every digit, so the value is still small before the next
            // multiplication and cannot overflow 64 bits, however long the number.
            token.value = token.value * 10 + (text_.peek() - '0');
            // No number is written past the widest integer type.
            if (token.value > program::rangeOf(program::IntegerType::Longint).high)
                throw SourceError({FaultKind::NumberTooLarge, {token.line, token.column}, {}});
            text_.advance();
        }
        // In "1..10" the digits stop at the first dot, leaving ".." to be read as a symbol.
        if (isAsciiLetter(text_.peek()))
            throw SourceError({FaultKind::LetterAfterNumber, text_.here(), {}});
    }

    void readString(Token &token) {
        token.kind = TokenKind::String;
        text_.advance();
        for (;;) {
            if (text_.atEnd() || text_.peek() == '\n')
                throw SourceError({FaultKind::UnclosedString, {token.line, token.column}, {}});
            if (text_.peek() == '\'') {
                // A second quote right after this one falls through and is added once: 'it''s'
                // gives it's, and '' gives an empty text.
                text_.advance();
                if (text_.peek() != '\'')
                    return;
            }
            token.text += text_.peek();
            text_.advance();
        }
    }

    void readSymbol(Token &token) {
        token.kind = TokenKind::Symbol;
        static constexpr std::array<std::string_view, 5> Pairs = {":=", "<>", "<=", ">=", ".."};
        // Pairs are tried before single characters, or ":=" would come out as ":" and "=".
        const std::string_view next = text_.next(2);
        if (std::find(Pairs.begin(), Pairs.end(), next) != Pairs.end()) {
            token.text = std::string(next);
            text_.advance();
            text_.advance();
            return;
        }
        static constexpr std::string_view Singles = ";:,.()[]=<>+-*/";
        if (Singles.find(text_.peek()) == std::string_view::npos)
            throw SourceError({FaultKind::UnknownCharacter,
                               {token.line, token.column},
                               {std::string(text_.characterAt())}});
        token.text = std::string(1, text_.peek());
        text_.advance();
    }

    TextCursor text_;
};

}  // namespace

// Tokens own their strings, so the result may outlive the source.
std::vector<Token> tokenize(std::string_view source) {
    return Lexer(source).run();
}

}  // namespace engine::pascal
