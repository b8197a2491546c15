// The Python reader's tokens and refusals, held to CPython's: its tokenize module for the
// tokens of a text it reads, its compiler for where a text it refuses goes wrong.
#include "python/python_lexer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "command_output.h"
#include "faults/source_error.h"
#include "work_folder.h"

using engine::FaultKind;
using engine::SourceError;
using engine::python::Token;
using engine::python::tokenize;
using engine::python::TokenKind;

namespace {

// Prints each token as "kind line column text", a string by its value, leaving out what the
// reader skips (comments, the line breaks of blank lines and inside brackets) and the end.
// Where the text does not compile it prints "refused <error class> <line>" instead.
const char *const CpythonReader = R"(
import ast, io, sys, tokenize
source = open(sys.argv[1], encoding='utf-8').read()
try:
    compile(source, 'program', 'exec')
except SyntaxError as error:
    print('refused', type(error).__name__, error.lineno)
    sys.exit(0)
names = {tokenize.NAME: 'name', tokenize.NUMBER: 'number', tokenize.STRING: 'string',
         tokenize.OP: 'symbol', tokenize.NEWLINE: 'newline', tokenize.INDENT: 'indent',
         tokenize.DEDENT: 'dedent'}
for token in tokenize.generate_tokens(io.StringIO(source).readline):
    if token.type not in names:
        continue
    text = token.string
    if token.type == tokenize.STRING:
        text = repr(ast.literal_eval(text))
    elif token.type == tokenize.NUMBER:
        text = str(int(text))
    elif token.type != tokenize.NAME and token.type != tokenize.OP:
        text = ''
    print(names[token.type], token.start[0], token.start[1] + 1, text)
)";

// Saves the reader script and the program as files, runs the first on the second and returns what
// it printed. The program goes through a file because the script opens its argument by path.
std::string runCpython(const std::string &source) {
    const std::string folder = workFolderFor("python-lexer");
    const std::string script = folder + "/read_tokens.py";
    const std::string program = folder + "/program.py";
    // The stream is a temporary, closed at the end of its statement, so the whole script is on
    // disk before the command below starts.
    std::ofstream(script) << CpythonReader;
    // Binary mode keeps the bytes of the case as they are, which matters for crlfLines: a
    // text-mode stream may rewrite line ends on some platforms.
    std::ofstream(program, std::ios::binary) << source;
    return runCommand(std::string(PYTHON3) + " " + script + " " + program).text;
}

// A string's value as Python's repr() writes it, for the short plain strings of the tables.
std::string pythonRepr(const std::string &text) {
    // Double quotes are chosen only for a text with an apostrophe and no double quote: it's
    // becomes "it's", while a text holding both stays in single quotes with its apostrophes
    // escaped.
    const bool single = text.find('\'') == std::string::npos || text.find('"') != std::string::npos;
    const char quote = single ? '\'' : '"';
    std::string out(1, quote);
    for (const char c : text) {
        // A line break must come out as two characters, or one token would take two lines of
        // output. The raw string of the case named strings, whose value is a backslash and a d,
        // prints as '\\d'. Other characters are copied byte for byte, so UTF-8 letters pass
        // unchanged, and a table string should hold no further control characters.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == quote)
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + quote;
}

// These words must equal the values of the script's names table, as the two outputs are compared
// as text. The word for End has no counterpart there; runOurs stops before printing it.
const char *kindName(TokenKind kind) {
    switch (kind) {
        case TokenKind::Name:
            return "name";
        case TokenKind::Number:
            return "number";
        case TokenKind::String:
            return "string";
        case TokenKind::Symbol:
            return "symbol";
        case TokenKind::Newline:
            return "newline";
        case TokenKind::Indent:
            return "indent";
        case TokenKind::Dedent:
            return "dedent";
        case TokenKind::End:
            return "end";
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new kind has no case.
    return "?";
}

// The error class CPython raises where this reader refuses a text for the same reason.
const char *errorClass(FaultKind kind) {
    // IndentationError and TabError derive from SyntaxError, but the script prints the exact class
    // of the exception, so the two have to be told apart here. A new fault kind falls to
    // SyntaxError unless it gets its own case.
    switch (kind) {
        case FaultKind::IndentMatchesNoBlock:
            return "IndentationError";
        case FaultKind::TabsAndSpacesMixed:
            return "TabError";
        default:
            return "SyntaxError";
    }
}

// Writes this reader's result in the script's format, a line for each token or a single refusal
// line, so that the two can be compared whole.
std::string runOurs(const std::string &source) {
    std::ostringstream out;
    try {
        for (const Token &token : tokenize(source)) {
            // The script's table has no end marker either, so the last line on both sides is that
            // of the last real token.
            if (token.kind == TokenKind::End)
                break;
            // The space after the column is written even when no text follows, because Python's
            // print puts one before its empty last argument. The line break after x = 1 therefore
            // prints as "newline 1 6 " on both sides.
            out << kindName(token.kind) << ' ' << token.line << ' ' << token.column << ' ';
            // Strings are compared by value, so the quotes used in the source don't matter. A
            // number's text goes out as it is, while the script prints its integer value: the
            // token for 1_000_000 has to hold 1000000, and the one for 00 has to hold 0.
            if (token.kind == TokenKind::String)
                out << pythonRepr(token.text);
            else if (token.kind != TokenKind::Newline && token.kind != TokenKind::Indent &&
                     token.kind != TokenKind::Dedent)
                out << token.text;
            out << '\n';
        }
    } catch (const SourceError &error) {
        // Replaces all output, as the script compiles the text before it prints any token. Only
        // class and line are compared, not the column: an unmatched bracket on the first line
        // gives "refused SyntaxError 1".
        return std::string("refused ") + errorClass(error.fault.kind) + ' ' +
               std::to_string(error.fault.place.line) + '\n';
    }
    return out.str();
}

// The name becomes the suffix of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
struct Case {
    const char *name;
    const char *source;
};

class AsCpythonReads : public ::testing::TestWithParam<Case> {};

TEST_P(AsCpythonReads, tokensOrRefusal) {
    const std::string source = GetParam().source;
    // The source is printed on failure, since the outputs alone don't show which text was read.
    EXPECT_EQ(runOurs(source), runCpython(source)) << source;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Programs, AsCpythonReads, ::testing::Values(
    Case{"shift", "a = [0] * 11\nfor i in range(11):\n    a[i] = 10 * i + 1\nfor i in range(10):\n    a[i] = a[i + 1]\nprint(a[0], end=' ')\n"},
    Case{"nestedBlocksAndDedents", "if x:\n  if y:\n    z = 1\n  w = 2\nv = 3\n"},
    Case{"dedentsAtTheEnd", "while k < 10:\n    if k % 2 == 0:\n        k += 3\n"},
    Case{"noNewlineAtTheEnd", "x = 1\nif x:\n    print(x)"},
    Case{"blankAndCommentLines", "x = 1  # one\n\n   # indented comment\nif x:\n\n        # deeper\n    y = 2\n"},
    Case{"bracketsJoinLines", "a = [1,\n  2,\n        3]\nprint(a[0] +\n a[1])\n"},
    Case{"backslashJoinsLines", "x = 1 + \\\n    2\ny = x\n"},
    Case{"operators", "a //= 2; b %= 3\nc = a ** 2 != b <= c >= d == e\nf = -a // 3 % 4\n"},
    Case{"strings", "print('a', \"b\", 'it''s', \"\\\"q\\\"\", '\\n', r'\\d')\n"},
    Case{"tabIndents", "if x:\n\ty = 1\n\tif y:\n\t\tz = 2\n"},
    Case{"numbers", "x = 0\ny = 1_000_000\nz = 00\nw = 123456789012345678901234567890\n"},
    Case{"russianNames", "\xd1\x81\xd1\x83\xd0\xbc\xd0\xbc\xd0\xb0 = 0\nprint(\xd1\x81\xd1\x83\xd0\xbc\xd0\xbc\xd0\xb0)\n"},
    Case{"columnsCountCharacters", "print('\xd0\xbf\xd1\x80\xd0\xb8', x)\n"},
    Case{"crlfLines", "x = 1\r\nif x:\r\n    y = 2\r\n"},
    Case{"dedentToNoBlock", "if x:\n    y = 1\n  z = 2\n"},
    Case{"tabsThenSpacesAmbiguous", "if x:\n\ty = 1\n        z = 2\n"},
    Case{"spacesThenTabDeeper", "if x:\n    if y:\n    \tz = 1\n"},
    Case{"unclosedBracket", "a = [1, 2\nb = 3\n"},
    Case{"unmatchedBracket", "x = 1)\n"},
    Case{"bracketMismatch", "x = (1]\n"},
    Case{"unclosedString", "print('abc)\n"},
    Case{"leadingZeros", "x = 012\n"},
    Case{"unknownCharacter", "x = 1 $ 2\n"},
    Case{"letterAfterNumber", "x = 1a\n"}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
// clang-format on

struct Refusal {
    const char *source;
    FaultKind kind;
    // Line and column both count from 1.
    int line;
    int column;
};

class RefusedThoughCpythonReadsIt : public ::testing::TestWithParam<Refusal> {};

// What Python reads and this subset does not: refused with the feature named, at its place.
TEST_P(RefusedThoughCpythonReadsIt, atItsPlace) {
    const Refusal &refusal = GetParam();
    try {
        tokenize(refusal.source);
        // Reached only if tokenize returned without throwing. An exception other than SourceError
        // isn't caught here and fails the test through the framework.
        FAIL() << refusal.source << " was read";
    } catch (const SourceError &error) {
        EXPECT_EQ(error.fault.kind, refusal.kind) << refusal.source;
        EXPECT_EQ(error.fault.place, (engine::Place{refusal.line, refusal.column}))
            << refusal.source;
    }
}

// A refused number is placed at its first character, not at the dot, exponent or base letter:
// column 5 in x = 1.5. The escape is placed just after its backslash, which stands at column 8,
// hence 9.
INSTANTIATE_TEST_SUITE_P(
    Features, RefusedThoughCpythonReadsIt,
    ::testing::Values(Refusal{"x = 1.5\n", FaultKind::RealNumberUnsupported, 1, 5},
                      Refusal{"x = .5\n", FaultKind::RealNumberUnsupported, 1, 5},
                      Refusal{"x = 1e3\n", FaultKind::RealNumberUnsupported, 1, 5},
                      Refusal{"x = 0x1F\n", FaultKind::NumberBaseUnsupported, 1, 5},
                      Refusal{"print('\\x41')\n", FaultKind::EscapeByCodeUnsupported, 1, 9}));

}  // namespace
