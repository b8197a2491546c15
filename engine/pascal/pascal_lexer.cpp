#include "pascal_lexer.h"

#include <algorithm>
#include <array>

#include "integers.h"
#include "source_error.h"

namespace engine::pascal {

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

// Reads the text left to right, keeping the line and column of the character it is at.
class Lexer {
public:
    explicit Lexer(std::string_view source) : source_(source) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        for (;;) {
            skipBlanksAndComments();
            Token token;
            token.line = line_;
            token.column = column_;
            if (atEnd()) {
                tokens.push_back(token);
                return tokens;
            }
            readToken(token);
            tokens.push_back(std::move(token));
            if (endsTheProgram(tokens)) {
                Token end;
                end.line = line_;
                end.column = column_;
                tokens.push_back(end);
                return tokens;
            }
        }
    }

private:
    // Free Pascal reads a program up to its final "end." and no further: what follows may be
    // notes, or anything at all.
    static bool endsTheProgram(const std::vector<Token> &tokens) {
        return tokens.size() >= 2 && tokens.back().isSymbol(".") &&
               tokens[tokens.size() - 2].isWord("end");
    }

    bool atEnd() const { return at_ >= source_.size(); }
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < source_.size() ? source_[at_ + ahead] : '\0';
    }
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

    void skipBlanksAndComments() {
        while (!atEnd()) {
            const char c = peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                advance();
            } else if (c == '{') {
                skipComment("}", 1);
            } else if (c == '(' && peek(1) == '*') {
                skipComment("*)", 2);
            } else if (c == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') advance();
            } else {
                return;
            }
        }
    }

    void skipComment(std::string_view close, std::size_t openLength) {
        const int line = line_;
        const int column = column_;
        for (std::size_t n = 0; n < openLength; ++n) advance();
        while (!atEnd() && source_.substr(at_, close.size()) != close) advance();
        if (atEnd())
            throw SourceError({FaultKind::UnclosedComment, {line, column}, {}});
        for (std::size_t n = 0; n < close.size(); ++n) advance();
    }

    void readToken(Token &token) {
        const char c = peek();
        if (isLetter(c)) {
            token.kind = TokenKind::Identifier;
            while (isLetter(peek()) || isDigit(peek())) {
                token.spelling += peek();
                token.text += lower(peek());
                advance();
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
        while (isDigit(peek())) {
            token.text += peek();
            token.value = token.value * 10 + (peek() - '0');
            // No number is written past the widest integer type.
            if (token.value > rangeOf(IntegerType::Longint).high)
                throw SourceError({FaultKind::NumberTooLarge, {token.line, token.column}, {}});
            advance();
        }
        if (isLetter(peek()))
            throw SourceError({FaultKind::LetterAfterNumber, {line_, column_}, {}});
    }

    void readString(Token &token) {
        token.kind = TokenKind::String;
        advance();
        for (;;) {
            if (atEnd() || peek() == '\n')
                throw SourceError({FaultKind::UnclosedString, {token.line, token.column}, {}});
            if (peek() == '\'') {
                advance();
                if (peek() != '\'')
                    return;
            }
            token.text += peek();
            advance();
        }
    }

    void readSymbol(Token &token) {
        token.kind = TokenKind::Symbol;
        static constexpr std::array<std::string_view, 5> Pairs = {":=", "<>", "<=", ">=", ".."};
        const std::string_view next = source_.substr(at_, 2);
        if (std::find(Pairs.begin(), Pairs.end(), next) != Pairs.end()) {
            token.text = std::string(next);
            advance();
            advance();
            return;
        }
        static constexpr std::string_view Singles = ";:,.()[]=<>+-*/";
        if (Singles.find(peek()) == std::string_view::npos)
            throw SourceError({FaultKind::UnknownCharacter,
                               {token.line, token.column},
                               {std::string(characterAt())}});
        token.text = std::string(1, peek());
        advance();
    }

    std::string_view source_;
    std::size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace

std::vector<Token> tokenize(std::string_view source) {
    return Lexer(source).run();
}

}  // namespace engine::pascal
