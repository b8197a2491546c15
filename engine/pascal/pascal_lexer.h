#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::pascal {

enum class TokenKind {
    Identifier,  // a name or a keyword, lower-cased in `text`
    Number,
    String,  // a quoted literal, its quotes removed and doubled quotes made single
    Symbol,  // punctuation and operators: ; : , . .. ( ) [ ] := = <> < > <= >= + - * /
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::string spelling;    // a name as the program writes it, case kept
    std::int64_t value = 0;  // for a number
    int line = 1;
    int column = 1;

    bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    bool isWord(std::string_view word) const { return is(TokenKind::Identifier, word); }
    bool isSymbol(std::string_view symbol) const { return is(TokenKind::Symbol, symbol); }
};

// The tokens of a program's text, the last one End. Comments ({ }, (* *) and //) and blanks
// are skipped; names are case-insensitive, so they are kept lower-cased. The tokens end with
// the first "end." and what follows it is not read. Throws SourceError at
// a character that starts no token, an unclosed comment or string, or a number too large.
std::vector<Token> tokenize(std::string_view source);

}  // namespace engine::pascal
