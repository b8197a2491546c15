// Python programs traced here and run by CPython (Debian's python3): the same output, the same
// values left, and a fault where CPython raises an exception.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bundled_tasks.h"
#include "faults/source_error.h"
#include "python/python_parser.h"
#include "python/python_reference.h"
#include "python/random_python_program.h"
#include "screen_for.h"
#include "tasks/built_in_task.h"
#include "tasks/task_file.h"
#include "traced_run.h"

using namespace engine;

namespace {

// The one folder that the runs by CPython in these tests write under. RecursionLimit makes a
// subfolder of its own in it, so that its sitecustomize.py stays apart from the files of
// runWithPython.
std::string workFolder() {
    return workFolderFor("python");
}

// The exception CPython raises where the tracer reports each fault of a run.
std::string exceptionFor(FaultKind kind) {
    // The names are compared as text with PythonResult::exception, so they must be spelled as
    // CPython spells the class. Several kinds may share a name: a zero step in range, a word that
    // is no number and a wrong count of numbers on a line are ValueError alike, and the comparison
    // cannot tell them apart.
    switch (kind) {
        case FaultKind::DivisionByZero:
            return "ZeroDivisionError";
        case FaultKind::ListIndexOutOfRange:
            return "IndexError";
        case FaultKind::Unassigned:
            return "NameError";
        case FaultKind::RangeStepZero:
            return "ValueError";
        // No exception class of CPython has this name: a run that the tracer stops at its step
        // limit agrees only where the reference's result carries the same word.
        case FaultKind::StepLimit:
            return "StepLimit";
        case FaultKind::PythonNoneUsed:
            return "TypeError";
        // In Python this class derives from NameError, but the comparison is of exact names, so a
        // local without a value and a global without one need separate kinds.
        case FaultKind::PythonLocalUnassigned:
            return "UnboundLocalError";
        case FaultKind::PythonRecursionLimit:
            return "RecursionError";
        case FaultKind::InputExhausted:
            return "EOFError";
        case FaultKind::InputNotNumber:
        case FaultKind::InputCountWrong:
            return "ValueError";
        // A kind with no Python counterpart gives a text that no exception class has. The
        // comparison then fails, and the number in the message tells which kind it was.
        // PythonOverflow does not come here from expectAgreement, which returns before asking for
        // its name.
        default:
            return "fault " + std::to_string(int(kind));
    }
}

// The same program, traced and run by CPython, must agree; `label` names it in a failure.
// Past 64 bits the tracer stops where CPython goes on: that is agreement where CPython did
// hold such a value.
void expectAgreement(const std::string &label, const std::string &source,
                     const PythonResult &python, const std::string &input = {}) {
    // Puts the program and its input into the message of a failure below, including one met while
    // parsing. For a random program this is where its text can be read, as it is made during the
    // run.
    SCOPED_TRACE(label + ":\n" + source + "\ninput:\n" + input);
    program::Program program;
    try {
        program = python::parseProgram(source);
    } catch (const SourceError &error) {
        // FAIL() records the failure and returns from this function, not from the test that called
        // it. A caller with a loop goes on to its next program unless it looks at HasFailure()
        // itself.
        FAIL() << "refused at " << error.fault.place.line << ":" << error.fault.place.column << ": "
               << error.what();
    }
    const TracedOutcome traced = traceToEnd(program, input);
    // Nothing else is compared after an overflow, since CPython ran on and its output and values
    // have moved past the tracer's. In the case PastSixtyFourBits, x starts at 3 and 18
    // multiplications by 10 give 3 * 10^18, which still fits under about 9.22 * 10^18. The 19th
    // does not fit, so the tracer stops there, while CPython finishes the 50 and prints. The check
    // runs one way: a big value noted by CPython without an overflow in the tracer goes on to the
    // comparisons below.
    if (traced.failure && traced.failure->kind == FaultKind::PythonOverflow) {
        EXPECT_TRUE(python.pastSixtyFourBits);
        return;
    }
    // A run without a fault gives the empty string, which is also what the reference holds when
    // nothing was raised. A fault missing on one side is therefore caught as surely as two
    // different ones.
    EXPECT_EQ(traced.failure ? exceptionFor(traced.failure->kind) : std::string(),
              python.exception);
    // The traced screen is not raw text, so CPython's output is first turned into the same form.
    // This is compared after a fault too: what was printed before the exception must agree.
    EXPECT_EQ(traced.screen, screenFor(python.output)) << "CPython printed:\n" << python.output;
    // The maps are compared whole, so a name or an element present on one side alone is a failure,
    // as is a differing value. After a fault these are the values left at the moment it stopped
    // the run.
    EXPECT_EQ(traced.values, python.values);
}

// One program for both sides. No expected result stands beside it, because CPython supplies that
// during the test, so a new case needs just a name and a source.
struct Case {
    const char *name;
    const char *source;
};

// GoogleTest finds this function by the type of its argument, so it must stay in the namespace of
// Case. Without it a failing test would show the bytes of the structure in place of the case's
// name; the tests themselves are numbered, as the instantiations give no name generator.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

// An empty fixture that ties the one test body below to several lists of programs: Language, Grids
// and Functions are instantiated on it under their own prefixes.
class AgreesWithCpython : public ::testing::TestWithParam<Case> {};

TEST_P(AgreesWithCpython, OnOutputValuesAndFaults) {
    const std::string source = GetParam().source;
    // runWithPython takes a list and gives one result for each source, so a single program goes in
    // as a list of one and front() takes its result. The vector is a temporary, but it lives until
    // the end of this full expression, which covers the call that refers into it.
    expectAgreement(GetParam().name, source, runWithPython({source}, workFolder()).front());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Language, AgreesWithCpython, ::testing::Values(
    Case{"FloorDivisionAndModulo", "a = -7\nb = 2\nprint(a // b, a % b, 7 // -2, 7 % -2, -7 // -2, -7 % -2)\nc = -a * b - (a - 20) * -2\n"},
    Case{"NegativeIndices", "A = [1, 2, 3, 4, 5]\nA[-1] = A[-5] + A[-2]\nprint(A[-1], A[0])\ni = -3\nA[i] += 10\n"},
    Case{"RangeWithSteps", "s = 0\nfor i in range(10, 0, -3):\n    s = s * 10 + i\nfor j in range(5, 5):\n    s = 0\nfor k in range(3):\n    s += k\nprint(s, i, k)\n"},
    Case{"EmptyRangeLeavesTheVariable", "i = 7\nfor i in range(0):\n    print(i)\nprint(i)\n"},
    Case{"ChainedComparisonsAndLogic", "a = 3\nb = 5\nf = 1 < a < b <= 5\ng = not (a > b) and (a == 3 or b == 0)\nprint(f, g, not f, 0 < a > 10)\nif a and not 0:\n    print('yes')\n"},
    Case{"PrintSeparatorsAndEnds", "A = [0] * 4\nprint(1, 2, 3, sep='-', end='|')\nprint('a', 'b' 'c', sep='')\nprint()\nprint(A[0], end='')\nprint(\"q\", 5, end='\\n\\n')\nprint(7, sep=', ')\n"},
    Case{"ElifChain", "for x in range(-2, 3):\n    if x < 0:\n        print('neg', end=' ')\n    elif x == 0:\n        print('zero', end=' ')\n    elif x == 1: print('one', end=' ')\n    else:\n        print('many', end=' ')\n"},
    Case{"WhileWithBreakAndContinue", "A = [5, -1, 3, 0, 8]\ni = 0\ns = 0\nwhile True:\n    i += 1\n    if i >= len(A):\n        break\n    if A[i] < 0:\n        continue\n    s += A[i]\nprint(s, i)\n"},
    Case{"ShiftLeft", "A = [1, 2, 3, 4, 5, 6]\nt = A[0]\nfor i in range(len(A) - 1):\n    A[i] = A[i + 1]\nA[-1] = t\nfor i in range(len(A)): print(A[i], end=' ')\n"},
    Case{"SemicolonsAndPass", "a = 1; b = 2;\nif a < b: pass\nelse: a = 0\nc = a; a = b; b = c\n"},
    Case{"DivisionByZero", "z = 3\nwhile z >= 0:\n    print(12 // z)\n    z -= 1\n"},
    Case{"IndexPastTheEnd", "A = [0] * 3\nfor i in range(5):\n    A[i] = i\n"},
    Case{"IndexBeforeTheStart", "A = [1, 2]\nprint(A[-3])\n"},
    Case{"NameReadBeforeItsValue", "s = 0\nfor i in range(3):\n    if i == 2:\n        s = s + t\n    t = i\nprint(s)\nfor i in range(2):\n    u = v\n    v = 1\n"},
    Case{"RangeStepZero", "print(1)\nfor i in range(1, 5, 0):\n    print(i)\n"},
    Case{"PastSixtyFourBits", "x = 3\nfor i in range(50):\n    x = x * 10\nprint(x)\n"},
    Case{"ForOverAListTakesLaterElementsChanged", "A = [3, 1, 4, 1, 5]\ns = 0\nfor x in A:\n    s = s + x\n    A[4] = A[4] + 1\n    if s > 100:\n        break\nprint(s, x, A[4])\nfor y in A:\n    if y == 4:\n        continue\n    s -= y\nprint(s, y)\n"},
    Case{"BigLiteralsWithin64Bits", "x = 9223372036854775807\ny = -9223372036854775807 - 1\nprint(x, y, y // -2)\n"}));
// clang-format on

// Lists of lists: made by a comprehension and written out, filled by nested loops, a row's
// sum and the diagonal, negative indices, len of the list and of a row, an index outside.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Grids, AgreesWithCpython, ::testing::Values(
    Case{"FillRowSumsAndDiagonal", "A = [[0] * 4 for i in range(3)]\nfor i in range(len(A)):\n    for j in range(len(A[i])):\n        A[i][j] = i * 10 + j\nd = 0\nfor i in range(3):\n    s = 0\n    for j in range(4):\n        s += A[i][j]\n    d = d + A[i][i]\n    print(s)\nprint(d)\n"},
    Case{"LiteralFromTheRowAbove", "B = [[1, 2, 3], [4, 5, 6], [7, 8, 9]]\nfor i in range(1, 3):\n    for j in range(3):\n        B[i][j] = B[i - 1][j] + B[i][-1 - j]\nprint(B[2][0], B[-1][-1], B[1][2], len(B), len(B[-1]))\n"},
    Case{"ColumnOutside", "A = [[1, 2], [3, 4], [5, 6]]\nfor i in range(3):\n    for j in range(3):\n        print(i, j)\n        A[i][j] = A[i][j] * 2\n"},
    Case{"RowOutsideInALength", "A = [[0] * 2 for _ in range(2)]\nk = 0\nfor i in range(4):\n    k += len(A[i])\n    print(k)\n"},
    Case{"NegativeRowOutside", "A = [[7] * 3 for r in range(2)]\ni = -1\nwhile True:\n    print(A[i][0])\n    i -= 1\n"}));
// clang-format on

// Functions: the exam's shapes, and what CPython does at their edges.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Functions, AgreesWithCpython, ::testing::Values(
    Case{"PrintingRecursion", "def f(n):\n    if n > 0:\n        print(n, end=' ')\n        f(n - 2)\n        print(n * 10, end=' ')\nf(7)\nprint()\n"},
    Case{"ValueRecursion", "def f(n):\n    if n <= 2:\n        return 1\n    return f(n - 1) + f(n - 2) * 2\nx = f(7)\nprint(x, f(3) + f(4) * f(2))\n"},
    Case{"MutualRecursionOfTruths", "def is_even(n):\n    if n == 0:\n        return True\n    return is_odd(n - 1)\ndef is_odd(n):\n    if n == 0:\n        return False\n    return is_even(n - 1)\nprint(is_even(6), is_odd(6), is_odd(3))\nb = is_even(5)\nif is_odd(5) and not b:\n    print('odd')\n"},
    Case{"ListChangedInside", "def bump(a, i, k):\n    a[i] = a[i] + k\n    a[-1] += 1\ndef total(a):\n    s = 0\n    for x in a:\n        s += x\n    return s\nA = [1, 2, 3, 4]\nbump(A, 1, 10)\nbump(A, 0, total(A))\nprint(A[0], A[1], A[3], total(A), len(A))\n"},
    Case{"GlobalCounter", "count = 0\ndef g(n):\n    global count\n    count += 1\n    if n > 1:\n        g(n - 1)\n        g(n - 2)\ng(5)\nprint(count)\n"},
    Case{"LocalsHideGlobals", "x = 1\ny = 2\ndef f(x):\n    y = x * 10\n    return y + z\nz = 5\nprint(f(3), x, y)\n"},
    Case{"ReturnInsideALoop", "def first(a, v):\n    for i in range(len(a)):\n        if a[i] == v:\n            return i\n    return -1\nA = [4, 8, 15]\nprint(first(A, 8), first(A, 3))\n"},
    Case{"CallsLeftToRight", "def f(n):\n    print('f', n, end=' ')\n    return n\nprint(f(1) - f(2) * f(3), f(4) < f(5))\n"},
    Case{"FallsOffTheEnd", "def f(n):\n    if n > 0:\n        return n\nprint(f(2))\nf(-1)\nprint(f(-1) + 1)\n"},
    Case{"LocalReadBeforeAssigned", "x = 5\ndef f():\n    print(x)\n    x = 3\nf()\n"},
    Case{"IndexFaultInsideACall", "def put(a, i):\n    a[i] = 1\n    put(a, i + 2)\nA = [0] * 5\nput(A, 0)\n"},
    Case{"LengthOfAListTakenInAnAugmentedIndex", "A = [3, -3]\nb = 6\ni = 1\ndef g(L, x):\n    if x:\n        L[i % len(L)] //= b\ng(A, 1)\nprint(A[1])\n"},
    Case{"TruthReturnedAfterACallStatement", "f = False\ndef g1(y):\n    y = 2\ndef g2(x):\n    g1(x)\n    return f\nprint(g2(0))\n"},
    Case{"ParameterNeverNamedTakesAList", "def g(L, x):\n    return x + 1\nA = [1, 2]\nprint(g(A, 2))\n"},
    Case{"DivisionByZeroInsideACall", "def h(n):\n    return 10 // n + h(n - 1)\nprint(h(3))\n"}));
// clang-format on

struct Refusal {
    const char *name;
    const char *source;
    // The kind is checked along with the place, so a text refused at the right spot for another
    // reason still fails.
    FaultKind kind;
    // Counted from 1, as is the column.
    int line;
    // The column of the token at fault, not of its statement, with the indent counted in. In "A =
    // [0] * n" the name n stands at column 11; in "    x = y + 1" the unknown y stands at column
    // 9.
    int column;
};

void PrintTo(const Refusal &r, std::ostream *os) {
    *os << r.name;
}

// Shared by the lists Texts, GridTexts and InputForms. These tests need no python3, as the program
// is parsed and not run.
class RefusedAtItsPlace : public ::testing::TestWithParam<Refusal> {};

// What the tracer does not follow is refused before the run, where the text says it, whether
// CPython would run it (a function, a list made in a loop, a name never assigned) or not.
TEST_P(RefusedAtItsPlace, WithTheFaultOfItsKind) {
    const Refusal &refusal = GetParam();
    try {
        // The parsed program is dropped: what matters is that the call throws. Reaching the next
        // line means that the text was accepted, which is the failure here. An exception of
        // another type is not caught below, and GoogleTest reports it as a failure of the test.
        python::parseProgram(refusal.source);
        ADD_FAILURE() << "accepted";
    } catch (const SourceError &error) {
        EXPECT_EQ(error.fault.kind, refusal.kind) << error.what();
        // The brackets around Place{...} are needed: the preprocessor does not group by braces, so
        // the comma inside would otherwise split the macro's arguments. Line and column are
        // compared together, and the message of the refusal is added to tell which rule was met.
        EXPECT_EQ(error.fault.place, (Place{refusal.line, refusal.column})) << error.what();
    }
}

using K = FaultKind;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, RefusedAtItsPlace, ::testing::Values(
    Refusal{"ListLengthAName", "n = 3\nA = [0] * n\n", K::ListSizeNotNumber, 2, 11},
    Refusal{"ListMadeInALoop", "for i in range(3):\n    A = [0] * 3\n", K::ListMadeInsideBlock, 2, 5},
    Refusal{"ListMadeTwice", "A = [0] * 3\nA = [1, 2]\n", K::ListMadeTwice, 2, 1},
    Refusal{"NameNeverAssigned", "x = 1\nif x > 0:\n    x = y + 1\n", K::UnknownName, 3, 9},
    Refusal{"ListAsANumber", "A = [1, 2]\nx = A + 1\n", K::NameIsAList, 2, 5},
    Refusal{"ListReadBeforeMade", "x = A[0]\nA = [1, 2]\n", K::ListUsedBeforeMade, 1, 5},
    Refusal{"NoIndentedBlock", "x = 1\nif x:\nprint(x)\n", K::ExpectedIndentedBlock, 3, 1},
    Refusal{"UnexpectedIndent", "x = 1\n    x = 2\n", K::UnexpectedIndent, 2, 5},
    Refusal{"RealDivision", "x = 5 / 2\n", K::PythonFeatureUnsupported, 1, 7},
    Refusal{"MultipleAssignment", "a, b = 1, 2\n", K::PythonFeatureUnsupported, 1, 2},
    Refusal{"VariableChangesType", "f = True\nf = 3\n", K::TypeOfVariableChanged, 2, 1},
    Refusal{"PrintToAFile", "print(1, file=None)\n", K::PrintArgumentUnknown, 1, 10},
    Refusal{"BreakOutsideALoop", "x = 1\nbreak\n", K::JumpOutsideLoop, 2, 1},
    Refusal{"ExpressionAlone", "x = 1\nx + 1\n", K::StatementWithoutEffect, 2, 1},
    Refusal{"NumberPast64Bits", "x = 99999999999999999999\n", K::NumberPastPythonRange, 1, 5},
    Refusal{"AndOfNumbersStored", "a = 1\nb = a and 2\n", K::OperatorWantsConditions, 2, 7},
    Refusal{"ForOverAString", "for c in 'abc':\n    print(c)\n", K::PythonFeatureUnsupported, 1, 10},
    Refusal{"NestedDef", "def f():\n    def g():\n        pass\n", K::PythonFeatureUnsupported, 2, 5},
    Refusal{"DefOfABuiltinName", "def print(n):\n    return n\n", K::PythonFeatureUnsupported, 1, 5},
    Refusal{"LocalCalled", "def g():\n    return 1\ndef f():\n    g = 2\n    return g()\n", K::PythonNotARoutine, 4, 5},
    Refusal{"LocalCalledDefinedBelow", "def f():\n    g = 2\n    return g()\ndef g():\n    return 1\n", K::PythonNotARoutine, 3, 12},
    Refusal{"DefInALoop", "for i in range(2):\n    def g():\n        pass\n", K::PythonFeatureUnsupported, 2, 5},
    Refusal{"DefaultArgument", "def f(n=1):\n    return n\n", K::DefaultArgumentUnsupported, 1, 8},
    Refusal{"StarArguments", "def f(*a):\n    return 1\n", K::PythonFeatureUnsupported, 1, 7},
    Refusal{"KeywordArgumentAtTheCall", "def f(n):\n    return n\nprint(f(n=2))\n", K::PythonFeatureUnsupported, 3, 9},
    Refusal{"Lambda", "f = lambda x: x\n", K::PythonFeatureUnsupported, 1, 5},
    Refusal{"ListMadeInAFunction", "def f():\n    B = [0] * 3\n    return B\n", K::PythonFeatureUnsupported, 2, 5},
    Refusal{"ListReturned", "def f(a):\n    a[0] = 1\n    return a\n", K::PythonFeatureUnsupported, 3, 12},
    Refusal{"ReturnOutsideAFunction", "x = 1\nreturn x\n", K::PythonFeatureUnsupported, 2, 1},
    Refusal{"CalledBeforeItsDef", "print(g(2))\ndef g(n):\n    return n\n", K::PythonCalledBeforeDef, 1, 7},
    Refusal{"CallsOneDefinedBelowTheCall", "def f(n):\n    return g(n)\nprint(f(1))\ndef g(n):\n    return n\n", K::PythonCalledBeforeDef, 3, 7},
    Refusal{"NeverDefined", "def f(n):\n    return g(n)\n", K::PythonRoutineUndefined, 2, 12},
    Refusal{"TooManyArguments", "def f(n):\n    return n\nx = f(1, 2)\n", K::ArgumentCountWrong, 3, 5},
    Refusal{"NumberForAList", "def f(a):\n    return a[0]\nx = f(3)\n", K::PythonListArgumentExpected, 3, 7},
    Refusal{"ValueOfAProcedure", "def p(n):\n    print(n)\nx = p(1) + 1\n", K::PythonNoResult, 3, 5},
    Refusal{"ListsOfTwoLengths", "def s(a):\n    return len(a)\nA = [1]\nB = [1, 2]\nprint(s(A), s(B))\n", K::PythonListLengthsDiffer, 5, 15},
    Refusal{"GlobalAfterUse", "s = 0\ndef f():\n    print(s)\n    global s\n    s = 1\n", K::PythonGlobalAfterUse, 4, 12},
    Refusal{"ResultOfTwoTypes", "def f(n):\n    if n:\n        return True\n    return 5\n", K::PythonResultTypeChanged, 4, 12},
    Refusal{"FunctionWithoutBrackets", "def f():\n    return 1\nx = f + 1\n", K::PythonNameIsRoutine, 3, 5},
    Refusal{"DefinedTwice", "def f():\n    return 1\ndef f():\n    return 2\n", K::PythonRoutineRedefined, 3, 5},
    Refusal{"AugmentedElementWithACall", "A = [1, 2]\ni = 0\ndef f():\n    global i\n    i = 1\n    return 5\nA[i] += f()\n", K::PythonFeatureUnsupported, 7, 9},
    Refusal{"ChainedComparisonWithACall", "def f(n):\n    return n\nb = 1 < f(2) < 3\n", K::PythonFeatureUnsupported, 3, 14},
    Refusal{"ForOverAListAsANumber", "A = [1]\nx = 0\nfor x in A:\n    x = x > 0\n", K::TypeOfVariableChanged, 4, 5}));
// clang-format on

// What a list of lists may not be: ragged, its rows one list n times, a row taken whole, one
// index too many or too few.
// clang-format off
INSTANTIATE_TEST_SUITE_P(GridTexts, RefusedAtItsPlace, ::testing::Values(
    Refusal{"RaggedRows", "A = [[1, 2], [3]]\n", K::RowsDiffer, 1, 14},
    Refusal{"SharedRows", "A = [[0] * 3] * 2\n", K::PythonFeatureUnsupported, 1, 15},
    Refusal{"RowValueNamesTheComprehension", "A = [[i] * 3 for i in range(2)]\n", K::PythonFeatureUnsupported, 1, 7},
    Refusal{"ForOverTheRows", "A = [[1, 2], [3, 4]]\nfor row in A:\n    print(1)\n", K::GridRowUnsupported, 2, 12},
    Refusal{"RowAlone", "A = [[1, 2], [3, 4]]\nx = A[0]\n", K::ColumnIndexMissing, 2, 5},
    Refusal{"SecondIndexOnAList", "A = [1, 2]\nx = A[0][1]\n", K::SecondIndexOnArray, 2, 9}));
// clang-format on

// for x in A: each step of the header reads the element it comes to and writes the variable;
// the step past the last element reads nothing and leaves the variable as it was.
TEST(StepRules, OfTheLoopOverAList) {
    const program::Program program = python::parseProgram(
        "A = [5, 7]\n"
        "for x in A:\n"
        "    A[1] = x + 1\n"
        "print(x)\n");
    TracedRun run(program, 4);
    run.run.start();
    run.run.next();  // the header's first pass
    EXPECT_EQ(run.display.currentLine(), 2);
    EXPECT_EQ(run.display.cell("A[0]").state, CellState::Read);
    EXPECT_EQ(run.display.cell("x").state, CellState::Written);
    EXPECT_EQ(run.display.cell("x").caption, "5");
    // The body stores x + 1 = 5 + 1 = 6 over the 7 that the list was made with, ahead of the
    // loop's coming to that element.
    run.run.next();  // A[1] = x + 1
    run.run.next();  // the second pass takes A[1] as the body left it
    EXPECT_EQ(run.display.cell("A[1]").state, CellState::Read);
    // The 6 shows that the loop reads the list as it stands at each pass. Had it gone over a copy
    // taken at the start, the caption would be 7.
    EXPECT_EQ(run.display.cell("x").caption, "6");
    run.run.next();  // A[1] = x + 1
    // The body has just written A[1] again, now 6 + 1 = 7. The list has two elements, so this
    // third pass of the header finds none to take.
    run.run.next();  // past the last element
    EXPECT_EQ(run.display.currentLine(), 2);
    EXPECT_EQ(run.display.cell("A[1]").state, CellState::Idle);
    EXPECT_EQ(run.display.cell("x").state, CellState::Idle);
    run.run.next();
    EXPECT_EQ(run.display.currentLine(), 4);
}

// A recursion that does not end, run by python3 as a pupil runs it, with nothing of the
// test's between the program and CPython's limit: a hook installed at start-up writes the
// exception that ended it and the global d, which each call sets to its depth.
struct Unbounded {
    const char *name;
    // The source must give d a value at the top level and set it in f before calling on, since the
    // hook reads d from the main module after the exception. As n starts at 1 and grows by 1, d
    // ends as the number of calls of f that got as far as setting it; calls of another function,
    // as in the mutual case, are not counted.
    const char *source;
};

void PrintTo(const Unbounded &u, std::ostream *os) {
    *os << u.name;
}

class RecursionLimit : public ::testing::TestWithParam<Unbounded> {};

// CPython runs first and yields the depth, then the tracer is held to it. No depth is written in
// the test, so it follows the limit of the interpreter that is installed.
TEST_P(RecursionLimit, StopsTheRunAtTheCallWhereCpythonRaisesRecursionError) {
    const std::string folder = workFolder() + "/recursion";
    std::filesystem::create_directories(folder);
    // Python imports a module of this name at start-up when it finds one on its path. The hook is
    // called once the exception has left the program, so the deep calls are gone and it has room
    // to open a file. It writes two words, the class and d, and takes the place of the usual
    // traceback. The stream is a temporary, so the file is closed by the end of the statement,
    // before the command below runs.
    std::ofstream(folder + "/sitecustomize.py") << "import sys\n"
                                                   "def hook(kind, value, trace):\n"
                                                   "    with open('ending', 'w') as ending:\n"
                                                   "        main = sys.modules['__main__']\n"
                                                   "        ending.write('%s %d' % (kind.__name__, "
                                                   "main.d))\n"
                                                   "sys.excepthook = hook\n";
    std::ofstream(folder + "/program.py") << GetParam().source;
    // The cd makes the relative names ending, out and program.py fall in this folder, and
    // PYTHONPATH=. lets Python find sitecustomize.py there. The old ending is removed first,
    // because the cases share the folder: a run that wrote none would otherwise be judged by the
    // one before it. PYTHON3 is a macro that joins the string literals on both sides of it.
    const std::string command = "cd '" + folder +
                                "' && rm -f ending && PYTHONPATH=. " PYTHON3
                                " program.py >out 2>/dev/null";
    // An exception that nothing catches makes python3 exit with a status other than zero. Zero
    // would mean that the recursion came to an end. A command that failed for another reason
    // passes here, but is caught by the check of the exception's name below.
    EXPECT_NE(std::system(command.c_str()), 0);
    std::istringstream ending(readFile(folder + "/ending"));
    std::string exception;
    long long depth = 0;
    ending >> exception >> depth;
    // An assertion that leaves the test, as depth means nothing unless the run ended this way.
    // With an empty file, exception stays empty and the test stops here too.
    ASSERT_EQ(exception, "RecursionError");

    const TracedOutcome traced = traceToEnd(python::parseProgram(GetParam().source));
    // Must stop the test when there is no fault, since the next line reads through traced.failure.
    ASSERT_TRUE(traced.failure);
    EXPECT_EQ(traced.failure->kind, FaultKind::PythonRecursionLimit);
    // Equal depths mean that both stopped at the same call: the call that is refused does not run
    // its body, so d keeps the number of the one before. One frame counted too many or too few by
    // the tracer shows here as a difference.
    EXPECT_EQ(traced.values.at("d"), depth);
    // What the program printed before the limit must agree as well, which in PrintingAtEveryCall
    // covers a number for each depth reached.
    EXPECT_EQ(traced.screen, screenFor(readFile(folder + "/out")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Unending, RecursionLimit, ::testing::Values(
    Unbounded{"FromTheTopLevel", "d = 0\ndef f(n):\n    global d\n    d = n\n    f(n + 1)\nf(1)\n"},
    Unbounded{"FromInsideAnotherCall", "d = 0\ndef f(n):\n    global d\n    d = n\n    return f(n + 1) + 1\ndef g():\n    x = f(1)\ng()\n"},
    Unbounded{"MutualFromAnExpression", "d = 0\ndef f(n):\n    global d\n    d = n\n    return 1 + g(n + 1)\ndef g(n):\n    return f(n)\nprint(f(1) * 2)\n"},
    Unbounded{"PrintingAtEveryCall", "d = 0\ndef f(n):\n    global d\n    d = n\n    print(n)\n    f(n + 1)\nf(1)\n"}));
// clang-format on

// Every bundled task in Python, and the built-in one: as CPython runs it, and with the same
// arrays at the end and the same numbers on the screen as its Pascal version, its answer
// options those of the Pascal one.
TEST(BundledTasks, InPythonAgreeWithCpythonAndWithPascal) {
    // files, tasks, programs, inputs and results go by the same index throughout this test. The
    // order in which the folder is read is not fixed, so nothing below may rely on it.
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(TASKS_DIR))
        if (entry.path().extension() == ".py")
            files.push_back(entry.path());
    // Guards against passing with nothing checked: with a wrong folder or missing files the loops
    // below would have no work.
    ASSERT_GE(files.size(), 12u);
    std::vector<Task> tasks;
    std::vector<std::string> programs;
    for (const auto &file : files) {
        const std::string text = readFile(file);
        tasks.push_back(readTask(text, program::Language::Python));
        // Cuts off what stands above the program in the task's file, as CPython is to run the
        // program alone. The newline in the search makes the match begin at the start of a line,
        // and + 1 steps over it: with "head\nx = 1\n" and a first line "x = 1", find gives 4 and
        // the program starts at 5. If there is no match, npos + 1 wraps to 0 and the whole text is
        // taken, which suits a file that opens with its program.
        programs.push_back(text.substr(text.find("\n" + tasks.back().lines.front()) + 1));
    }
    std::vector<std::string> inputs;
    for (const Task &task : tasks) inputs.push_back(task.input);
    // One call for the lot, so python3 starts once. The inputs are matched to the programs by
    // position, so a task without input must still have its empty entry.
    const std::vector<PythonResult> results = runWithPython(programs, workFolder(), inputs);
    for (std::size_t n = 0; n < files.size(); ++n) {
        const std::string name = files[n].filename().string();
        SCOPED_TRACE(name);
        expectAgreement(name, programs[n], results[n], inputs[n]);
        const Task &python = tasks[n];
        // A copy, because replace_extension changes the path it is called on, and files[n] is to
        // keep its .py name. For a file "sum.py" the Pascal version is read from "sum.pas" beside
        // it.
        std::filesystem::path pascalFile = files[n];
        // The Pascal version of the built-in task comes from builtin::task() and not from a file.
        const Task pascal = files[n].stem() == "built-in"
                                ? builtin::task()
                                : readTask(readFile(pascalFile.replace_extension(".pas")));
        // Both versions get the input of their own file, so the comparisons below also depend on
        // the two files giving inputs that lead to the same results.
        TracedRun pythonRun(python.program, int(python.lines.size()), python.input);
        TracedRun pascalRun(pascal.program, int(pascal.lines.size()), pascal.input);
        pythonRun.runToEnd();
        pascalRun.runToEnd();
        // Arrays are compared between the languages, while plain variables are not: the two
        // versions may use different helpers or leave a loop's counter at another value.
        EXPECT_EQ(pythonRun.arrays(), pascalRun.arrays());
        // Numbers alone are taken from the screens, so a difference in the spacing or wording
        // around them does not count.
        EXPECT_EQ(numbersOn(pythonRun.display.screen), numbersOn(pascalRun.display.screen));
        EXPECT_EQ(python.answerOptions, pascal.answerOptions);
        EXPECT_FALSE(python.hintBlock.empty());
    }
}

// Random programs of the subset, each traced and run by CPython: the same output, values and
// faults. PYTHON_RANDOM_SEED and PYTHON_RANDOM_PROGRAMS set the first seed and how many.
TEST(RandomPrograms, AgreeWithCpython) {
    const char *seedText = std::getenv("PYTHON_RANDOM_SEED");
    const char *countText = std::getenv("PYTHON_RANDOM_PROGRAMS");
    // Without the variable the seed is drawn anew, so that each run tries other programs. A text
    // that is no number is read as seed 0.
    const std::uint32_t first =
        seedText ? std::uint32_t(std::strtoul(seedText, nullptr, 10)) : std::random_device()();
    // A quarter of them end before their first call, or make none: 450 make more than 300
    // programs that run functions.
    const int count = countText ? std::atoi(countText) : 450;
    // Printed and flushed before any program is made, so the seeds are known even if the run
    // crashes. With a first seed of 100 and 450 programs the line says 100 to 549. To repeat a
    // single program, set PYTHON_RANDOM_SEED to the seed in its label and PYTHON_RANDOM_PROGRAMS
    // to 1.
    std::cout << "random programs: seeds " << first << " to " << first + std::uint32_t(count) - 1
              << std::endl;
    std::vector<std::string> sources;
    std::vector<std::string> inputs;
    for (int n = 0; n < count; ++n) {
        sources.push_back(randomPythonProgram(first + std::uint32_t(n)));
        // Made from the same seed as the program, so that one number brings back both.
        inputs.push_back(randomPythonInput(first + std::uint32_t(n)));
    }
    const std::vector<PythonResult> results = runWithPython(sources, workFolder(), inputs);
    std::map<std::string, int> endings;
    // Stops after the first program that disagrees, so the report shows one program and not a
    // flood of them. The endings are then counted up to that program, and their sum falls short of
    // count.
    for (int n = 0; n < count && !HasFailure(); ++n) {
        const PythonResult &python = results[std::size_t(n)];
        expectAgreement("seed " + std::to_string(first + std::uint32_t(n)), sources[std::size_t(n)],
                        python, inputs[std::size_t(n)]);
        // The big value is asked about first, so a program that held one is counted there even if
        // it later raised an exception. Each program falls under a single ending.
        ++endings[python.pastSixtyFourBits   ? "past 64 bits"
                  : python.exception.empty() ? "no exception"
                                             : python.exception];
    }
    std::cout << count << " programs:";
    // The tally shows what the comparison has really exercised: if nearly all the programs ended
    // in one exception, the statements after it were hardly tested.
    for (const auto &[ending, programs] : endings) std::cout << " " << ending << " " << programs;
    std::cout << std::endl;
}

// Reading the input, held to CPython given the same input: one number a line, a line split
// into numbers, elements, a prompt, and the faults of reading.
struct ReadCase {
    const char *name;
    const char *source;
    // The whole standard input, with its line ends. Where a line breaks matters: int(input())
    // takes one line, and "1 2\n" for a single number is a fault, not two reads.
    const char *input;
};

void PrintTo(const ReadCase &c, std::ostream *os) {
    *os << c.name;
}

class ReadsAsCpythonReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsAsCpythonReads, OnOutputValuesAndFaults) {
    const ReadCase &c = GetParam();
    // The input is handed over twice, as a list of one for CPython and as a string for the tracer,
    // and the two must be the same text. In the case InputRunsOut, a takes the 7 and is printed,
    // and the second input() writes its prompt "b? " before finding no line. The traced screen
    // must therefore hold the prompt as well as the 7, and the fault must be the one named
    // EOFError.
    expectAgreement(c.name, c.source, runWithPython({c.source}, workFolder(), {c.input}).front(),
                    c.input);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Input, ReadsAsCpythonReads, ::testing::Values(
    ReadCase{"NamesReadInAFunctionAreItsOwn", "A = [0] * 2\nb = 1\nc = 2\ndef g(n):\n    if n > 0:\n        A[0], c = map(int, input().split())\n        return c\n    print(b)\n    b, u = map(int, input().split())\n    return b\nprint(g(1), c)\nprint(g(0))\n", "5 6\n7 8\n"},
    ReadCase{"PairOnALine", "s, t = map(int, input().split())\nif s > 10 and not t < 5:\n    print('YES')\nelse:\n    print('NO')\nprint(s + t)\n", "11   7\n"},
    ReadCase{"OneNumberALine", "n = int(input())\nA = [0] * 5\nfor i in range(n):\n    A[i] = int(input())\nfor i in range(n - 1, -1, -1):\n    print(A[i], end=' ')\n", "3\n 10 \n-20\n+30\n"},
    ReadCase{"UnderscoresAndZeros", "a = int(input())\nb = int(input())\nprint(a + b)\n", "1_000\n007\n"},
    ReadCase{"ThreeOnALineIntoElements", "A = [0] * 3\nA[0], A[2], k = map(int, input().split())\nprint(A[0], A[1], A[2], k)\n", "4 5 6\n"},
    ReadCase{"PromptIsPrinted", "n = int(input('n = '))\nprint(n * 2)\n", "21\n"},
    ReadCase{"AWordIsNoNumber", "a = int(input())\nprint(a)\nb = int(input())\nprint(b)\n", "5\nfive\n"},
    ReadCase{"TwoNumbersForOne", "a = int(input())\n", "1 2\n"},
    ReadCase{"TooFewOnTheLine", "print('start')\na, b = map(int, input().split())\n", "1\n"},
    ReadCase{"TooManyOnTheLine", "a, b = map(int, input().split())\n", "1 2 3\n"},
    ReadCase{"InputRunsOut", "a = int(input())\nprint(a)\nb = int(input('b? '))\nprint(b)\n", "7\n"},
    ReadCase{"EmptyLineIsNoNumber", "a = int(input())\n", "\n5\n"}));
// clang-format on

// The uses of input() the tracer does not follow, refused where they stand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(InputForms, RefusedAtItsPlace, ::testing::Values(
    Refusal{"InputInASum", "n = int(input()) + 1\n", K::PythonFeatureUnsupported, 1, 5},
    Refusal{"InputPrinted", "print(input())\n", K::PythonFeatureUnsupported, 1, 7},
    Refusal{"InputAsAString", "s = input()\n", K::PythonFeatureUnsupported, 1, 5},
    Refusal{"ListOfTheLine", "A = list(map(int, input().split()))\n", K::PythonFeatureUnsupported, 1, 5},
    Refusal{"MapIntoOneName", "a = map(int, input().split())\n", K::PythonFeatureUnsupported, 1, 5},
    Refusal{"IntOfInputIntoTwo", "a, b = int(input())\n", K::PythonFeatureUnsupported, 1, 8},
    Refusal{"SplitBySomething", "a, b = map(int, input().split(','))\n", K::PythonFeatureUnsupported, 1, 31}));
// clang-format on

}  // namespace
