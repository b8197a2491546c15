#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::python {

enum class TokenKind {
    Name,    // a name or a keyword, as written: Python tells case apart
    Number,  // a decimal integer, its digits in `text` without the underscores between them
    String,  // a quoted literal, its quotes removed and its escapes read; `prefix` as written
    Symbol,  // an operator or a mark: + - * / // % ** = == != < > <= >= += -= *= //= %= ( ) [ ] , :
             // .
    Newline,  // the end of a logical line
    Indent,   // a line indented deeper than the one before
    Dedent,   // one for each block a line's smaller indent closes
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::string prefix;  // a string's letters before its quote (f, r, b ...), lower-cased
    int line = 1;
    int column = 1;

    bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    bool isWord(std::string_view word) const { return is(TokenKind::Name, word); }
    bool isSymbol(std::string_view symbol) const { return is(TokenKind::Symbol, symbol); }
};

// The tokens of a program's text as CPython 3 reads them: the logical lines, each ended by a
// Newline, with Indent and Dedent where the indentation deepens and returns; blank lines,
// comments and the line breaks inside brackets or after a backslash are skipped, and the text
// ends with Newline, the Dedents still due and End. Throws SourceError where CPython's reader
// stops: a character that starts no token, an unclosed string or bracket, a closing bracket
// without its opening one, an indent that returns to no level before it, tabs and spaces that
// make an indent's depth depend on the tab's width, a number written with leading zeros.
std::vector<Token> tokenize(std::string_view source);

}  // namespace engine::python
