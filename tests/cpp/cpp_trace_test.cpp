// C++ programs traced here and built by g++ with the sanitizers that stop a run at undefined
// behaviour: the same output, the same values left at main's end, and a fault where the
// sanitizers stop the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "bundled_tasks.h"
#include "cpp/cpp_lexer.h"
#include "cpp/cpp_parser.h"
#include "cpp/cpp_reference.h"
#include "cpp/random_cpp_program.h"
#include "fault_printing.h"
#include "faults/source_error.h"
#include "run/program_memory.h"
#include "screen_for.h"
#include "tasks/built_in_task.h"
#include "tasks/task_file.h"
#include "traced_run.h"

using namespace engine;

namespace {

// When two calls of runWithGpp get the same path, the later one clears what the earlier one left.
// Results needed by several tests are therefore held in static vectors and not read again from the
// folder.
std::string workFolder() {
    return workFolderFor("cpp");
}

// The names still known at main's closing brace, the globals declared before main and main's
// own, with the arrays' sizes: those a dump there can print. Found from the tokens: an int at
// the top level outside a function's header, or at the top of main, and each name after it and
// after each comma at its own nesting.
std::vector<std::pair<std::string, int>> namesAtMainsEnd(const std::string &source,
                                                         const program::Program &program) {
    // One pass over the tokens with two depth counters stands in for scopes: braces tells the top
    // level from main's body and the blocks in it, parentheses tells a declaration from a
    // parameter or a for's header. The names come back in the order of the text, and dumpOf prints
    // them in that order.
    const std::vector<cpp::Token> tokens = cpp::tokenize(source);
    std::vector<std::pair<std::string, int>> names;
    int braces = 0;
    int parentheses = 0;
    bool inMain = false;
    bool mainSeen = false;
    // The loop ends one token early because each pass looks at tokens[n + 1].
    for (std::size_t n = 0; n + 1 < tokens.size(); ++n) {
        const cpp::Token &token = tokens[n];
        // The counters are brought up to date before the tests below, so main's closing brace is
        // seen at depth 0 and its opening one at depth 1.
        braces += token.isSymbol("{") ? 1 : token.isSymbol("}") ? -1 : 0;
        parentheses += token.isSymbol("(") ? 1 : token.isSymbol(")") ? -1 : 0;
        if (token.isWord("int") && tokens[n + 1].isWord("main"))
            inMain = mainSeen = true;
        // The depth is also 0 between "int main" and its opening brace, so the depth alone would
        // end main before it began. The closing brace is what tells the two apart.
        if (inMain && token.isSymbol("}") && braces == 0)
            inMain = false;
        // A global declared after main is not visible at main's closing brace, and a dump that
        // named it would not compile. Hence the top level counts just until main is seen.
        const bool atTop = braces == 0 && parentheses == 0 && !mainSeen;
        // In "for (int i = 0; ...)" the int stands at parentheses 1, and in an inner block at
        // braces 2. Both are out of scope where the dump is placed, so neither is taken.
        const bool atMainsTop = braces == 1 && parentheses == 0 && inMain;
        // An int followed by a name and an opening parenthesis begins a function, not a variable.
        // The size is checked first because tokens[n + 2] may lie past the end.
        if (!token.isWord("int") || !(atTop || atMainsTop) || tokens[n + 1].isWord("main") ||
            (n + 2 < tokens.size() && tokens[n + 2].isSymbol("(")))
            continue;
        // Walks the declaration up to its own semicolon. In "int B[4] = {7, -2}, c;" the name B
        // comes first, the comma between the values stands at nesting 1 and is passed over, and
        // the comma after the brace, at nesting 0, makes c the next name.
        int nesting = 0;
        bool atName = true;
        for (std::size_t m = n + 1; m < tokens.size() && !(nesting == 0 && tokens[m].isSymbol(";"));
             ++m) {
            const cpp::Token &t = tokens[m];
            if (atName) {
                const MemoryLayout memory = memoryOf(program);
                // The token gives no size, so it is taken from the parsed program's layout. A name
                // without an array there gets 0, which dumpOf prints as a plain variable; a grid
                // gets its count of rows.
                const ArrayShape *array = memory.array(t.text);
                names.emplace_back(t.text, array ? array->rows() : 0);
                atName = false;
            }
            nesting += t.isSymbol("(") || t.isSymbol("[") || t.isSymbol("{")   ? 1
                       : t.isSymbol(")") || t.isSymbol("]") || t.isSymbol("}") ? -1
                                                                               : 0;
            atName = nesting == 0 && t.isSymbol(",");
        }
    }
    return names;
}

// A program as g++ is to build it: with the names to print at main's end, a grid's by row and
// column.
CppProgram referenceProgram(const std::string &source, const program::Program &program,
                            std::string input = std::string()) {
    // Copies the source as it is and adds what the dump needs. The names come from the source's
    // tokens and the sizes from the parsed program, so the two arguments must be the same program.
    CppProgram reference{source, namesAtMainsEnd(source, program)};
    reference.input = std::move(input);
    // For "int a[3][2]" the names hold a with 3 and the columns hold a with 2. A grid that is not
    // among the names is entered as well, which changes nothing, because dumpOf looks up just the
    // names it prints.
    for (const ArrayShape &shape : memoryOf(program).arrays)
        if (shape.isGrid())
            reference.columns[shape.name] = shape.columns();
    return reference;
}

// What the sanitizers call each fault of a run the tracer reports.
std::string faultFor(FaultKind kind) {
    // These strings are compared for equality with the ones faultOf gives, so a change on one side
    // needs the same change on the other. A step limit here and a time limit there both stand for
    // a program that does not end. A kind with no counterpart becomes "fault" and its number, so
    // that a failed test shows which it was.
    switch (kind) {
        case FaultKind::DivisionByZero:
            return "DivisionByZero";
        case FaultKind::CppOverflow:
            return "Overflow";
        case FaultKind::IndexOutOfRange:
            return "IndexOutOfRange";
        case FaultKind::StepLimit:
            return "Timeout";
        case FaultKind::CppReturnMissing:
            return "NoReturn";
        default:
            return "fault " + std::to_string(int(kind));
    }
}

// Parses a program that the test expects to be accepted. A refusal is recorded as a failure with
// the place, the message and the whole text, since the exception alone would not show which
// program it was.
program::Program parsed(const std::string &source) {
    try {
        return cpp::parseProgram(source);
    } catch (const SourceError &error) {
        ADD_FAILURE() << "refused at " << error.fault.place.line << ":" << error.fault.place.column
                      << ": " << error.what() << "\n"
                      << source;
        // There is no program to return at this point, so the error goes on and ends the test.
        throw;
    }
}

// The same program, traced and built by g++, must agree; `label` names it in a failure. Where
// the run fails the values are not compared: the sanitizer ends the program at once. The
// values compared are those known at main's end, where the tracer has them.
// Where the input runs out, cin fails and the program goes on, and the tracer stops: the two
// agree on what came before.
void expectAgreement(const std::string &label, const std::string &source,
                     const program::Program &program, const CppResult &gpp,
                     const std::string &input = {}) {
    // The label, source and input are attached to each failure below, which is how a failing
    // random program can be read from the log.
    SCOPED_TRACE(label + ":\n" + source + "\ninput:\n" + input);
    // Runs the tracer here, while g++'s result was made beforehand. The checks then go from the
    // ending to the screen to the values, and each return leaves out the ones that would have no
    // meaning for that ending.
    const TracedOutcome traced = traceToEnd(program, input);
    // This must come before the fault is compared: g++'s program meets no sanitizer error when its
    // input ends and may finish normally, so faults, full screens and values would all differ.
    // Just the screen's beginning is checked.
    if (traced.failure && traced.failure->kind == FaultKind::InputExhausted) {
        EXPECT_TRUE(screenBegins(screenFor(gpp.output), traced.screen))
            << "g++'s program printed:\n"
            << gpp.output;
        return;
    }
    // An empty string on either side means a run without a fault. The one comparison therefore
    // catches a fault seen by the tracer alone, one seen by g++ alone, and two faults of different
    // kinds.
    EXPECT_EQ(traced.failure ? faultFor(traced.failure->kind) : std::string(), gpp.fault)
        << (traced.failure ? describeFailedRun(*traced.failure) : std::string());
    // The screens are compared after a fault too, so both must stop at the same point of the
    // output. A program that prints 12 / z for z = 3, 2, 1, 0 must show 4, 6 and 12 on both sides
    // before the division by zero.
    EXPECT_EQ(traced.screen, screenFor(gpp.output)) << "g++'s program printed:\n" << gpp.output;
    if (traced.failure || !gpp.fault.empty())
        return;
    // Goes by the names g++ printed and passes over those the tracer has no value for, such as a
    // variable declared and never assigned, whose printed value is whatever the memory held.
    for (const auto &[name, value] : gpp.values) {
        const auto found = traced.values.find(name);
        if (found != traced.values.end()) {
            EXPECT_EQ(found->second, value) << name;
        }
    }
}

// One program to compare with g++. The name becomes part of the test's name, so it must be unique
// in its list and made of letters, digits and underscores, as GoogleTest requires.
struct Case {
    const char *name;
    const char *source;
};

// clang-format off
const std::vector<Case> Cases = {
    {"TruncatingDivisionAndRemainder", "#include <iostream>\nusing namespace std;\nint main() {\n    int a = -7, b = 2;\n    cout << a / b << \" \" << a % b << \" \" << 7 / -2 << \" \" << 7 % -2 << \" \" << -7 / -2 << \" \" << -7 % -2 << endl;\n    int c = -a * b - (a - 20) * -2;\n    return 0;\n}\n"},
    {"CompoundAssignments", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = 100;\n    x += 5; x -= 7; x *= -3; x /= 4; x %= 7;\n    int A[3] = {1, 2, 3};\n    A[1] += A[2] * 10; A[0] -= 1; A[2] *= A[1]; A[1] /= 2; A[2] %= 5;\n    cout << x << \" \" << A[0] << A[1] << A[2];\n}\n"},
    {"IncrementsBothWays", "#include <iostream>\nusing namespace std;\nint main() {\n    int i = 0;\n    int A[4] = {};\n    int C[] = {4, -5};\n    C[1] += C[0];\n    i++; ++i; i--; --i; ++i;\n    A[i]++; ++A[i + 1]; A[3]--; --A[3];\n    cout << i << A[0] << A[1] << A[2] << A[3] << endl;\n    return 0;\n}\n"},
    {"ForLoopsUpAndDown", "#include <iostream>\nusing namespace std;\nint A[10];\nint main() {\n    for (int i = 0; i < 10; i++)\n        A[i] = i * i;\n    int s = 0;\n    for (int i = 9; i >= 0; i -= 3) s = s * 10 + A[i] % 10;\n    int k;\n    for (k = 1; k <= 100; k *= 3) {}\n    for (;;) { break; }\n    cout << s << \" \" << k;\n    return 0;\n}\n"},
    {"GlobalsStartAtZero", "#include <iostream>\nusing namespace std;\nint A[5];\nint n = 3, m;\nint B[4] = {7, -2};\nint main() {\n    cout << A[0] + A[4] << \" \" << m << \" \" << n << \" \" << B[1] << B[3] << endl;\n    A[2] = n + B[0];\n}\n"},
    {"LogicAndConditionsAsNumbers", "#include <iostream>\nusing namespace std;\nint main() {\n    int a = 3, b = 5;\n    int f = (1 < a) + (a < b && b <= 5) * 2;\n    cout << (a > b) << \" \" << !(a > b) << \" \" << (a == 3 or b == 0) << \" \" << (not a) << endl;\n    if (a and not 0) cout << \"yes\" << endl;\n    if (a - 3) cout << \"no\"; else if (b) cout << \"b\"; else cout << \"none\";\n    return 0;\n}\n"},
    {"ElseIfChainsAndBlocks", "#include <iostream>\nusing namespace std;\nint main() {\n    for (int x = -2; x < 3; x++) {\n        if (x < 0) {\n            cout << \"neg \";\n        } else if (x == 0)\n            cout << \"zero \";\n        else if (x == 1) { int y = x * 10; cout << y << \" \"; }\n        else\n            cout << \"many \";\n    }\n    { int t = 4; cout << t; }\n    { int t = 5; cout << t; }\n}\n"},
    {"ShiftLeft", "#include <iostream>\nusing namespace std;\n\nint main() {\n    int A[6] = {1, 2, 3, 4, 5, 6};\n    int t = A[0];\n    for (int i = 0; i < 5; i++)\n        A[i] = A[i + 1];\n    A[5] = t;\n    for (int i = 0; i < 6; i++) cout << A[i] << \" \";\n    cout << endl << \"done\\n\" \"!\";\n    return 0;\n}\n"},
    {"DoWhileAndContinue", "#include <iostream>\nusing namespace std;\nint main() {\n    int A[6] = {5, -1, 3, 0, 8, 2};\n    int i = -1, s = 0;\n    do {\n        i++;\n        if (A[i] < 0) continue;\n        if (A[i] == 8) break;\n        s += A[i];\n    } while (i < 5);\n    int n = 0;\n    do n++; while (n < 0);\n    for (int j = 0; j < 6; j++) { if (j % 2) continue; s = s * 2; }\n    cout << s << \" \" << i << \" \" << n << endl;\n}\n"},
    {"DeclaredWithoutAValueAndAssignedLater", "#include <iostream>\nusing namespace std;\nint main() {\n    int a, b = 2, c;\n    a = b * 3;\n    c = a - b;\n    int D[3];\n    D[0] = 1; D[1] = D[0] + 1; D[2] = D[1] + c;\n    cout << a << b << c << D[2];\n}\n"},
    {"StandardNamesWithoutUsing", "#include <iostream>\nint main() {\n    int x = 6;\n    std::cout << x << std::endl;\n}\n"},
    {"DivisionByZero", "#include <iostream>\nusing namespace std;\nint main() {\n    int z = 3;\n    while (z >= 0) {\n        cout << 12 / z << endl;\n        z--;\n    }\n}\n"},
    {"RemainderByZero", "#include <iostream>\nusing namespace std;\nint main() {\n    int z = 0, x = 5;\n    cout << \"a\" << x % z << \"b\";\n}\n"},
    {"IndexPastTheEnd", "#include <iostream>\nusing namespace std;\nint main() {\n    int A[3] = {0};\n    for (int i = 0; i < 5; i++)\n        A[i] = i;\n}\n"},
    {"IndexBeforeTheStart", "#include <iostream>\nusing namespace std;\nint A[4];\nint main() {\n    int i = 2;\n    cout << A[i - 3];\n}\n"},
    {"OverflowOfAProduct", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = 3;\n    for (int i = 0; i < 50; i++) {\n        x = x * 10;\n        cout << x << \" \";\n    }\n}\n"},
    {"OverflowOfAnIncrement", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = 2147483646;\n    x++;\n    cout << x << endl;\n    x++;\n}\n"},
    {"OverflowOfANegation", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = -2147483647 - 1;\n    cout << x << endl;\n    x = -x;\n}\n"},
    {"OverflowOfAQuotient", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = -2147483647 - 1, y = -1;\n    x /= y;\n}\n"},
    {"OverflowOfARemainder", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = -2147483647 - 1, y = -1;\n    cout << x % y;\n}\n"},
    {"OverflowOfACompoundAssignment", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = 2000000000;\n    x += x;\n}\n"},
    {"ConstantsNameSizesAndBounds", "#include <iostream>\nusing namespace std;\nconst int N = 8, M = N / 2 + 1;\nint A[N];\nint main() {\n    const int K = -3;\n    int B[M + 1] = {K, N};\n    for (int i = 0; i < N; i++) A[i] = i * K + M;\n    cout << A[N - 1] << \" \" << B[0] + B[1] << \" \" << M % N << endl;\n}\n"},
    {"LoopThatNeverEnds", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = 0;\n    while (x < 10) {\n        x = x + 0;\n    }\n}\n"},    // Grids: filled by nested loops, a row's sum and the diagonal, initialisers by rows and
    // flat, a global grid, an index outside either dimension.
    {"GridFillRowSumsAndDiagonal", "#include <iostream>\nusing namespace std;\nconst int N = 3, M = 4;\nint main() {\n    int a[N][M];\n    for (int i = 0; i < N; i++)\n        for (int j = 0; j < M; j++)\n            a[i][j] = i * 10 + j;\n    int d = 0;\n    for (int i = 0; i < N; i++) {\n        int s = 0;\n        for (int j = 0; j < M; j++) s += a[i][j];\n        d += a[i][i];\n        cout << s << endl;\n    }\n    cout << d << endl;\n}\n"},
    {"GridInitialisersByRowsAndFlat", "#include <iostream>\nusing namespace std;\nint g[2][3] = {{1, 2}, {4}};\nint main() {\n    int b[3][2] = {1, 2, 3};\n    int c[2][2] = {{5, 6}, {7, 8}};\n    for (int i = 1; i < 3; i++)\n        for (int j = 0; j < 2; j++)\n            b[i][j] = b[i - 1][j] + c[j][1 - j] + g[1][i];\n    cout << g[0][1] << g[1][0] << g[1][2] << \" \" << b[2][1] << endl;\n}\n"},
    {"GridColumnPastTheEnd", "#include <iostream>\nusing namespace std;\nint main() {\n    int a[3][2] = {};\n    for (int i = 0; i < 3; i++)\n        for (int j = 0; j <= 2; j++) {\n            cout << i << j << \" \";\n            a[i][j] = i + j;\n        }\n}\n"},
    {"GridRowBeforeTheStart", "#include <iostream>\nusing namespace std;\nint g[2][2];\nint main() {\n    int k = 0;\n    for (int i = 1; i >= -1; i--) {\n        k += g[i][1] + 1;\n        cout << k << endl;\n    }\n}\n"},
    {"GridRowPastTheEnd", "#include <iostream>\nusing namespace std;\nint main() {\n    int a[2][3] = {{1, 2, 3}, {4, 5, 6}};\n    int s = 0;\n    for (int i = 0; i <= 2; i++) {\n        s += a[i][0];\n        cout << s << endl;\n    }\n}\n"},
};
// clang-format on

// All the cases are built by g++ at once, the first time one is asked for.
const std::vector<CppResult> &gppResults() {
    // The static is filled on the first call and shared by the tests that follow in the same
    // process, so a run that filters these tests out does not pay for the build. The order of
    // programs is the order of Cases, and the tests rely on that to find their result by index.
    static const std::vector<CppResult> results = [] {
        std::vector<CppProgram> programs;
        for (const Case &c : Cases) {
            try {
                programs.push_back(referenceProgram(c.source, cpp::parseProgram(c.source)));
            } catch (const SourceError &) {
                // A case the parser refuses still takes its place, without names to dump. Leaving
                // it out would shift the results after it by one. The refusal itself is reported
                // by the case's own test, through parsed.
                programs.push_back({c.source, {}});
            }
        }
        return runWithGpp(programs, workFolder());
    }();
    return results;
}

// The parameter is an index and not a Case, because the test needs it twice: for the program in
// Cases and for its result in gppResults.
class AgreesWithGpp : public ::testing::TestWithParam<std::size_t> {};

// The source is parsed again here, with a refusal counted as a failure, while gppResults accepts
// one silently in order to keep its places.
TEST_P(AgreesWithGpp, OnOutputValuesAndFaults) {
    const Case &c = Cases[GetParam()];
    expectAgreement(c.name, c.source, parsed(c.source), gppResults()[GetParam()]);
}

// Range leaves out its end, so the indexes run from 0 to Cases.size() - 1, and a new entry in
// Cases becomes a test with no other change.
INSTANTIATE_TEST_SUITE_P(Language, AgreesWithGpp, ::testing::Range(std::size_t(0), Cases.size()),
                         [](const auto &info) { return std::string(Cases[info.param].name); });

// The steps of C++'s statements: a declaration without a value is none, one with values one
// that writes them all; a for's header a step on entry and after each pass; a do ... while a
// step on the do line on entry and on the while line after each pass.
TEST(StepRules, OfCppStatements) {
    // The line numbers expected below count from 1 at "int A[3];", so a line added to or taken
    // from this text moves them.
    const std::string source =
        "int A[3];\n"
        "int main() {\n"
        "    int s;\n"
        "    int k = 0, m = 2;\n"
        "    for (int i = 0; i < 2; i++)\n"
        "        A[i] = i + 1;\n"
        "    do {\n"
        "        k++;\n"
        "    } while (k < 2);\n"
        "    s = k + m;\n"
        "}\n";
    const program::Program program = parsed(source);
    TracedRun run(program, 11);
    std::vector<int> lines;
    run.run.start();
    EXPECT_EQ(run.display.cell("A[2]").caption, "0");
    EXPECT_EQ(run.display.cell("k").state, CellState::Written);
    EXPECT_EQ(run.display.cell("m").caption, "2");
    EXPECT_EQ(run.display.cell("m").state, CellState::Written);
    // The bound of 100 ends the loop even if the run does not go idle. Twelve steps are expected,
    // so a run that is too long shows up as a difference in the lines.
    for (int n = 0; n < 100 && run.run.mode() != RunMode::Idle; ++n) {
        lines.push_back(run.display.currentLine());
        // The header's block is the header and its body, on entry and after each pass alike.
        if (lines.back() == 5) {
            EXPECT_EQ(run.display.blockLines(), (std::vector<int>{5, 6}));
        }
        run.run.next();
    }
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 5, 6, 5, 7, 8, 9, 8, 9, 10}));
    // After the loop k is 2 and m is still 2, hence 4. A[1] was written with i = 1, hence 2.
    EXPECT_EQ(run.value("s"), 4);
    EXPECT_EQ(run.value("A[1]"), 2);
}

// A program that parses and then stops during its run, with the kind of fault and the place of the
// expression or statement to blame. Lines and columns count from 1.
struct RunFault {
    const char *name;
    const char *source;
    FaultKind kind;
    int line;
    int column;
};

// GoogleTest finds this by the type's namespace and prints the name for the parameter. Otherwise
// it would show the bytes of the struct, and these tests are numbered, not named.
void PrintTo(const RunFault &r, std::ostream *os) {
    *os << r.name;
}

class FaultsAtItsPlace : public ::testing::TestWithParam<RunFault> {};

// Reading a variable or an element before it has a value is undefined in C++, and g++'s
// program reads whatever the memory holds; the tracer stops there. A declaration without a
// value, passed again, leaves its variable without one, as a new variable's.
TEST_P(FaultsAtItsPlace, WhereTheRunReadsNoValue) {
    // g++ has no part in this test, because a read without a value gives no result that could be
    // compared. The expected kind and place are written out by hand in the list instead.
    const RunFault &fault = GetParam();
    const TracedOutcome traced = traceToEnd(parsed(fault.source));
    // An ASSERT and not an EXPECT: the lines after it read through the optional, which must hold a
    // fault by then.
    ASSERT_TRUE(traced.failure.has_value());
    EXPECT_EQ(traced.failure->kind, fault.kind) << describe(*traced.failure);
    // The place is that of the read and not of the statement. In "    int x = A[0] + A[2];" A[0]
    // has a value, so the fault is at column 20, where A[2] begins, and not at column 5.
    EXPECT_EQ(traced.failure->place, (Place{fault.line, fault.column}));
}

using K = FaultKind;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, FaultsAtItsPlace, ::testing::Values(
    RunFault{"VariableNeverAssigned", "#include <iostream>\nusing namespace std;\nint main() {\n    int s;\n    s += 1;\n}\n", K::Unassigned, 5, 5},
    RunFault{"ElementNeverAssigned", "int main() {\n    int A[3];\n    A[0] = 1;\n    int x = A[0] + A[2];\n}\n", K::ElementUnassigned, 4, 20},
    RunFault{"DeclaredAgainInALoop", "int main() {\n    for (int i = 0; i < 2; i++) {\n        int t;\n        if (i == 0) t = 5;\n        int u = t;\n    }\n}\n", K::Unassigned, 5, 17},
    RunFault{"ItsOwnInitialiser", "int main() {\n    int x = x + 1;\n}\n", K::Unassigned, 2, 13}));
// clang-format on

struct Refusal {
    const char *name;
    const char *source;
    FaultKind kind;
    int line;
    int column;
};

// Needed beside the one for RunFault, since GoogleTest looks for an overload that takes the
// parameter's own type.
void PrintTo(const Refusal &r, std::ostream *os) {
    *os << r.name;
}

// Shared by two lists of programs, the plain ones and the grids', each instantiated with a prefix
// of its own.
class RefusedAtItsPlace : public ::testing::TestWithParam<Refusal> {};

// What the tracer does not follow is refused before the run, where the text says it, whether
// g++ would build it (a function, a bool, a shift) or not (a name out of its scope).
TEST_P(RefusedAtItsPlace, WithTheFaultOfItsKind) {
    // The parser is called directly and not through parsed, which would record the refusal
    // expected here as a failure.
    const Refusal &refusal = GetParam();
    try {
        cpp::parseProgram(refusal.source);
        // Reached when the parser throws nothing, which would otherwise let the test pass without
        // a check.
        ADD_FAILURE() << "accepted";
    } catch (const SourceError &error) {
        // Kind and place are checked apart, so one failure shows whether the parser stopped for
        // another reason or in another place. The error's text is added because the kind prints as
        // a bare number.
        EXPECT_EQ(error.fault.kind, refusal.kind) << error.what();
        EXPECT_EQ(error.fault.place, (Place{refusal.line, refusal.column})) << error.what();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, RefusedAtItsPlace, ::testing::Values(
    Refusal{"NoMain", "#include <iostream>\nint x;\n", K::MainMissing, 3, 1},
    Refusal{"OtherHeader", "#include <vector>\nint main() {}\n", K::HeaderUnsupported, 1, 1},
    Refusal{"CoutWithoutInclude", "using namespace std;\nint main() {\n    cout << 1;\n}\n", K::IncludeMissing, 3, 5},
    Refusal{"CoutWithoutStd", "#include <iostream>\nint main() {\n    cout << 1;\n}\n", K::NamespaceMissing, 3, 5},
    Refusal{"BoolVariable", "int main() {\n    bool f = 1;\n}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"LongVariable", "int main() {\n    long long x = 1;\n}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"CinInAnExpression", "#include <iostream>\nusing namespace std;\nint main() {\n    int x;\n    x = cin > 0;\n}\n", K::CppFeatureUnsupported, 5, 9},
    Refusal{"CinOfAConstant", "#include <iostream>\nusing namespace std;\nconst int N = 3;\nint main() {\n    cin >> N;\n}\n", K::AssignToConstant, 5, 12},
    Refusal{"CinWithoutIostream", "using namespace std;\nint main() {\n    int x;\n    cin >> x;\n}\n", K::IncludeMissing, 4, 5},
    Refusal{"ReturnInTheMiddle", "int main() {\n    return 0;\n    int x = 1;\n}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"IncrementInAnExpression", "int main() {\n    int i = 0, x;\n    x = i++;\n}\n", K::CppFeatureUnsupported, 3, 10},
    Refusal{"ChainedAssignment", "int main() {\n    int a, b;\n    a = b = 0;\n}\n", K::CppFeatureUnsupported, 3, 11},
    Refusal{"Shift", "int main() {\n    int a = 1 << 3;\n}\n", K::CppFeatureUnsupported, 2, 15},
    Refusal{"CommaInTheUpdate", "int main() {\n    for (int i = 0, j = 5; i < j; i++, j--) {}\n}\n", K::CppFeatureUnsupported, 2, 38},
    Refusal{"ThreeDimensions", "int main() {\n    int M[3][3][2];\n}\n", K::CppFeatureUnsupported, 2, 16},
    Refusal{"ArrayCopied", "int main() {\n    int A[2] = {1, 2}, B[2];\n    B = A;\n}\n", K::CppFeatureUnsupported, 3, 7},
    Refusal{"ArraySizeAName", "int main() {\n    int n = 3;\n    int A[n];\n}\n", K::ArraySizeWrong, 3, 11},
    Refusal{"TooManyValues", "int A[2] = {1, 2, 3};\nint main() {}\n", K::TooManyInitializers, 1, 12},
    Refusal{"GlobalFromAnExpression", "int a = 2 + 3;\nint main() {}\n", K::NotAConstantValue, 1, 9},
    Refusal{"NumberPastInt", "int main() {\n    int x = 2147483648;\n}\n", K::NumberPastInt, 2, 13},
    Refusal{"NameOutOfItsScope", "int main() {\n    for (int i = 0; i < 3; i++) {}\n    int x = i;\n}\n", K::UnknownName, 3, 13},
    Refusal{"NameHidden", "int main() {\n    int i = 0;\n    for (int i = 0; i < 3; i++) {}\n}\n", K::NameHidden, 3, 14},
    Refusal{"DeclaredTwice", "int main() {\n    int x;\n    int x = 2;\n}\n", K::AlreadyDeclared, 3, 9},
    Refusal{"NameAsAnotherKind", "int main() {\n    { int x = 1; }\n    { int x[2]; }\n}\n", K::AlreadyDeclared, 3, 11},
    Refusal{"ExpressionAlone", "int main() {\n    int x = 1;\n    x + 1;\n}\n", K::CppStatementWithoutEffect, 3, 5},
    Refusal{"BreakOutsideALoop", "int main() {\n    break;\n}\n", K::JumpOutsideLoop, 2, 5},
    Refusal{"IndexMissing", "int main() {\n    int A[2] = {};\n    int x = A + 1;\n}\n", K::IndexMissing, 3, 13},
    Refusal{"StringInArithmetic", "int main() {\n    int x = \"a\";\n}\n", K::StringInExpression, 2, 13},
    Refusal{"MissingSemicolon", "int main() {\n    int x = 1\n}\n", K::ExpectedSymbol, 3, 1},
    Refusal{"ConstantAssigned", "const int N = 3;\nint main() {\n    N = 4;\n}\n", K::AssignToConstant, 3, 5},
    Refusal{"ConstantFromAVariable", "int main() {\n    int n = 3;\n    const int K = n;\n}\n", K::NotAConstantValue, 3, 19},
    Refusal{"ConstantNotAnInt", "const double x = 1;\nint main() {}\n", K::CppFeatureUnsupported, 1, 1}));
// clang-format on

// Functions: each program traced and built by g++, the same output, values and faults, as
// the exam's tasks shape them and where C++ leaves a call's order or its end to the compiler.

// clang-format off
const std::vector<Case> CallCases = {
    {"PrintingRecursion", R"(#include <iostream>
using namespace std;
void F(int n) {
    if (n > 0) {
        cout << n << " ";
        F(n - 2);
        F(n / 3);
    }
}
int main() {
    F(7);
    return 0;
}
)"},
    {"ValueRecursion", R"(#include <iostream>
using namespace std;
int F(int n) {
    if (n <= 1)
        return n;
    return F(n - 1) + F(n - 2) * 2;
}
int main() {
    int r = F(8);
    cout << r << endl;
}
)"},
    {"MutualRecursionWithAPrototype", R"(#include <iostream>
using namespace std;
int G(int n);
int F(int n) {
    cout << "F" << n << " ";
    if (n > 0)
        return G(n - 1) + 1;
    return 0;
}
int G(int n) {
    cout << "G" << n << " ";
    if (n > 1)
        return F(n / 2) * 3;
    return 1;
}
int main() {
    int s = F(9);
    cout << endl << s << endl;
}
)"},
    {"SwapThroughReferences", R"(#include <iostream>
using namespace std;
int A[5] = {5, 1, 4, 2, 3};
void swapCells(int &x, int &y) {
    int t = x;
    x = y;
    y = t;
}
void bump(int &x, int by) {
    x += by;
    by = 0;
}
int main() {
    int a = 3, b = 8;
    swapCells(a, b);
    swapCells(A[0], A[a - 4]);
    bump(A[2], b);
    bump(b, 1);
    cout << a << " " << b << endl;
}
)"},
    {"FunctionOverAnArray", R"(#include <iostream>
using namespace std;
const int N = 6;
int A[N] = {4, -2, 7, 0, 9, -5};
int maxOf(int a[], int n) {
    int m = a[0];
    for (int i = 1; i < n; i++)
        if (a[i] > m)
            m = a[i];
    return m;
}
void doubled(int a[N], int n) {
    for (int i = 0; i < n; i++) a[i] *= 2;
}
bool has(int a[], int n, int x) {
    for (int i = 0; i < n; i++)
        if (a[i] == x) return true;
    return false;
}
int main() {
    int B[3] = {1, 8, 2};
    doubled(B, 3);
    cout << maxOf(A, N) << " " << maxOf(B, 3) << " " << has(A, N, 9) << has(B, 3, 9) << endl;
}
)"},
    // g++ works out a binary operator's operands from the left and a call's arguments from the
    // right: what the functions print shows the order.
    {"OrderOfCallsInOneExpression", R"(#include <iostream>
using namespace std;
int f(int x) {
    cout << "f" << x << " ";
    return x;
}
int g(int x) {
    cout << "g" << x << " ";
    return x * 10;
}
int h(int a, int b, int c) {
    cout << "h ";
    return a + b - c;
}
int main() {
    int s = f(1) + g(2) - f(3);
    int less = f(4) < g(5);
    cout << endl << s << " " << less << " " << h(f(6), g(7), f(8)) << endl;
    s += f(9) * g(1);
    cout << s << endl;
}
)"},
    {"DefinitionsAfterMainAndEarlyReturns", R"(#include <iostream>
using namespace std;
int steps(int);
void countDown(int n);
int main() {
    countDown(3);
    cout << steps(27) << endl;
    return 0;
}
int steps(int n) {
    int k = 0;
    while (n != 1) {
        if (n % 2 == 0) n /= 2;
        else n = 3 * n + 1;
        k++;
    }
    return k;
}
void countDown(int n) {
    if (n < 0)
        return;
    cout << n << " ";
    countDown(n - 1);
}
)"},
    {"ReferenceToAnElementOfAnArrayParameter", R"(#include <iostream>
using namespace std;
int A[4] = {1, 2, 3, 4};
void addTo(int &cell, int x) {
    cell = cell + x;
}
void addAll(int a[], int n, int &total) {
    for (int i = 0; i < n; i++) {
        addTo(a[i], i);
        addTo(total, a[i]);
    }
}
int main() {
    int s = 0;
    addAll(A, 4, s);
    cout << s << " " << A[3] << endl;
}
)"},
    {"IndexOutsideAnArrayInACall", R"(#include <iostream>
using namespace std;
int A[4];
void fill(int a[], int n) {
    for (int i = 0; i <= n; i++) {
        a[i] = i;
        cout << i << " ";
    }
}
int main() {
    fill(A, 4);
}
)"},
    {"IndexOutsideAnArrayAsAReference", R"(#include <iostream>
using namespace std;
int A[4];
void set(int &x) {
    x = 1;
}
int main() {
    int i = 1;
    set(A[i]);
    cout << A[1] << endl;
    set(A[i - 3]);
}
)"},
    {"OverflowDeepInARecursion", R"(#include <iostream>
using namespace std;
int power(int b, int n) {
    if (n == 0)
        return 1;
    return b * power(b, n - 1);
}
int main() {
    cout << power(3, 5) << endl;
    cout << power(10, 12) << endl;
}
)"},
    {"LocalsHideGlobals", R"(#include <iostream>
using namespace std;
int n = 5, t;
int twice(int n) {
    int t = n * 2;
    return t;
}
int main() {
    t = twice(3) + n;
    cout << twice(n) << " " << n << " " << t << endl;
}
)"},
    {"CallsInLoopHeadersAndConditions", R"(#include <iostream>
using namespace std;
int limit(int k) {
    cout << "[" << k << "]";
    return k * 2;
}
bool small(int x) { return x < 4; }
int main() {
    int s = 0;
    for (int i = limit(0); i < limit(2); i = i + limit(1) / 2)
        s += i;
    int k = 0;
    while (small(k))
        k++;
    do k--; while (!small(k));
    if (small(s) || limit(s) > 3) cout << " big";
    cout << endl << s << " " << k << endl;
}
)"},
    {"EndOfAFunctionWithoutReturn", R"(#include <iostream>
using namespace std;
int sign(int x) {
    if (x > 0)
        return 1;
    if (x < 0)
        return -1;
}
int main() {
    cout << sign(5) << " " << sign(-2) << endl;
    cout << sign(0) << endl;
}
)"},
};
// clang-format on

const std::vector<CppResult> &gppCallResults() {
    // Built in the same way as gppResults but from CallCases and in a subfolder of its own, so it
    // does not clear the files of the other builds. The names are passed without columns or input,
    // so a case added here that has a grid at main's end or reads its input would need
    // referenceProgram instead.
    static const std::vector<CppResult> results = [] {
        std::vector<CppProgram> programs;
        for (const Case &c : CallCases) {
            try {
                programs.push_back(
                    {c.source, namesAtMainsEnd(c.source, cpp::parseProgram(c.source))});
            } catch (const SourceError &) {
                // Holds the place of a refused case, so that the index in CallCases still finds
                // the right result.
                programs.push_back({c.source, {}});
            }
        }
        return runWithGpp(programs, workFolder() + "/calls");
    }();
    return results;
}

// A fixture apart from AgreesWithGpp, because the same index means another program here.
class CallsAgreeWithGpp : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CallsAgreeWithGpp, OnOutputValuesAndFaults) {
    const Case &c = CallCases[GetParam()];
    const CppResult &gpp = gppCallResults()[GetParam()];
    // A fault the sanitizers did not see would agree with a fault the tracer did not make.
    const std::string name = c.name;
    // The case's name decides whether a fault is required: one with "Outside", "Overflow" or
    // "WithoutReturn" in it must end in a fault under g++. Renaming such a case drops this check
    // without a sign, and a new case with one of these words has to fail.
    if (name.find("Outside") != std::string::npos || name.find("Overflow") != std::string::npos ||
        name.find("WithoutReturn") != std::string::npos) {
        // In OverflowDeepInARecursion, for example, power(3, 5) prints 243 and power(10, 12) then
        // goes past int while the calls return, when 10 is multiplied by 1000000000. The sanitizer
        // must have seen that.
        EXPECT_FALSE(gpp.fault.empty()) << gpp.output;
    }
    expectAgreement(c.name, c.source, parsed(c.source), gpp);
}

// The generator takes the name from CallCases, so a failure reads as the case's name and not as
// its index.
INSTANTIATE_TEST_SUITE_P(Functions, CallsAgreeWithGpp,
                         ::testing::Range(std::size_t(0), CallCases.size()),
                         [](const auto &info) { return std::string(CallCases[info.param].name); });

// A call is a step on the calling line, the entry one on the function's header, the body's
// statements steps, the return one on the return (or a void function's closing brace), and the
// calling line then takes the result. Inside the call its frame holds the parameters, and a
// reference writes the caller's cell.
TEST(StepRules, OfCppCalls) {
    // The numbers beside the lines are the ones the expected list of steps uses. They have to be
    // kept in step with the text when a line is added.
    const std::string source =
        "int A[2];\n"                     // 1
        "int twice(int x) {\n"            // 2
        "    return x * 2;\n"             // 3
        "}\n"                             // 4
        "void put(int &cell, int v) {\n"  // 5
        "    cell = v;\n"                 // 6
        "}\n"                             // 7
        "int main() {\n"                  // 8
        "    int s = twice(3) + 1;\n"     // 9
        "    put(A[1], s);\n"             // 10
        "    twice(s);\n"                 // 11
        "}\n";                            // 12
    const program::Program program = parsed(source);
    // The second argument is the number of lines in the source, as the bundled tasks below pass it
    // from their own lines.
    TracedRun run(program, 12);
    std::vector<int> lines;
    run.run.start();
    for (int n = 0; n < 100 && run.run.mode() != RunMode::Idle; ++n) {
        lines.push_back(run.display.currentLine());
        if (lines.back() == 6) {
            EXPECT_EQ(run.display.cell("A[1]").caption, "7");
            EXPECT_EQ(run.display.cell("A[1]").state, CellState::Written);
        }
        run.run.next();
    }
    EXPECT_EQ(lines, (std::vector<int>{9, 2, 3, 9, 10, 5, 6, 7, 11, 2, 3, 11}));
    // The last call returns 14 and nothing keeps it, so s must still be 7.
    EXPECT_EQ(run.value("s"), 7);
    EXPECT_EQ(run.value("A[1]"), 7);
}

// A recursion that does not end stops at the call past CallDepthLimit, with the message that
// says so; g++'s program would run until its stack ran out.
TEST(CallDepth, StopsARecursionThatDoesNotEnd) {
    // No case for g++ is made of this: its program would end by running out of stack, which is
    // none of the faults that faultOf names.
    const TracedOutcome traced =
        traceToEnd(parsed("#include <iostream>\nusing namespace std;\nint down(int n) {\n    "
                          "return down(n - 1) + 1;\n}\n"
                          "int main() {\n    cout << down(5);\n}\n"));
    ASSERT_TRUE(traced.failure.has_value());
    EXPECT_EQ(traced.failure->kind, FaultKind::CallsTooDeep);
    EXPECT_EQ(traced.failure->place, (Place{4, 12}));
    // The limit is looked for as text in the message shown to the reader, so a change of
    // CallDepthLimit has to be followed here.
    EXPECT_NE(describeFailedRun(*traced.failure).find("1000"), std::string::npos)
        << describeFailedRun(*traced.failure);
}

// What the tracer does not follow of functions is refused where the text says it, naming it.
class FunctionsRefusedAtTheirPlace : public ::testing::TestWithParam<Refusal> {};

// Takes the same kind of entry as RefusedAtItsPlace and makes the same checks of kind and place,
// then looks at the wording of the message as well. A refusal about functions belongs in this list
// to get that last check.
TEST_P(FunctionsRefusedAtTheirPlace, WithAMessageNamingIt) {
    const Refusal &refusal = GetParam();
    try {
        cpp::parseProgram(refusal.source);
        // A program that parses has no error to look at, so this is the one check that can fail
        // it.
        ADD_FAILURE() << "accepted";
    } catch (const SourceError &error) {
        EXPECT_EQ(error.fault.kind, refusal.kind) << error.what();
        // The column is that of the part refused and not of the declaration around it. In "void
        // f(int *p) {}" it is 12, the star, and in "int f(int x = 2)" it is 13, the equals sign.
        EXPECT_EQ(error.fault.place, (Place{refusal.line, refusal.column})) << error.what();
        // A feature without words of its own would be named by its key: «nested-function».
        for (const std::string &detail : error.fault.details) {
            // The check is limited to unsupported features, whose details are keys that need words
            // of their own. The details of other kinds are not looked at.
            if (error.fault.kind == K::CppFeatureUnsupported) {
                EXPECT_EQ(std::string(error.what()).find("«" + detail + "»"), std::string::npos)
                    << error.what();
            }
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, FunctionsRefusedAtTheirPlace, ::testing::Values(
    Refusal{"Pointer", "void f(int *p) {}\nint main() {}\n", K::CppFeatureUnsupported, 1, 12},
    Refusal{"PointerVariable", "int main() {\n    int *p;\n}\n", K::CppFeatureUnsupported, 2, 9},
    Refusal{"AddressOf", "int main() {\n    int x = 1, y;\n    y = &x;\n}\n", K::OperatorUnsupported, 3, 9},
    Refusal{"ReferenceVariable", "int main() {\n    int x = 1;\n    int &r = x;\n}\n", K::CppFeatureUnsupported, 3, 9},
    Refusal{"DefaultArgument", "int f(int x = 2) { return x; }\nint main() {}\n", K::CppFeatureUnsupported, 1, 13},
    Refusal{"Overloading", "int f(int x) { return x; }\nint f(int x, int y) { return y; }\nint main() {}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"PrototypeDiffers", "int f(int &x);\nint f(int x) { return x; }\nint main() {}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"DefinedTwice", "int f() { return 1; }\nint f() { return 2; }\nint main() {}\n", K::AlreadyDeclared, 2, 5},
    Refusal{"Template", "template <class T> T f(T x) { return x; }\nint main() {}\n", K::CppFeatureUnsupported, 1, 1},
    Refusal{"Lambda", "int main() {\n    int x = [](int a) { return a; }(2);\n}\n", K::CppFeatureUnsupported, 2, 13},
    Refusal{"StaticLocal", "int f() {\n    static int k = 0;\n    return k;\n}\nint main() {}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"RecursionOfMain", "int main() {\n    main();\n}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"FunctionInsideAFunction", "int main() {\n    int f(int x) { return x; }\n}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"VoidInAnExpression", "void f() {}\nint main() {\n    int x = f() + 1;\n}\n", K::CppFeatureUnsupported, 3, 13},
    Refusal{"ReturnWithoutAValue", "int f() {\n    return;\n}\nint main() {}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"ValueReturnedFromVoid", "void f() {\n    return 1;\n}\nint main() {}\n", K::CppFeatureUnsupported, 2, 5},
    Refusal{"CalledButNeverDefined", "int f(int x);\nint main() {\n    int y = f(1);\n}\n", K::CppFeatureUnsupported, 1, 5},
    Refusal{"CalledBeforeDeclared", "int main() {\n    int y = f(1);\n}\nint f(int x) { return x; }\n", K::CppFeatureUnsupported, 2, 13},
    Refusal{"LibraryFunction", "int main() {\n    int y = abs(-1);\n}\n", K::CppFeatureUnsupported, 2, 13},
    Refusal{"BoolParameter", "int f(bool b) { return 1; }\nint main() {}\n", K::CppFeatureUnsupported, 1, 7},
    Refusal{"ArrayOfReferences", "void f(int &a[]) {}\nint main() {}\n", K::CppFeatureUnsupported, 1, 14},
    Refusal{"TooFewArguments", "int f(int a, int b) { return a; }\nint main() {\n    int y = f(1);\n}\n", K::ArgumentCountWrong, 3, 16},
    Refusal{"ExpressionForAReference", "void f(int &x) {}\nint main() {\n    int y = 1;\n    f(y + 1);\n}\n", K::ArgumentNotAVariable, 4, 7},
    Refusal{"NumberForAnArray", "void f(int a[]) {}\nint main() {\n    f(3);\n}\n", K::ArgumentTypeDiffers, 3, 7},
    Refusal{"FunctionNamedAsAGlobal", "int f;\nint f() { return 1; }\nint main() {}\n", K::AlreadyDeclared, 2, 5},
    Refusal{"MainReturningVoid", "void main() {}\n", K::CppFeatureUnsupported, 1, 6}));
// clang-format on

// A grid's: an index too many or too few, too many values for a row, a size left out, an
// element never given a value.
// clang-format off
INSTANTIATE_TEST_SUITE_P(GridTexts, RefusedAtItsPlace, ::testing::Values(
    Refusal{"SecondIndexOnAnArray", "int main() {\n    int a[3] = {};\n    a[1][2] = 0;\n}\n", K::SecondIndexOnArray, 3, 9},
    Refusal{"RowAlone", "int main() {\n    int g[2][2] = {};\n    int x = g[1];\n}\n", K::ColumnIndexMissing, 3, 13},
    Refusal{"RowTooLong", "int main() {\n    int g[2][2] = {{1, 2}, {3, 4, 5}};\n}\n", K::TooManyInitializers, 2, 28},
    Refusal{"TooManyRows", "int main() {\n    int g[1][2] = {{1, 2}, {3}};\n}\n", K::TooManyInitializers, 2, 28},
    Refusal{"RowsLeftOut", "int main() {\n    int g[][2] = {{1, 2}};\n}\n", K::CppFeatureUnsupported, 2, 9}));
// Adds grids to the tests of FaultsAtItsPlace. The prefix must differ from Runs, as GoogleTest
// does not allow the same one twice in a suite. Here g[0][0] has its value and g[1][2] has none,
// so the fault is at column 23, the second operand.
INSTANTIATE_TEST_SUITE_P(GridRuns, FaultsAtItsPlace, ::testing::Values(
    RunFault{"GridElementNeverAssigned", "int main() {\n    int g[2][3];\n    g[0][0] = 1;\n    int x = g[0][0] + g[1][2];\n}\n", K::ElementUnassigned, 4, 23}));
// clang-format on

// Random programs of the subset, each traced and built by g++: the same output, values and

// Every bundled task in C++, and the built-in one: as g++ runs it, and with the same arrays at
// the end, the same numbers on the screen and the same answer options as its Pascal version.
TEST(BundledTasks, InCppAgreeWithGppAndWithPascal) {
    // The folder is listed in no fixed order. That does no harm, because files, tasks, programs
    // and results are filled in the same order and read with one index.
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(TASKS_DIR))
        if (entry.path().extension() == ".cpp")
            files.push_back(entry.path());
    // Without a lower bound an empty or wrong folder would leave nothing to compare, and the test
    // would pass. Adding tasks needs no change here; taking some away may.
    ASSERT_GE(files.size(), 13u);
    std::vector<Task> tasks;
    std::vector<CppProgram> programs;
    for (const auto &file : files) {
        const std::string text = readFile(file);
        tasks.push_back(readTask(text, program::Language::Cpp));
        // Cuts off what stands in the file before the program's first line, which g++ could not
        // build. The newline in the search makes it match at the start of a line, and the 1 steps
        // over it. When that line opens the file nothing is found, npos + 1 wraps to 0, and the
        // whole text is taken.
        const std::string source = text.substr(text.find("\n" + tasks.back().lines.front()) + 1);
        // The task's own input goes to g++'s program, and the same input is given to the tracer
        // below.
        programs.push_back(referenceProgram(source, tasks.back().program, tasks.back().input));
    }
    // The tasks are built together and in one call, since each call starts by clearing the folder.
    const std::vector<CppResult> results = runWithGpp(programs, workFolder());
    for (std::size_t n = 0; n < files.size(); ++n) {
        const std::string name = files[n].filename().string();
        SCOPED_TRACE(name);
        const Task &cpp = tasks[n];
        expectAgreement(name, programs[n].source, cpp.program, results[n], cpp.input);
        // A copy, because replace_extension changes the path it is called on.
        std::filesystem::path pascalFile = files[n];
        // The built-in task's Pascal version comes from the program itself and not from a .pas
        // file. The others need a Pascal file of the same name beside the C++ one.
        const Task pascal = files[n].stem() == "built-in"
                                ? builtin::task()
                                : readTask(readFile(pascalFile.replace_extension(".pas")));
        // expectAgreement keeps its traced run to itself, so the C++ task is traced once more
        // here, next to the Pascal one, to have both arrays and both screens at hand.
        TracedRun cppRun(cpp.program, int(cpp.lines.size()), cpp.input);
        TracedRun pascalRun(pascal.program, int(pascal.lines.size()), pascal.input);
        cppRun.runToEnd();
        pascalRun.runToEnd();
        EXPECT_EQ(cppRun.arrays(), pascalRun.arrays());
        // Numbers and not whole screens, so the two versions may differ in the words or spaces
        // around them.
        EXPECT_EQ(numbersOn(cppRun.display.screen), numbersOn(pascalRun.display.screen));
        EXPECT_EQ(cpp.answerOptions, pascal.answerOptions);
        EXPECT_FALSE(cpp.hintBlock.empty());
    }
}

// faults. CPP_RANDOM_SEED and CPP_RANDOM_PROGRAMS set the first seed and how many.
TEST(RandomPrograms, AgreeWithGpp) {
    // Without the variables each run takes a new seed and so tries new programs. To repeat a
    // failure, set the seed to the one in its label and the number of programs to 1.
    const char *seedText = std::getenv("CPP_RANDOM_SEED");
    const char *countText = std::getenv("CPP_RANDOM_PROGRAMS");
    const std::uint32_t first =
        seedText ? std::uint32_t(std::strtoul(seedText, nullptr, 10)) : std::random_device()();
    // Nine programs in ten have functions: enough that over 300 of them run every time.
    const int count = countText ? std::atoi(countText) : 360;
    // Printed before anything is built, so the log has the seeds even if the test does not reach
    // its end. From seed 1000, 360 programs use the seeds 1000 to 1359.
    std::cout << "random programs: seeds " << first << " to " << first + std::uint32_t(count) - 1
              << std::endl;
    std::vector<std::string> sources;
    std::vector<program::Program> programs;
    std::vector<CppProgram> built;
    // Program n and its input both come from the seed first + n, so a single number is enough to
    // make the two again. A program the parser refuses ends the test through parsed, since the
    // generator is expected to stay within the subset.
    for (int n = 0; n < count; ++n) {
        sources.push_back(randomCppProgram(first + std::uint32_t(n)));
        programs.push_back(parsed(sources.back()));
        built.push_back(referenceProgram(sources.back(), programs.back(),
                                         randomCppInput(first + std::uint32_t(n))));
    }
    // One call for the lot: 360 programs make nine units of 40, which are then linked once.
    const std::vector<CppResult> results = runWithGpp(built, workFolder());
    std::map<std::string, int> endings;
    int withFunctions = 0;
    // Stops after the first program that disagrees, since its source is printed whole. The counts
    // printed below then cover just the programs compared up to there.
    for (int n = 0; n < count && !HasFailure(); ++n) {
        const CppResult &gpp = results[std::size_t(n)];
        // A program without routines has main alone. The count shows in the log whether the random
        // programs still exercise calls.
        withFunctions += programs[std::size_t(n)].routines.empty() ? 0 : 1;
        expectAgreement("seed " + std::to_string(first + std::uint32_t(n)), sources[std::size_t(n)],
                        programs[std::size_t(n)], gpp, built[std::size_t(n)].input);
        // A fault that faultOf has no name for is counted under its full text, so it stands out in
        // the summary.
        ++endings[gpp.fault.empty() ? "no fault" : gpp.fault];
        // Traced a second time because expectAgreement gives nothing back. Input that ran out is
        // the tracer's ending and not one of g++'s, so it is counted beside the ending above, and
        // the numbers may add up to more than the programs.
        const std::optional<Fault> traced =
            traceToEnd(programs[std::size_t(n)], built[std::size_t(n)].input).failure;
        if (traced && traced->kind == FaultKind::InputExhausted)
            ++endings["(the tracer's) input ran out"];
    }
    std::cout << count << " programs, " << withFunctions << " with functions:";
    // The summary lets a reader see whether the faults still occur in the mix, which the checks
    // above do not require.
    for (const auto &[ending, number] : endings) std::cout << " " << ending << " " << number;
    std::cout << std::endl;
}

// Reading the input, held to g++'s program given the same input: numbers over lines, elements,
// a word where a number is due (cin fails, the cell takes 0 and later reads take nothing), a
// value past int, and the input running out.
// clang-format off
const std::vector<Case> ReadingCases = {
    {"PairOnALine", "#include <iostream>\nusing namespace std;\nint main() {\n    int s, t;\n    cin >> s >> t;\n    if (s > 10 || !(t < 5)) cout << \"YES\" << endl; else cout << \"NO\" << endl;\n    cout << s + t;\n}\n"},
    {"ArrayOverLines", "#include <iostream>\nusing namespace std;\nint A[5];\nint main() {\n    int n;\n    cin >> n;\n    for (int i = 0; i < n; i++) std::cin >> A[i];\n    for (int i = n - 1; i >= 0; i--) cout << A[i] << \" \";\n}\n"},
    {"IndexReadBeforeItsElement", "#include <iostream>\nusing namespace std;\nint main() {\n    int A[4] = {};\n    int i = 0;\n    cin >> i >> A[i];\n    cout << A[2];\n}\n"},
    {"AWordStopsCin", "#include <iostream>\nusing namespace std;\nint main() {\n    int a = 5, b = 6, c = 7;\n    cin >> a >> b;\n    cout << a << \" \" << b << endl;\n    cin >> c;\n    cout << c << endl;\n}\n"},
    {"DigitsRunIntoLetters", "#include <iostream>\nusing namespace std;\nint main() {\n    int a = 1, b = 2;\n    cin >> a >> b;\n    cout << a << \" \" << b;\n}\n"},
    {"PastInt", "#include <iostream>\nusing namespace std;\nint main() {\n    int a = 1, b = 2;\n    cin >> a >> b;\n    cout << a << \" \" << b;\n}\n"},
    {"InputRunsOut", "#include <iostream>\nusing namespace std;\nint main() {\n    int a, b;\n    cin >> a;\n    cout << a << endl;\n    cin >> b;\n    cout << b << endl;\n}\n"},
};
// One input for each entry of ReadingCases, matched by position, so both lists must grow together.
// With "12 x 9" a is 12, the word makes b 0, and c keeps its 7 because cin has failed. With
// "99999999999 4" a becomes 2147483647 and b keeps its 2.
const std::vector<std::string> ReadingInputs = {
    "3 8\n", "3\n10\n20 30\n", "2 77", "12 x 9\n4\n", "12x 3", "99999999999 4", "7\n"};
// clang-format on

const std::vector<CppResult> &gppReadingResults() {
    // A case the parser refuses is not caught here, unlike in gppResults. The error leaves the
    // initialiser, the static stays unset, and the next test that asks tries again.
    static const std::vector<CppResult> results = [] {
        std::vector<CppProgram> programs;
        // Goes by index, as each program has to be joined with the input at the same position.
        for (std::size_t n = 0; n < ReadingCases.size(); ++n) {
            const char *source = ReadingCases[n].source;
            programs.push_back(
                referenceProgram(source, cpp::parseProgram(source), ReadingInputs[n]));
        }
        return runWithGpp(programs, workFolder());
    }();
    return results;
}

// A third fixture with an index as its parameter, which here picks the program, its input and its
// result.
class ReadsAsGppReads : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ReadsAsGppReads, OnOutputValuesAndFaults) {
    const Case &c = ReadingCases[GetParam()];
    // The tracer must get the very input g++'s program was given. The case InputRunsOut has one
    // number for two reads, so it takes the early return in expectAgreement and is held just to
    // what was printed before the second read.
    expectAgreement(c.name, c.source, parsed(c.source), gppReadingResults()[GetParam()],
                    ReadingInputs[GetParam()]);
}

// The range follows the programs and not the inputs, so an entry added to ReadingCases needs its
// input in ReadingInputs before it can run.
INSTANTIATE_TEST_SUITE_P(Input, ReadsAsGppReads,
                         ::testing::Range(std::size_t(0), ReadingCases.size()),
                         [](const auto &info) {
                             return std::string(ReadingCases[info.param].name);
                         });

}  // namespace
