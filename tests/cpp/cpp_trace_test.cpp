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

std::string workFolder() {
    return workFolderFor("cpp");
}

// The names still known at main's closing brace, the globals and main's own, with the arrays'
// sizes: those a dump there can print. Found from the tokens: an int at the top level, or at
// the top of main, and each name after it and after each comma at its own nesting.
std::vector<std::pair<std::string, int>> namesAtMainsEnd(const std::string &source,
                                                         const program::Program &program) {
    const std::vector<cpp::Token> tokens = cpp::tokenize(source);
    std::vector<std::pair<std::string, int>> names;
    int braces = 0;
    for (std::size_t n = 0; n + 1 < tokens.size(); ++n) {
        const cpp::Token &token = tokens[n];
        braces += token.isSymbol("{") ? 1 : token.isSymbol("}") ? -1 : 0;
        if (!token.isWord("int") || braces > 1 || tokens[n + 1].isWord("main") ||
            (n > 0 && tokens[n - 1].isSymbol("(")))
            continue;
        int nesting = 0;
        bool atName = true;
        for (std::size_t m = n + 1; m < tokens.size() && !(nesting == 0 && tokens[m].isSymbol(";"));
             ++m) {
            const cpp::Token &t = tokens[m];
            if (atName) {
                const MemoryLayout memory = memoryOf(program);
                const ArrayShape *array = memory.array(t.text);
                names.emplace_back(t.text, array ? array->size() : 0);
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

// What the sanitizers call each fault of a run the tracer reports.
std::string faultFor(FaultKind kind) {
    switch (kind) {
        case FaultKind::DivisionByZero:
            return "DivisionByZero";
        case FaultKind::CppOverflow:
            return "Overflow";
        case FaultKind::IndexOutOfRange:
            return "IndexOutOfRange";
        case FaultKind::StepLimit:
            return "Timeout";
        default:
            return "fault " + std::to_string(int(kind));
    }
}

program::Program parsed(const std::string &source) {
    try {
        return cpp::parseProgram(source);
    } catch (const SourceError &error) {
        ADD_FAILURE() << "refused at " << error.fault.place.line << ":" << error.fault.place.column
                      << ": " << error.what() << "\n"
                      << source;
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
    SCOPED_TRACE(label + ":\n" + source + "\ninput:\n" + input);
    const TracedOutcome traced = traceToEnd(program, input);
    if (traced.failure && traced.failure->kind == FaultKind::InputExhausted) {
        EXPECT_TRUE(screenBegins(screenFor(gpp.output), traced.screen))
            << "g++'s program printed:\n"
            << gpp.output;
        return;
    }
    EXPECT_EQ(traced.failure ? faultFor(traced.failure->kind) : std::string(), gpp.fault)
        << (traced.failure ? describeFailedRun(*traced.failure) : std::string());
    EXPECT_EQ(traced.screen, screenFor(gpp.output)) << "g++'s program printed:\n" << gpp.output;
    if (traced.failure || !gpp.fault.empty())
        return;
    for (const auto &[name, value] : gpp.values) {
        const auto found = traced.values.find(name);
        if (found != traced.values.end()) {
            EXPECT_EQ(found->second, value) << name;
        }
    }
}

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
    {"LoopThatNeverEnds", "#include <iostream>\nusing namespace std;\nint main() {\n    int x = 0;\n    while (x < 10) {\n        x = x + 0;\n    }\n}\n"},
};
// clang-format on

// All the cases are built by g++ at once, the first time one is asked for.
const std::vector<CppResult> &gppResults() {
    static const std::vector<CppResult> results = [] {
        std::vector<CppProgram> programs;
        for (const Case &c : Cases) {
            try {
                programs.push_back(
                    {c.source, namesAtMainsEnd(c.source, cpp::parseProgram(c.source))});
            } catch (const SourceError &) {
                programs.push_back({c.source, {}});
            }
        }
        return runWithGpp(programs, workFolder());
    }();
    return results;
}

class AgreesWithGpp : public ::testing::TestWithParam<std::size_t> {};

TEST_P(AgreesWithGpp, OnOutputValuesAndFaults) {
    const Case &c = Cases[GetParam()];
    expectAgreement(c.name, c.source, parsed(c.source), gppResults()[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Language, AgreesWithGpp, ::testing::Range(std::size_t(0), Cases.size()),
                         [](const auto &info) { return std::string(Cases[info.param].name); });

// The steps of C++'s statements: a declaration without a value is none, one with values one
// that writes them all; a for's header a step on entry and after each pass; a do ... while a
// step on the do line on entry and on the while line after each pass.
TEST(StepRules, OfCppStatements) {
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
    for (int n = 0; n < 100 && run.run.mode() != RunMode::Idle; ++n) {
        lines.push_back(run.display.currentLine());
        if (lines.back() == 5) {
            EXPECT_EQ(run.display.blockLines(), (std::vector<int>{5, 6}));
        }
        run.run.next();
    }
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 5, 6, 5, 7, 8, 9, 8, 9, 10}));
    EXPECT_EQ(run.value("s"), 4);
    EXPECT_EQ(run.value("A[1]"), 2);
}

struct RunFault {
    const char *name;
    const char *source;
    FaultKind kind;
    int line;
    int column;
};

void PrintTo(const RunFault &r, std::ostream *os) {
    *os << r.name;
}

class FaultsAtItsPlace : public ::testing::TestWithParam<RunFault> {};

// Reading a variable or an element before it has a value is undefined in C++, and g++'s
// program reads whatever the memory holds; the tracer stops there. A declaration without a
// value, passed again, leaves its variable without one, as a new variable's.
TEST_P(FaultsAtItsPlace, WhereTheRunReadsNoValue) {
    const RunFault &fault = GetParam();
    const TracedOutcome traced = traceToEnd(parsed(fault.source));
    ASSERT_TRUE(traced.failure.has_value());
    EXPECT_EQ(traced.failure->kind, fault.kind) << describe(*traced.failure);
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

void PrintTo(const Refusal &r, std::ostream *os) {
    *os << r.name;
}

class RefusedAtItsPlace : public ::testing::TestWithParam<Refusal> {};

// What the tracer does not follow is refused before the run, where the text says it, whether
// g++ would build it (a function, a bool, a shift) or not (a name out of its scope).
TEST_P(RefusedAtItsPlace, WithTheFaultOfItsKind) {
    const Refusal &refusal = GetParam();
    try {
        cpp::parseProgram(refusal.source);
        ADD_FAILURE() << "accepted";
    } catch (const SourceError &error) {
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
    Refusal{"Function", "int f() { return 1; }\nint main() {}\n", K::CppFeatureUnsupported, 1, 1},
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
    Refusal{"Matrix", "int main() {\n    int M[3][3];\n}\n", K::CppFeatureUnsupported, 2, 13},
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
    Refusal{"ConstantNotAnInt", "const double x = 1;\nint main() {}\n", K::CppFeatureUnsupported, 1, 1},
    Refusal{"TrueAndFalse", "int main() {\n    int x = 1;\n    while (true) x++;\n}\n", K::CppFeatureUnsupported, 3, 12}));
// clang-format on

// Random programs of the subset, each traced and built by g++: the same output, values and

// Every bundled task in C++, and the built-in one: as g++ runs it, and with the same arrays at
// the end, the same numbers on the screen and the same answer options as its Pascal version.
TEST(BundledTasks, InCppAgreeWithGppAndWithPascal) {
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(TASKS_DIR))
        if (entry.path().extension() == ".cpp")
            files.push_back(entry.path());
    ASSERT_GE(files.size(), 13u);
    std::vector<Task> tasks;
    std::vector<CppProgram> programs;
    for (const auto &file : files) {
        const std::string text = readFile(file);
        tasks.push_back(readTask(text, program::Language::Cpp));
        const std::string source = text.substr(text.find("\n" + tasks.back().lines.front()) + 1);
        programs.push_back(
            {source, namesAtMainsEnd(source, tasks.back().program), tasks.back().input});
    }
    const std::vector<CppResult> results = runWithGpp(programs, workFolder());
    for (std::size_t n = 0; n < files.size(); ++n) {
        const std::string name = files[n].filename().string();
        SCOPED_TRACE(name);
        const Task &cpp = tasks[n];
        expectAgreement(name, programs[n].source, cpp.program, results[n], cpp.input);
        std::filesystem::path pascalFile = files[n];
        const Task pascal = files[n].stem() == "built-in"
                                ? builtin::task()
                                : readTask(readFile(pascalFile.replace_extension(".pas")));
        TracedRun cppRun(cpp.program, int(cpp.lines.size()), cpp.input);
        TracedRun pascalRun(pascal.program, int(pascal.lines.size()), pascal.input);
        cppRun.runToEnd();
        pascalRun.runToEnd();
        EXPECT_EQ(cppRun.arrays(), pascalRun.arrays());
        EXPECT_EQ(numbersOn(cppRun.display.screen), numbersOn(pascalRun.display.screen));
        EXPECT_EQ(cpp.answerOptions, pascal.answerOptions);
        EXPECT_FALSE(cpp.hintBlock.empty());
    }
}

// faults. CPP_RANDOM_SEED and CPP_RANDOM_PROGRAMS set the first seed and how many.
TEST(RandomPrograms, AgreeWithGpp) {
    const char *seedText = std::getenv("CPP_RANDOM_SEED");
    const char *countText = std::getenv("CPP_RANDOM_PROGRAMS");
    const std::uint32_t first =
        seedText ? std::uint32_t(std::strtoul(seedText, nullptr, 10)) : std::random_device()();
    const int count = countText ? std::atoi(countText) : 300;
    std::cout << "random programs: seeds " << first << " to " << first + std::uint32_t(count) - 1
              << std::endl;
    std::vector<std::string> sources;
    std::vector<program::Program> programs;
    std::vector<CppProgram> built;
    for (int n = 0; n < count; ++n) {
        sources.push_back(randomCppProgram(first + std::uint32_t(n)));
        programs.push_back(parsed(sources.back()));
        built.push_back({sources.back(), namesAtMainsEnd(sources.back(), programs.back()),
                         randomCppInput(first + std::uint32_t(n))});
    }
    const std::vector<CppResult> results = runWithGpp(built, workFolder());
    std::map<std::string, int> endings;
    for (int n = 0; n < count && !HasFailure(); ++n) {
        const CppResult &gpp = results[std::size_t(n)];
        expectAgreement("seed " + std::to_string(first + std::uint32_t(n)), sources[std::size_t(n)],
                        programs[std::size_t(n)], gpp, built[std::size_t(n)].input);
        ++endings[gpp.fault.empty() ? "no fault" : gpp.fault];
        const std::optional<Fault> traced =
            traceToEnd(programs[std::size_t(n)], built[std::size_t(n)].input).failure;
        if (traced && traced->kind == FaultKind::InputExhausted)
            ++endings["(the tracer's) input ran out"];
    }
    std::cout << count << " programs:";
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
const std::vector<std::string> ReadingInputs = {
    "3 8\n", "3\n10\n20 30\n", "2 77", "12 x 9\n4\n", "12x 3", "99999999999 4", "7\n"};
// clang-format on

const std::vector<CppResult> &gppReadingResults() {
    static const std::vector<CppResult> results = [] {
        std::vector<CppProgram> programs;
        for (std::size_t n = 0; n < ReadingCases.size(); ++n) {
            const char *source = ReadingCases[n].source;
            programs.push_back(
                {source, namesAtMainsEnd(source, cpp::parseProgram(source)), ReadingInputs[n]});
        }
        return runWithGpp(programs, workFolder());
    }();
    return results;
}

class ReadsAsGppReads : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ReadsAsGppReads, OnOutputValuesAndFaults) {
    const Case &c = ReadingCases[GetParam()];
    expectAgreement(c.name, c.source, parsed(c.source), gppReadingResults()[GetParam()],
                    ReadingInputs[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Input, ReadsAsGppReads,
                         ::testing::Range(std::size_t(0), ReadingCases.size()),
                         [](const auto &info) {
                             return std::string(ReadingCases[info.param].name);
                         });

}  // namespace
