// The C++ reader's tokens and refusals, held to clang's (Debian's clang++-14, reading C++ as g++
// does by default): its token dump for the tokens of a text this reader reads, its compiler for
// whether a text this reader refuses is wrong C++ or only outside the subset.
#include "cpp/cpp_lexer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "command_output.h"
#include "faults/source_error.h"
#include "work_folder.h"

using engine::FaultKind;
using engine::SourceError;
using engine::cpp::Token;
using engine::cpp::tokenize;
using engine::cpp::TokenKind;

namespace {

// Checks the reader by setting two readings of one C++ text side by side. An accepted text becomes
// two lists of Entry, one from tokenize and one from clang, which are printed and compared as
// strings, so kind, place and text are checked together. Clang's list is put together from a token
// dump, the output of a compiled program that prints the string values, and a raw dump for the
// include lines. Refused texts come from one table used by two suites: one checks the fault
// without clang, the other checks clang's verdict. A source file must be written to the work
// folder before the command that reads it.
const std::string Program = "cpp_lexer_program.cpp";
const std::string ByteOrderMark = "\xEF\xBB\xBF";

// An empty CLANGXX counts as not installed. access looks the name up as a path and does not search
// PATH.
bool clangInstalled() {
    return !std::string(CLANGXX).empty() && access(CLANGXX, X_OK) == 0;
}

// The tests that ask clang are skipped where it is missing, but not on CI, which must have it.
class WithClang : public ::testing::Test {
protected:
    // FAIL and GTEST_SKIP both return from SetUp, and after either GoogleTest does not run the
    // test's body, so the tests need no check of their own.
    void SetUp() override {
        if (clangInstalled())
            return;
        const char *ci = std::getenv("CI");
        // The null test must come first: a std::string may not be built from a null pointer.
        if (ci != nullptr && std::string(ci) == "true")
            FAIL() << "clang++-14 is not installed: CI compares the C++ reader with it";
        GTEST_SKIP() << "clang++-14 is not installed (apt install clang-14): the C++ reader is "
                        "not compared with clang";
    }
};

// Runs a shell command in the test's temporary folder; its errors are part of its output.
CommandOutput run(const std::string &command) {
    // The cd lets commands use bare file names, so clang also prints bare names in its locations,
    // which clangTokens and firstErrorLine match. The redirection belongs to the last command of a
    // chain joined by && and leaves the earlier ones' errors out of the output.
    return runCommand("cd '" + workFolderFor("cpp-lexer") + "' && " + command + " 2>&1");
}

// clang as g++ reads a program by default: C++17 with GNU extensions.
std::string clang(const std::string &arguments) {
    // The arguments reach the shell as they are, so a caller may append further commands to the
    // result.
    return std::string(CLANGXX) + " -std=gnu++17 " + arguments;
}

void writeFile(const std::string &name, const std::string &text) {
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before a command reads it.
    std::ofstream(workFolderFor("cpp-lexer") + "/" + name, std::ios::binary) << text;
}

// A string's value with its line breaks, tabs and backslashes visible.
std::string shown(const std::string &text) {
    std::string out;
    for (const char c : text) {
        // Backslashes are doubled so that a real line break, shown as \n, differs from a backslash
        // followed by n, shown as \\n. The cast below matters where char is signed: the bytes of a
        // Russian letter would be negative there and be taken for control characters.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += "\\" + std::to_string(int(c));
        else
            out += c;
    }
    return out;
}

// One token, or a refusal or an error, in the form both readers are listed in for comparing.
struct Entry {
    // Either a token's kind, as kindName and kindOf spell it, or "refused" from this reader or
    // "error" from clang. Neither of the last two occurs in the other reader's list, so the
    // listings then differ.
    std::string kind;
    int line = 0;
    int column = 0;
    std::string text;

    // Orders by place alone, so 1:9 comes before 1:12 and 1:12 before 2:1. Entries at one place
    // count as equal, and a stable sort keeps them in the order they were added.
    bool operator<(const Entry &other) const {
        return std::tie(line, column) < std::tie(other.line, other.column);
    }
};

// Puts each entry on its own line, such as "name 1:5 x", so a failed comparison shows which token
// differs.
std::string listing(const std::vector<Entry> &entries) {
    std::string out;
    for (const Entry &entry : entries)
        out += entry.kind + ' ' + std::to_string(entry.line) + ':' + std::to_string(entry.column) +
               ' ' + entry.text + '\n';
    return out;
}

// Both listings must use the same words: those for names, numbers, strings and symbols match
// kindOf, and "directive" matches clangIncludes.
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
        case TokenKind::Directive:
            return "directive";
        case TokenKind::End:
            return "end";
    }
    return "?";
}

// A refusal becomes an entry holding the reader's message instead of leaving the function as an
// exception, so it shows up in the comparison with clang's tokens.
std::vector<Entry> ourListing(const std::string &source) {
    std::vector<Entry> entries;
    try {
        for (const Token &token : tokenize(source)) {
            // The end token is left out here as clang's eof is in clangListing.
            if (token.kind == TokenKind::End)
                break;
            // Only a string's text is escaped, as clangListing does with the values clang gives.
            const std::string text =
                token.kind == TokenKind::String ? shown(token.text) : token.text;
            entries.push_back({kindName(token.kind), token.line, token.column, text});
        }
    } catch (const SourceError &error) {
        entries.push_back(
            {"refused", error.fault.place.line, error.fault.place.column, error.what()});
    }
    return entries;
}

// clang counts a column in bytes, this reader in characters, as the learner sees them; the
// byte order mark, which no editor shows, is no character of the line.
int characterColumn(const std::string &source, int line, int byteColumn) {
    // The line must exist in the source: a failed find gives npos, and npos + 1 wraps to 0, the
    // start of the text.
    std::size_t lineStart = 0;
    for (int n = 1; n < line; ++n) lineStart = source.find('\n', lineStart) + 1;
    std::size_t at = lineStart;
    // Only the start moves past the mark; the bound of the loop below still counts from the line's
    // first byte. So byte column 4 on a marked first line gives column 1.
    if (line == 1 && source.rfind(ByteOrderMark, 0) == 0)
        at += ByteOrderMark.size();
    int column = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. In "int сумма =
    // 0;" the = stands at byte column 16: the 15 bytes before it are 10 characters, which gives
    // column 11.
    for (; at < lineStart + std::size_t(byteColumn - 1); ++at)
        if ((static_cast<unsigned char>(source[at]) & 0xC0) != 0x80)
            ++column;
    return column;
}

// A token as the dump gives it, with clang's own name for the kind and the column still in bytes;
// characterColumn converts it when an Entry is made.
struct ClangToken {
    std::string kind;
    std::string spelling;
    int line = 0;
    int byteColumn = 0;
};

// clang dumps each token as "kind 'spelling'<tab>flags<tab>Loc=<file:line:column>", the
// spelling of a raw dump's blanks taking line breaks too; those of other files are left out.
std::vector<ClangToken> clangTokens(const std::string &dump) {
    // The colon after the name is part of the marker, so the line number starts right behind it.
    const std::string marker = "Loc=<" + Program + ":";
    std::vector<ClangToken> tokens;
    std::size_t from = 0;
    for (std::size_t at = dump.find("Loc=<"); at != std::string::npos;
         at = dump.find("Loc=<", from)) {
        // A diagnostic may stand on the lines before a token; a raw blank spans lines itself.
        std::string head = dump.substr(from, at - from);
        // Moves to the line after this token before any check can skip it, so the loop always
        // advances. With no line end left, from becomes the dump's size + 1, where find returns
        // npos and the loop ends.
        from = std::min(dump.find('\n', at), dump.size()) + 1;
        const std::size_t lastLine = head.rfind('\n');
        // Earlier lines are cut only where the last one has an opening quote of its own. A blank
        // that is just a line break has its opening quote on the line before, and so keeps its
        // whole head.
        if (lastLine != std::string::npos && head.find(" '", lastLine) != std::string::npos)
            head.erase(0, lastLine + 1);
        // The first opening quote and the last closing one are taken, since a spelling may hold
        // quotes itself. In "int 'int'<tab>" they are at 3 and 8, so the spelling is the 3
        // characters from 5.
        const std::size_t open = head.find(" '");
        const std::size_t close = head.rfind("'\t");
        if (dump.compare(at, marker.size(), marker) != 0 || open == std::string::npos ||
            close == std::string::npos || close < open)
            continue;
        ClangToken token;
        token.kind = head.substr(0, open);
        token.spelling = head.substr(open + 2, close - open - 2);
        char *end = nullptr;
        token.line = int(std::strtol(dump.c_str() + at + marker.size(), &end, 10));
        token.byteColumn = int(std::strtol(end + 1, nullptr, 10));
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Keywords are named by their spelling, the spelled operators (and, or, not) by what they mean
// (ampamp): this reader takes all of them for names.
std::string kindOf(const ClangToken &token) {
    // Numbers and strings are settled by clang's kind before the first character is looked at;
    // otherwise a literal with a prefix, such as L"a", would pass for a name.
    if (token.kind == "numeric_constant")
        return "number";
    if (token.kind == "string_literal")
        return "string";
    // isalpha takes only values of unsigned char or EOF, hence the cast. An empty spelling is read
    // as a blank and ends up a symbol.
    const auto first = static_cast<unsigned char>(token.spelling.empty() ? ' ' : token.spelling[0]);
    if (token.kind == "identifier" || std::isalpha(first) || first == '_' || first >= 0x80)
        return "name";
    return "symbol";
}

// What each string literal stands for, as clang compiles it: a program writes them out, each
// ended by a zero byte.
std::vector<std::string> clangStringValues(const std::vector<std::string> &literals) {
    // sizeof counts the closing zero byte, hence the - 1: "a\tb" has size 4 and writes 3 bytes. An
    // empty literal writes only the separator and still yields a value, so values and literals
    // stay matched by position. A literal with a zero byte inside would be split in two.
    std::string program = "#include <cstdio>\nint main() {\n";
    for (const std::string &literal : literals)
        program += "    std::fwrite(" + literal + ", 1, sizeof(" + literal +
                   ") - 1, stdout);\n    std::fputc(0, stdout);\n";
    writeFile("cpp_lexer_strings.cpp", program + "}\n");
    // The && keeps a program left by an earlier compilation from running when this one fails; the
    // result is then empty and clangListing marks the strings as not compiled.
    const CommandOutput output =
        run(clang("-w cpp_lexer_strings.cpp -o cpp_lexer_strings") + " && ./cpp_lexer_strings");
    std::vector<std::string> values;
    std::istringstream parts(output.text);
    for (std::string value; std::getline(parts, value, '\0');) values.push_back(value);
    return values;
}

// The #include lines, which the preprocessor takes away: from the raw dump, a # and include
// that start no token the preprocessed dump holds, and the header's name between < and >.
std::vector<Entry> clangIncludes(const std::string &source, const std::vector<Entry> &tokens) {
    // Reads the file clangListing has just written, this time without preprocessing, so
    // directives, comments and blanks are still among the tokens.
    const std::vector<ClangToken> raw =
        clangTokens(run(clang("-fsyntax-only -Xclang -dump-raw-tokens " + Program)).text);
    // Gives the next token that is neither a blank nor a comment, or an index at or past the end.
    // The index moves before the test, so calling it with such an index reads nothing.
    const auto next = [&raw](std::size_t at) {
        for (++at; at < raw.size() && (raw[at].kind == "unknown" || raw[at].kind == "comment");)
            ++at;
        return at;
    };
    std::vector<Entry> includes;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        const std::size_t word = next(at);
        const std::size_t open = next(word);
        // word is less than open, so the one bound check on open covers both lookups after it.
        if (raw[at].kind != "hash" || open >= raw.size() || raw[word].spelling != "include" ||
            raw[open].kind != "less")
            continue;
        Entry include{"directive", raw[at].line,
                      characterColumn(source, raw[at].line, raw[at].byteColumn), ""};
        // The raw dump splits a header's name into several tokens where it has dots or slashes, so
        // their spellings are joined again.
        for (std::size_t n = open + 1; n < raw.size() && raw[n].kind != "greater"; ++n)
            include.text += raw[n].spelling;
        // A # that is no directive stays in the preprocessed dump at the same place, so a match
        // there means this is not an include line. Both columns are in characters by now.
        const bool preprocessed = std::any_of(tokens.begin(), tokens.end(), [&](const Entry &e) {
            return e.line == include.line && e.column == include.column;
        });
        if (!preprocessed)
            includes.push_back(include);
    }
    return includes;
}

std::vector<Entry> clangListing(const std::string &source) {
    // Must come first: the token dump here and the raw dump in clangIncludes both read this file.
    writeFile(Program, source);
    const CommandOutput dump = run(clang("-fsyntax-only -Xclang -dump-tokens " + Program));
    std::vector<Entry> entries;
    std::istringstream lines(dump.text);
    // Clang's errors are placed at 0:0, which sorts them before the tokens, and carry the whole
    // message, so a fragment that is wrong C++ fails with clang's reason in view.
    for (std::string line; std::getline(lines, line);)
        if (line.find(" error: ") != std::string::npos)
            entries.push_back({"error", 0, 0, line});
    // Spellings are gathered in the order of the dump, and the values come back in that order.
    // They are put into the entries by counting, so this must be done before the entries are
    // sorted.
    std::vector<std::string> literals;
    for (const ClangToken &token : clangTokens(dump.text)) {
        if (token.kind == "eof")
            continue;
        entries.push_back({kindOf(token), token.line,
                           characterColumn(source, token.line, token.byteColumn), token.spelling});
        if (entries.back().kind == "string")
            literals.push_back(token.spelling);
    }
    // Without string literals there is nothing to compile, which saves a clang run.
    if (!literals.empty()) {
        const std::vector<std::string> values = clangStringValues(literals);
        std::size_t n = 0;
        for (Entry &entry : entries)
            if (entry.kind == "string")
                entry.text = n < values.size() ? shown(values[n++]) : "(not compiled)";
    }
    const std::vector<Entry> includes = clangIncludes(source, entries);
    entries.insert(entries.end(), includes.begin(), includes.end());
    // The includes were added at the end, so sorting puts them among the tokens by place, where
    // this reader lists them.
    std::stable_sort(entries.begin(), entries.end());
    return entries;
}

// The name becomes part of the test's name, so it must be unique in the suite and hold only
// letters, digits or underscores.
struct Fragment {
    const char *name;
    const char *source;
};

// WithClang already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class AsClangReads : public WithClang, public ::testing::WithParamInterface<Fragment> {};

TEST_P(AsClangReads, tokensTheirKindsAndPlaces) {
    const std::string source = GetParam().source;
    EXPECT_EQ(listing(ourListing(source)), listing(clangListing(source))) << source;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fragments, AsClangReads, ::testing::Values(
    Fragment{"examProgram", R"cpp(#include <iostream>
using namespace std;

int main() {
    int A[11];
    int B[5] = {3, 1, 4, 1, 5};
    int i, k = 10, s = 0;
    for (i = 0; i <= 10; i++)
        A[i] = 10 * i + B[i % 5];
    for (i = 0; i < 10; i++) {
        A[i] = A[i + 1];  // shift left
    }
    while (k > 0) {
        s += A[k] / 3;
        k -= 2;
    }
    do {
        k++;
        if (k == 5 && s != 0 || !(k >= 7))
            continue;
        else
            break;
    } while (k <= 3);
    /* the array, last first */
    for (i = 10; i >= 0; --i)
        cout << A[i] << " ";
    cout << endl << s % 7 << endl;
    return 0;
}
)cpp"},
    Fragment{"operatorsLongestFirst", "a+++b; a---b; a<-b; i++<n; x=-1; a==-b; a!=!b; a&&!b||c;\np<<q>>r; k+=1;k-=1;k*=2;k/=2;k%=2; a<=b>=c<d>e; std::cout; x<::y; x<=>y; end: ;\n"},
    Fragment{"comments", "a // to the line's end\nb /* over\n lines */ c /**/ d /* // */ e //* f\ng // joined \\\n  to the next line\nh /* a */ /* b */ i"},
    Fragment{"strings", "\"\" \"a\\tb\" \"\\\"q\\\"\" \"\\\\\" \"\\'\" \"x\\n\" \"/* no */\" \"// no\" \"a\" \"b\"\n"},
    Fragment{"namesAndKeywords", "int Int INT _a a_1 while do for if else break continue return\nconst using namespace std main endl and or not true\n"},
    Fragment{"russianNamesAndColumns", "int \xd1\x81\xd1\x83\xd0\xbc\xd0\xbc\xd0\xb0 = 0; cout << \"\xd0\xb8\xd1\x82\xd0\xbe\xd0\xb3\" << \xd1\x81\xd1\x83\xd0\xbc\xd0\xbc\xd0\xb0;\n"},
    Fragment{"numbers", "0 7 10 2147483647 2147483648 9223372036854775807\n"},
    Fragment{"blanksAndLineEnds", "\tint\tx;\r\n\f y = 1;\r\n  z"},
    Fragment{"byteOrderMark", "\xEF\xBB\xBFint x = 1;\n"},
    Fragment{"includeLines", "#include <iostream>\n  #  include<iostream>  // again\r\n/* c */ #include <iostream> /* after */\n/* over\n lines */ #include <iostream>\nint x;\n"}),
    [](const ::testing::TestParamInfo<Fragment> &info) { return std::string(info.param.name); });
// clang-format on

// Why a text is refused: C++ itself, which clang rejects, or this reader's subset alone, where
// clang compiles the text.
enum class Reference { ClangRejects, SubsetRefuses };

// One row serves both suites: Refused uses the kind, detail and place, RefusedAsClangSays the
// reference and the line.
struct Refusal {
    const char *name;
    const char *source;
    FaultKind kind;
    const char *detail;  // the fault's one detail, or none where empty
    // For texts clang rejects, this must also be the line of clang's first error.
    int line;
    // Counted in characters from 1. In unknownCharacterAfterRussian the backquote is at column 34
    // although 36 bytes stand before it, since each of the three Russian letters takes two.
    int column;
    Reference reference;
};

using R = Reference;
using K = FaultKind;

// clang-format off
const Refusal Refusals[] = {
    {"defineDirective", "#define N 10\nint A[N];\n", K::DirectiveUnsupported, "define", 1, 1, R::SubsetRefuses},
    {"misspelledDirective", "#incldue <iostream>\n", K::DirectiveUnsupported, "incldue", 1, 1, R::ClangRejects},
    {"quotedInclude", "#include \"climits\"\n", K::HeaderNameExpected, "", 1, 10, R::SubsetRefuses},
    {"unclosedHeaderName", "#include <climits\n", K::HeaderNameExpected, "", 1, 10, R::ClangRejects},
    {"textAfterInclude", "#include <climits> int x;\n", K::TextAfterInclude, "", 1, 20, R::SubsetRefuses},
    {"hashNotFirstInItsLine", "int x; /* a\n */ #include <climits>\n", K::OperatorUnsupported, "#", 2, 5, R::ClangRejects},
    {"hexadecimal", "int x = 0x1F;\n", K::NumberBaseUnsupported, "", 1, 9, R::SubsetRefuses},
    {"octal", "int x = 012;\n", K::OctalNumberUnsupported, "", 1, 9, R::SubsetRefuses},
    {"octalWithNine", "int x = 09;\n", K::OctalNumberUnsupported, "", 1, 9, R::ClangRejects},
    {"suffix", "auto x = 10uLL;\n", K::NumberSuffixUnsupported, "uLL", 1, 12, R::SubsetRefuses},
    {"wrongSuffix", "int x = 10LLL;\n", K::LetterAfterNumber, "", 1, 11, R::ClangRejects},
    {"lettersAfterNumber", "int x = 12abc;\n", K::LetterAfterNumber, "", 1, 11, R::ClangRejects},
    {"digitSeparators", "int x = 1'000'000;\n", K::DigitSeparatorUnsupported, "", 1, 10, R::SubsetRefuses},
    {"tooLargeForAnyInteger", "long long x = 99999999999999999999;\n", K::NumberTooLarge, "", 1, 15, R::ClangRejects},
    {"real", "double x = 1.5;\n", K::RealNumberUnsupported, "", 1, 12, R::SubsetRefuses},
    {"realWithoutIntegerPart", "double x = .5;\n", K::RealNumberUnsupported, "", 1, 12, R::SubsetRefuses},
    {"exponent", "double x = 1e3;\n", K::RealNumberUnsupported, "", 1, 12, R::SubsetRefuses},
    {"characterLiteral", "char c = 'a';\n", K::CharacterLiteralUnsupported, "", 1, 10, R::SubsetRefuses},
    {"escapeByCode", "const char *s = \"\\x41\";\n", K::EscapeByCodeUnsupported, "", 1, 18, R::SubsetRefuses},
    {"otherEscape", "const char *s = \"a\\r\";\n", K::EscapeUnsupported, "\\r", 1, 19, R::SubsetRefuses},
    {"unknownEscapeClangWarnsOf", "const char *s = \"\\q\";\n", K::EscapeUnsupported, "\\q", 1, 18, R::SubsetRefuses},
    {"unclosedString", "const char *s = \"abc;\n", K::UnclosedString, "", 1, 17, R::ClangRejects},
    {"stringOverLines", "int main() {\n  const char *s = \"a\n\";\n}\n", K::UnclosedString, "", 2, 19, R::ClangRejects},
    {"widePrefix", "const wchar_t *s = L\"a\";\n", K::StringPrefixUnsupported, "L", 1, 20, R::SubsetRefuses},
    {"rawString", "const char *s = R\"(a)\";\n", K::StringPrefixUnsupported, "R", 1, 17, R::SubsetRefuses},
    {"stringSuffix", "const char *s = \"a\"_s;\n", K::StringSuffixUnsupported, "_s", 1, 20, R::ClangRejects},
    {"unclosedComment", "int x = 0; /* open\n\nint y;\n", K::UnclosedComment, "", 1, 12, R::ClangRejects},
    {"member", "struct P { int x; } p; int y = p.x;\n", K::OperatorUnsupported, ".", 1, 33, R::SubsetRefuses},
    {"shiftAssignment", "int x = 1; int y = (x <<= 1);\n", K::OperatorUnsupported, "<<=", 1, 23, R::SubsetRefuses},
    {"conditional", "int a = 1, b = a ? 2 : 3;\n", K::OperatorUnsupported, "?", 1, 18, R::SubsetRefuses},
    {"bitwiseAnd", "int a = 6 & 3;\n", K::OperatorUnsupported, "&", 1, 11, R::SubsetRefuses},
    {"digraph", "int a<:2:>;\n", K::OperatorUnsupported, "<:", 1, 6, R::SubsetRefuses},
    {"dollarInName", "int $x = 1;\n", K::UnknownCharacter, "$", 1, 5, R::SubsetRefuses},
    {"letterOtherThanLatinOrRussian", "int caf\xc3\xa9 = 1;\n", K::UnknownCharacter, "\xc3\xa9", 1, 8, R::SubsetRefuses},
    {"unknownCharacter", "int x = 1 @ 2;\n", K::UnknownCharacter, "@", 1, 11, R::ClangRejects},
    {"unknownCharacterAfterRussian", "const char *s = \"\xd0\xbf\xd1\x80\xd0\xb8\"; int y = 1 ` 2;\n", K::UnknownCharacter, "`", 1, 34, R::ClangRejects},
    {"numeroSign", "int \xe2\x84\x96;\n", K::UnknownCharacter, "\xe2\x84\x96", 1, 5, R::ClangRejects},
    {"backslash", "int x = 1 \\ 2;\n", K::UnknownCharacter, "\\", 1, 11, R::ClangRejects},
};
// clang-format on

std::string refusalName(const ::testing::TestParamInfo<Refusal> &info) {
    return info.param.name;
}

// Needs no clang, so these checks also run where the comparing tests are skipped.
class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, withItsKindDetailAndPlace) {
    const Refusal &refusal = GetParam();
    // Only SourceError is caught; an exception of another type fails the test through GoogleTest.
    // The checks are EXPECTs, so one run reports a wrong kind, detail and place together.
    try {
        tokenize(refusal.source);
        FAIL() << refusal.source << " was read";
    } catch (const SourceError &error) {
        EXPECT_EQ(int(error.fault.kind), int(refusal.kind)) << error.what();
        // An empty detail means an empty list, not a list of one empty string, so a fault with an
        // unexpected detail fails too.
        const std::vector<std::string> details = *refusal.detail == '\0'
                                                     ? std::vector<std::string>{}
                                                     : std::vector<std::string>{refusal.detail};
        EXPECT_EQ(error.fault.details, details) << error.what();
        EXPECT_EQ(error.fault.place, (engine::Place{refusal.line, refusal.column})) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Refused, ::testing::ValuesIn(Refusals), refusalName);

// The line of clang's first error, 0 where it gives none.
int firstErrorLine(const std::string &output, const std::string &file) {
    std::istringstream lines(output);
    // Requiring the file's name at the start passes over quoted source lines and messages placed
    // in headers. "cpp_lexer_refused.cpp:2:19: error: ..." gives 2, as atoi stops at the colon; a
    // fatal error matches as well.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(file + ":", 0) == 0 && line.find(" error: ") != std::string::npos)
            return std::atoi(line.c_str() + file.size() + 1);
    return 0;
}

class RefusedAsClangSays : public WithClang, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedAsClangSays, wrongCppOrOutsideTheSubset) {
    const Refusal &refusal = GetParam();
    const std::string file = "cpp_lexer_refused.cpp";
    writeFile(file, refusal.source);
    // The exit status tells whether clang accepts the text. Warnings leave it 0, which is why the
    // unknown escape \q counts as refused by the subset only.
    const CommandOutput output = run(clang("-fsyntax-only " + file));
    if (refusal.reference == Reference::SubsetRefuses) {
        EXPECT_EQ(output.status, 0) << output.text;
    } else {
        EXPECT_NE(output.status, 0) << refusal.source;
        // Only the line is compared with clang's; the column is checked in Refused against the
        // table alone.
        EXPECT_EQ(firstErrorLine(output.text, file), refusal.line) << output.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedAsClangSays, ::testing::ValuesIn(Refusals), refusalName);

}  // namespace
