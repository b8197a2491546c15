#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::cpp {

enum class TokenKind {
    Name,       // a name or a keyword, as written: C++ tells case apart. The spelled operators
                // (and, or, not ...) are names here too; the parser reads them as && || !.
    Number,     // a decimal integer, its digits as written
    String,     // a "..." literal, its quotes removed and its escapes read
    Symbol,     // an operator or a mark: + - * / % = == != < > <= >= && || ! ++ -- += -= *= /= %=
                // << >> ( ) [ ] { } ; , : ::
    Directive,  // an #include <...> line, at its #; the header's name in `text`
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    int line = 1;
    int column = 1;

    bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    bool isWord(std::string_view word) const { return is(TokenKind::Name, word); }
    bool isSymbol(std::string_view symbol) const { return is(TokenKind::Symbol, symbol); }
};

// The tokens of a program's text as g++ reads them, comments and blanks skipped, ended by End.
// The text may only include headers: any other preprocessor directive is refused. Throws
// SourceError where g++ stops (a character that starts no token, an unclosed string or comment,
// a number with letters after it or too large for any integer type) and where the text uses
// what this reader leaves out, naming it: other directives, numbers that are not plain decimal
// integers (real, hexadecimal, binary, octal, with a suffix or digit separators), character
// literals, escapes other than \n \t \\ \" \', strings with a prefix or suffix, and the
// operators of C++ outside the list above.
std::vector<Token> tokenize(std::string_view source);

}  // namespace engine::cpp
