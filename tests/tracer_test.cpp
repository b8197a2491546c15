#include "trace/tracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fault_printing.h"
#include "oracle/step_machine.h"
#include "pascal/pascal_parser.h"
#include "program/program.h"
#include "python/python_parser.h"
#include "recording_display.h"
#include "recording_observer.h"
#include "run/program_memory.h"
#include "run/run_control.h"
#include "tasks/built_in_task.h"
#include "tasks/task_file.h"
#include "traced_run.h"

using namespace engine;
using namespace oracle;
using engine::trace::Tracer;

namespace {

struct Parsed {
    explicit Parsed(const std::string &source) : program(pascal::parseProgram(source)) {}
    program::Program program;
};

// A program's text, parsed and traced; the program is made before the run that refers to it.
struct TracedSource : Parsed, TracedRun {
    explicit TracedSource(const std::string &source, int lines = 30)
        : Parsed(source), TracedRun(Parsed::program, lines) {}
};

}  // namespace

// The built-in task is read from its lines as any task is, and its cells are placed by hand.
// A run that prints without end stops at the write that would pass the limit; what it printed
// before stays on the screen, to the limit's last character.
TEST(Output, StopsAtTheLimit) {
    const Task task =
        readTask("var i: integer;\nbegin\n  i := 0;\n  while i < 1 do\n    write('xxxxxxx')\nend.");
    TracedRun traced(task.program, int(task.lines.size()));
    traced.runToEnd();
    ASSERT_TRUE(traced.record.failure());
    EXPECT_EQ(traced.record.failure()->kind, FaultKind::OutputLimit);
    ASSERT_EQ(traced.display.screen.size(), 2U);
    EXPECT_EQ(traced.display.screen.front(), std::string(Tracer::OutputLimit / 7 * 7, 'x'));
}

TEST(BuiltInTask, IsItsLinesReadAsAnyTask) {
    const Task task = builtin::task();
    EXPECT_EQ(task.lines,
              std::vector<std::string>(builtin::ProgramLines.begin(), builtin::ProgramLines.end()));
    EXPECT_TRUE(memoryOf(task.program) == builtin::memoryLayout());
    EXPECT_EQ(task.statement, builtin::Statement);
    EXPECT_EQ(task.placement, CellPlacement::BuiltInLayout);
    for (int line = 1; line <= 17; ++line)
        EXPECT_EQ(task.hintBlock.contains(line), builtin::HintBlock.contains(line)) << line;
}

// The built-in task, traced as the window runs it, shows what its step table shows after
// every step.
TEST(Tracer, TracesTheBuiltInProgramAsItsStepTable) {
    const Task task = builtin::task();
    TracedRun traced(task.program, int(task.lines.size()));
    RecordingDisplay tableDisplay;
    StepMachine machine{tableDisplay};
    RecordingObserver tableObserver;
    RunControl table{machine, tableDisplay, tableObserver};
    traced.display.MarkBlock(builtin::HintBlock);
    tableDisplay.MarkBlock(builtin::HintBlock);

    traced.run.start();
    table.start();
    int steps = 1;
    for (; table.mode() != RunMode::Idle && steps < 200; ++steps) {
        ASSERT_TRUE(traced.display.sameView(tableDisplay)) << "after step " << steps;
        ASSERT_EQ(traced.run.stepsTaken(), table.stepsTaken());
        traced.run.next();
        table.next();
    }
    EXPECT_EQ(steps, 94);
    EXPECT_EQ(traced.run.mode(), RunMode::Idle);
    EXPECT_TRUE(traced.display.sameView(tableDisplay));
    EXPECT_EQ(traced.display.screen.back(), "Программа закончена...");
    EXPECT_EQ(traced.value("a[0]"), 10);
    EXPECT_EQ(traced.value("k"), 10);
}

struct ParseFault {
    const char *name;
    const char *source;
    Fault fault;
};

void PrintTo(const ParseFault &f, std::ostream *os) {
    *os << f.name;
}

class ParseFaults : public ::testing::TestWithParam<ParseFault> {};

TEST_P(ParseFaults, AreReportedAtTheirPlace) {
    const ParseFault &f = GetParam();
    try {
        pascal::parseProgram(f.source);
        FAIL() << "parsed";
    } catch (const SourceError &error) {
        EXPECT_EQ(error.fault, f.fault);
    }
}

using K = FaultKind;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ParseFaults, ::testing::Values(
    ParseFault{"UnknownName", "var i: integer;\nbegin\n  j := 1\nend.", {K::UnknownName, {3, 3}, {"j"}}},
    ParseFault{"MissingSemicolon", "var i: integer;\nbegin\n  i := 1\n  i := 2\nend.", {K::ExpectedWordOrSemicolon, {4, 3}, {"end", "i"}}},
    ParseFault{"TypeTheSubsetLacks", "var x: real;\nbegin\nend.", {K::FeatureUnsupported, {1, 8}, {"real"}}},
    ParseFault{"UnknownType", "var x: bool;\nbegin\nend.", {K::UnsupportedType, {1, 8}, {"bool"}}},
    ParseFault{"EqualsForAssignment", "var i: integer;\nbegin i = 1 end.", {K::EqualsForAssignment, {2, 9}, {}}},
    ParseFault{"RealDivision", "var i: integer;\nbegin i := 4 / 2 end.", {K::RealDivision, {2, 14}, {}}},
    ParseFault{"ConditionAsNumber", "var i: integer;\nbegin i := 1 < 2 end.", {K::IntegerExpected, {2, 12}, {}}},
    ParseFault{"NumberAsCondition", "var i: integer;\nbegin if i then i := 1 end.", {K::ConditionExpected, {2, 10}, {}}},
    ParseFault{"ArrayWithoutIndex", "var a: array[1..3] of integer;\nbegin a := 1 end.", {K::IndexMissing, {2, 7}, {"a"}}},
    ParseFault{"IndexOnAScalar", "var i: integer;\nbegin i[1] := 1 end.", {K::NotAnArray, {2, 8}, {"i"}}},
    ParseFault{"UnclosedComment", "begin { never closed\nend.", {K::UnclosedComment, {1, 7}, {}}},
    ParseFault{"UnclosedString", "begin write('abc);\nend.", {K::UnclosedString, {1, 13}, {}}},
    ParseFault{"StrayCharacter", "begin\n  ?\nend.", {K::UnknownCharacter, {2, 3}, {"?"}}},
    ParseFault{"CyrillicLetter", "var i: integer;\nbegin i := 1; ж := 2 end.", {K::UnknownCharacter, {2, 15}, {"ж"}}},
    ParseFault{"BoundsReversed", "var a: array[5..1] of integer;\nbegin end.", {K::BoundsReversed, {1, 14}, {}}},
    ParseFault{"DeclaredTwice", "var i, i: integer;\nbegin end.", {K::AlreadyDeclared, {1, 8}, {"i"}}},
    ParseFault{"AssignToConstant", "const n = 3;\nbegin n := 4 end.", {K::AssignToConstant, {2, 7}, {"n"}}},
    ParseFault{"NoFinalDot", "begin end", {K::ExpectedSymbol, {1, 10}, {".", ""}, Found::EndOfText}},
    ParseFault{"StringWhereANameIsDue", "var 'x': integer;\nbegin end.", {K::ExpectedVariableName, {1, 5}, {"x"}, Found::String}},
    ParseFault{"OperatorOnConditions", "var i: integer;\nbegin i := (1 < 2) + 1 end.", {K::OperatorWantsNumbers, {2, 20}, {"+"}}},
    // A name is spelled as its declaration spells it, whatever case the use has; an undeclared
    // one as it is written.
    ParseFault{"DeclaredTwiceInAnotherCase", "var A: integer; a: integer;\nbegin end.", {K::AlreadyDeclared, {1, 17}, {"A"}}},
    ParseFault{"ConstantInAnotherCase", "const N = 3;\nbegin n := 4 end.", {K::AssignToConstant, {2, 7}, {"N"}}},
    ParseFault{"IndexOnAScalarInAnotherCase", "var I: integer;\nbegin i[1] := 1 end.", {K::NotAnArray, {2, 8}, {"I"}}},
    ParseFault{"ArrayWithoutIndexInAnotherCase", "var A: array[1..3] of integer;\nbegin a := 1 end.", {K::IndexMissing, {2, 7}, {"A"}}},
    ParseFault{"NameWhereASymbolIsDue", "var K: integer;\nbegin K := 1 k end.", {K::ExpectedWordOrSemicolon, {2, 14}, {"end", "K"}}},
    ParseFault{"UnknownNameAsWritten", "var i: integer;\nbegin\n  J := 1\nend.", {K::UnknownName, {3, 3}, {"J"}}},
    // Free Pascal: "Illegal assignment to for-loop variable", and its overflow in a constant.
    ParseFault{"LoopVariableAssigned", "var i: integer;\nbegin\n  for i := 1 to 3 do\n    i := i + 1\nend.", {K::LoopVariableAssigned, {4, 5}, {"i"}}},
    ParseFault{"LoopVariableIncremented", "var i: integer;\nbegin\n  for i := 1 to 3 do inc(i)\nend.", {K::LoopVariableAssigned, {3, 26}, {"i"}}},
    ParseFault{"LoopOverTheOuterLoopsVariable", "var I: integer;\nbegin\n  for I := 1 to 3 do\n    for i := 1 to 2 do\n      write(I)\nend.", {K::LoopVariableReused, {4, 9}, {"I"}}},
    ParseFault{"ConstantOverflow", "const c = 2147483647 * 2147483647 * 2147483647;\nbegin\nend.", {K::ConstantOverflow, {1, 35}, {}}},
    ParseFault{"ConstantPastLongint", "const c = 2147483647 + 1;\nbegin\nend.", {K::ConstantOutOfRange, {1, 11}, {"longint", "-2147483648", "2147483647"}}},
    ParseFault{"BoundPastInteger", "var a: array[1..40000] of integer;\nbegin\nend.", {K::ConstantOutOfRange, {1, 14}, {"integer", "-32768", "32767"}}},
    ParseFault{"UnitOtherThanCrt", "uses crt, Graph;\nbegin\nend.", {K::UnitUnsupported, {1, 11}, {"Graph"}}},
    ParseFault{"ClearScreenWithoutCrt", "begin\n  clrscr\nend.", {K::ClearScreenWithoutCrt, {2, 3}, {}}},
    // What calls leave outside is named where it stands.
    ParseFault{"NestedRoutine", "procedure p;\n  procedure q;\n  begin\n  end;\nbegin\nend;\nbegin\nend.", {K::NestedRoutine, {2, 3}, {}}},
    ParseFault{"DefaultArgument", "procedure p(n: integer = 3);\nbegin\nend;\nbegin\nend.", {K::DefaultArgumentUnsupported, {1, 24}, {}}},
    ParseFault{"ArrayParameterWithoutType", "procedure p(a: array of integer);\nbegin\nend;\nbegin\nend.", {K::ArrayParameterNeedsType, {1, 16}, {}}},
    ParseFault{"ConstParameter", "procedure p(const n: integer);\nbegin\nend;\nbegin\nend.", {K::ParameterKindUnsupported, {1, 13}, {"const"}}},
    ParseFault{"TooFewArguments", "procedure p(a, b: integer);\nbegin\nend;\nbegin\n  p(1)\nend.", {K::ArgumentCountWrong, {5, 6}, {"p", "2"}}},
    ParseFault{"TooManyArguments", "function f(a: integer): integer;\nbegin\n  f := a\nend;\nvar k: integer;\nbegin\n  k := f(1, 2)\nend.", {K::ArgumentCountWrong, {7, 13}, {"f", "1"}}},
    ParseFault{"ProcedureInExpression", "var k: integer;\nprocedure p;\nbegin\nend;\nbegin\n  k := p + 1\nend.", {K::ProcedureInExpression, {6, 8}, {"p"}}},
    ParseFault{"ForwardNeverDefined", "procedure p; forward;\nbegin\n  p\nend.", {K::RoutineNotDefined, {1, 11}, {"p"}}},
    ParseFault{"NumberForAVarParameter", "procedure p(var n: integer);\nbegin\nend;\nbegin\n  p(3)\nend.", {K::ArgumentNotAVariable, {5, 5}, {"n"}}},
    ParseFault{"LongintForAnIntegerVarParameter", "var l: longint;\nprocedure p(var n: integer);\nbegin\nend;\nbegin\n  p(l)\nend.", {K::ArgumentTypeDiffers, {6, 5}, {"n"}}},
    ParseFault{"ExitWithAValue", "function f: integer;\nbegin\n  exit(1)\nend;\nbegin\nend.", {K::ExitValueUnsupported, {3, 7}, {}}},
    ParseFault{"TypeOtherThanArray", "type t = integer;\nbegin\nend.", {K::TypeNotArray, {1, 10}, {}}},
    ParseFault{"ThreeDimensionalArray", "var m: array[1..3, 1..3, 1..2] of integer;\nbegin\nend.", {K::MatrixUnsupported, {1, 24}, {}}},
    ParseFault{"StringType", "var s: string;\nbegin\nend.", {K::FeatureUnsupported, {1, 8}, {"string"}}},
    ParseFault{"ReadlnInAnExpression", "var i: integer;\nbegin\n  i := readln(i)\nend.", {K::FeatureUnsupported, {3, 8}, {"readln"}}},
    ParseFault{"ReadOfATruthValue", "var f: boolean;\nbegin\n  read(f)\nend.", {K::IntegerExpected, {3, 8}, {}}},
    ParseFault{"ReadOfAWholeArray", "var a: array[1..3] of integer;\nbegin\n  readln(a)\nend.", {K::IndexMissing, {3, 10}, {"a"}}},
    ParseFault{"RandomInAnExpression", "var i: integer;\nbegin\n  i := random(10)\nend.", {K::FeatureUnsupported, {3, 8}, {"random"}}},
    ParseFault{"XorWhereASemicolonIsDue", "var i: integer;\nbegin\n  i := 3 xor 1\nend.", {K::FeatureUnsupported, {3, 10}, {"xor"}}},
    ParseFault{"StandardNameDeclaredIsTheProgramsOwn", "var low, high: integer;\nbegin\n  low := 1;\n  high := low + 1;\n  write(ord)\nend.", {K::FeatureUnsupported, {5, 9}, {"ord"}}},
    ParseFault{"BreakOutsideALoop", "begin\n  break\nend.", {K::JumpOutsideLoop, {2, 3}, {"break"}}},
    ParseFault{"CaseLabelTwice", "var i: integer;\nbegin\n  i := 1;\n  case i of 1..3: i := 0; 2: i := 1 end\nend.", {K::CaseLabelRepeated, {4, 27}, {}}},
    ParseFault{"CaseRangeReversed", "var i: integer;\nbegin\n  i := 1;\n  case i of 3..1: i := 0 end\nend.", {K::CaseRangeReversed, {4, 13}, {}}},
    ParseFault{"ArraysOfOtherBounds", "var a: array[1..3] of integer; b: array[0..2] of integer;\nbegin\n  a := b\nend.", {K::ArraysDiffer, {3, 8}, {"a", "b"}}},
    ParseFault{"ConditionIntoAnInteger", "var i: integer; b: boolean;\nbegin\n  b := true;\n  i := b\nend.", {K::IntegerExpected, {4, 8}, {}}},
    ParseFault{"NumberIntoABoolean", "var b: boolean;\nbegin\n  b := 1\nend.", {K::ConditionExpected, {3, 8}, {}}},
    ParseFault{"LoopOverABoolean", "var b: boolean;\nbegin\n  for b := false to true do\nend.", {K::LoopVariableNotSimple, {3, 7}, {}}}));
// clang-format on

struct RunFault {
    const char *name;
    const char *source;
    Fault fault;
};

void PrintTo(const RunFault &f, std::ostream *os) {
    *os << f.name;
}

class RunFaults : public ::testing::TestWithParam<RunFault> {};

// A fault ends the run: the failing line stays highlighted and the screen says what happened.
TEST_P(RunFaults, EndTheRunAtTheirLine) {
    const RunFault &f = GetParam();
    TracedSource traced(f.source);
    traced.runToEnd();
    EXPECT_EQ(traced.run.mode(), RunMode::Idle);
    EXPECT_EQ(traced.observer.buttons, ButtonStates{});
    ASSERT_TRUE(traced.record.failure());
    EXPECT_EQ(*traced.record.failure(), f.fault);
    EXPECT_EQ(traced.display.currentLine(), f.fault.place.line);
    ASSERT_FALSE(traced.display.screen.empty());
    EXPECT_EQ(traced.display.screen.back(), describeFailedRun(f.fault));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, RunFaults, ::testing::Values(
    RunFault{"IndexOutOfRange", "var i: integer; a: array[0..3] of integer;\nbegin\n  for i := 0 to 4 do\n    a[i] := i\nend.", {K::IndexOutOfRange, {4, 5}, {"4", "a", "0", "3"}}},
    RunFault{"DivisionByZero", "var i, z: integer;\nbegin\n  z := 0;\n  i := 5 div z\nend.", {K::DivisionByZero, {4, 10}, {}}},
    RunFault{"ModByZero", "var i, z: integer;\nbegin\n  z := 0;\n  i := 5 mod z\nend.", {K::DivisionByZero, {4, 10}, {}}},
    RunFault{"NeverAssigned", "var i, k: integer;\nbegin\n  k := i + 1\nend.", {K::Unassigned, {3, 8}, {"i"}}},
    RunFault{"ElementNeverAssigned", "var a: array[1..3] of integer;\nbegin\n  write(a[2])\nend.", {K::ElementUnassigned, {3, 9}, {"a", "2"}}},
    RunFault{"EndlessOutput", "var i: integer;\nbegin\n  i := 0;\n  while i < 1 do\n    write('xxxxxxxxxx')\nend.", {K::OutputLimit, {5, 5}, {std::to_string(Tracer::OutputLimit)}}},
    RunFault{"EndlessLoop", "var i: integer;\nbegin\n  i := 0;\n  while i < 1 do\n    i := 0\nend.", {K::StepLimit, {5, 5}, {std::to_string(Tracer::StepLimit)}}},
    RunFault{"EndlessRecursion", "procedure p(n: integer);\nbegin\n  p(n + 1)\nend;\nbegin\n  p(1)\nend.", {K::CallsTooDeep, {3, 3}, {std::to_string(Tracer::CallDepthLimit)}}},
    RunFault{"ResultNeverAssigned", "var k: integer;\nfunction f(n: integer): integer;\nbegin\n  if n > 5 then f := n\nend;\nbegin\n  k := f(9);\n  k := f(2)\nend.", {K::ResultUnassigned, {8, 8}, {"f"}}},
    RunFault{"IndexOutOfRangeInACall", "var a: array[1..3] of integer;\nprocedure put(k: integer);\nbegin\n  a[k] := k\nend;\nbegin\n  put(3);\n  put(4)\nend.", {K::IndexOutOfRange, {4, 3}, {"4", "a", "1", "3"}}},
    RunFault{"ArgumentPastItsParameter", "var l: longint;\nprocedure p(k: integer);\nbegin\nend;\nbegin\n  l := 40000;\n  p(l)\nend.", {K::ValueOutOfRange, {7, 5}, {"40000", "integer", "-32768", "32767"}}},
    // Named as the declaration spells them, whatever case the use has.
    RunFault{"IndexOutOfRangeInAnotherCase", "var A: array[1..5] of integer;\nbegin\n  a[7] := 1\nend.", {K::IndexOutOfRange, {3, 3}, {"7", "A", "1", "5"}}},
    RunFault{"NeverAssignedInAnotherCase", "var I, k: integer;\nbegin\n  k := i + 1\nend.", {K::Unassigned, {3, 8}, {"I"}}},
    RunFault{"ElementNeverAssignedInAnotherCase", "var A: array[1..3] of integer;\nbegin\n  write(a[2])\nend.", {K::ElementUnassigned, {3, 9}, {"A", "2"}}},
    RunFault{"OutOfIntegerRange", "var i: integer;\nbegin\n  i := 200;\n  i := i * i\nend.", {K::ValueOutOfRange, {4, 3}, {"40000", "integer", "-32768", "32767"}}},
    RunFault{"OutOfLongintRange", "var n: longint;\nbegin\n  n := 2147483647;\n  inc(n)\nend.", {K::ValueOutOfRange, {4, 7}, {"2147483648", "longint", "-2147483648", "2147483647"}}},
    // Free Pascal checks a for loop's bound against its variable's type on entry.
    RunFault{"ForBoundPastItsType", "var i: integer; n: longint;\nbegin\n  n := 40000;\n  for i := 1 to n do\n    write(i)\nend.", {K::ValueOutOfRange, {4, 17}, {"40000", "integer", "-32768", "32767"}}},
    RunFault{"LoopVariableReadAfterItsLoop", "var i, k: integer;\nbegin\n  for i := 1 to 3 do\n    k := i;\n  k := i\nend.", {K::LoopVariableAfterLoop, {5, 8}, {"i"}}},
    RunFault{"LoopVariableReadAfterAnEmptyLoop", "var i: integer;\nbegin\n  for i := 5 to 1 do;\n  write(i)\nend.", {K::LoopVariableAfterLoop, {4, 9}, {"i"}}}));
// clang-format on

TEST(Tracer, NextRunAfterAFaultStartsClean) {
    TracedSource traced(
        "var i: integer; a: array[0..2] of integer;\nbegin\n  for i := 0 to 3 do\n"
        "    a[i] := i\nend.");
    traced.runToEnd();
    EXPECT_EQ(traced.display.cell("a[2]").caption, "2");  // left in view after the fault
    traced.run.start();
    EXPECT_EQ(traced.display.cell("a[2]").caption, "?!");
    EXPECT_EQ(traced.display.cell("i").caption, "0");
    EXPECT_TRUE(traced.display.screen.empty());
}

// The block is the loop or if whose body runs; a variable only used as an index stays idle,
// one whose value is used is read; an if's test is a step of its own.
TEST(Tracer, MarksFollowTheStepRules) {
    TracedSource traced(
        "var i, s: integer; b: array[1..3] of integer;\n"  // 1
        "begin\n"                                          // 2
        "  s := 0;\n"                                      // 3
        "  for i := 1 to 3 do\n"                           // 4
        "  begin\n"                                        // 5
        "    b[i] := i * 2;\n"                             // 6
        "    if b[i] > 2 then\n"                           // 7
        "      s := s + b[i]\n"                            // 8
        "  end\n"                                          // 9
        "end.");
    auto &d = traced.display;
    traced.run.start();  // s := 0
    EXPECT_EQ(d.currentLine(), 3);
    EXPECT_TRUE(d.blockLines().empty());
    EXPECT_EQ(d.cell("s").state, CellState::Written);
    traced.run.next();  // for entry
    EXPECT_EQ(d.blockLines(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(d.cell("s").state, CellState::Idle);
    traced.run.next();  // b[1] := 1 * 2
    EXPECT_EQ(d.currentLine(), 6);
    EXPECT_EQ(d.cell("b[1]").caption, "2");
    EXPECT_EQ(d.cell("b[1]").state, CellState::Written);
    EXPECT_EQ(d.cell("i").state, CellState::Read);
    traced.run.next();  // if b[1] > 2: false
    EXPECT_EQ(d.currentLine(), 7);
    EXPECT_EQ(d.blockLines(), (std::vector<int>{7, 8}));
    EXPECT_EQ(d.cell("b[1]").state, CellState::Read);
    EXPECT_EQ(d.cell("i").state, CellState::Idle);
    traced.run.next();  // the loop's next pass
    EXPECT_EQ(d.currentLine(), 4);
    EXPECT_EQ(d.cell("i").caption, "2");
    for (int n = 0; n < 3; ++n) traced.run.next();  // b[2], if (true), s := s + b[2]
    EXPECT_EQ(d.currentLine(), 8);
    EXPECT_EQ(d.blockLines(), (std::vector<int>{7, 8}));
    EXPECT_EQ(d.cell("s").caption, "4");
    EXPECT_EQ(d.cell("s").state, CellState::Written);
    EXPECT_EQ(d.cell("b[2]").state, CellState::Read);
    traced.runToEnd();  // a whole new run
    EXPECT_EQ(traced.value("s"), 10);
    EXPECT_EQ(traced.value("b[3]"), 6);
    EXPECT_EQ(d.screen, std::vector<std::string>{"Программа закончена..."});
}

// Text that nests deeper than any learner's program is refused, not followed down the stack.
TEST(Parser, RefusesNestingPastItsLimit) {
    const std::string parentheses = "var i: integer;\nbegin i := " + std::string(5000, '(') + "1" +
                                    std::string(5000, ')') + " end.";
    std::string sum = "var i: integer;\nbegin i := 1";
    for (int n = 0; n < 5000; ++n) sum += "+1";
    sum += " end.";
    std::string blocks = "begin ";
    for (int n = 0; n < 5000; ++n) blocks += "begin ";
    for (int n = 0; n < 5000; ++n) blocks += "end; ";
    blocks += "end.";
    for (const std::string &text : {parentheses, sum, blocks}) {
        try {
            pascal::parseProgram(text);
            ADD_FAILURE() << "parsed " << text.substr(0, 40);
        } catch (const SourceError &error) {
            EXPECT_TRUE(error.fault.kind == FaultKind::NestingTooDeep ||
                        error.fault.kind == FaultKind::ExpressionTooLong)
                << error.what();
        }
    }
    // What a learner writes stays well inside it.
    EXPECT_NO_THROW(pascal::parseProgram(
        "var i: integer;\nbegin i := ((((1 + 2) * 3) - 4) div 5) + 1 + 2 + 3 + 4 + 5 end."));
}

struct LoopEnd {
    const char *name;
    const char *source;
    std::int64_t value;               // what the variable's cell shows after the loop
    std::vector<std::string> screen;  // the run's output, the end message left out
};

void PrintTo(const LoopEnd &c, std::ostream *os) {
    *os << c.name;
}

class LoopEnds : public ::testing::TestWithParam<LoopEnd> {};

// After its loop a for loop's variable shows the value that failed the test; at the edge of its
// type, where there is none, the loop just ends, and a valid program never fails there.
TEST_P(LoopEnds, LeaveTheVariableShowingItsLastValue) {
    const LoopEnd &c = GetParam();
    TracedSource traced(c.source);
    traced.runToEnd();
    EXPECT_FALSE(traced.record.failure()) << traced.record.endMessage();
    EXPECT_EQ(traced.value("i"), c.value);
    std::vector<std::string> screen = traced.display.screen;
    ASSERT_FALSE(screen.empty());
    screen.pop_back();
    EXPECT_EQ(screen, c.screen);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Loops, LoopEnds, ::testing::Values(
    LoopEnd{"Up", "var i: integer;\nbegin\n  for i := 1 to 3 do write(i)\nend.", 4, {"123"}},
    LoopEnd{"Down", "var i: integer;\nbegin\n  for i := 3 downto 1 do write(i)\nend.", 0, {"321"}},
    LoopEnd{"NeverEntered", "var i: integer;\nbegin\n  for i := 5 to 1 do write(i)\nend.", 5, {}},
    LoopEnd{"UpToTheTopOfInteger", "var i: integer;\nbegin\n  for i := 32767 to 32767 do writeln(i)\nend.", 32767, {"32767", "", ""}},
    LoopEnd{"DownToTheBottomOfInteger", "var i: integer;\nbegin\n  for i := -32767 downto -32768 do write(i, ' ')\nend.", -32768, {"-32767 -32768 "}},
    LoopEnd{"UpToTheTopOfLongint", "var i: longint;\nbegin\n  for i := 2147483646 to 2147483647 do write(i, ' ')\nend.", 2147483647, {"2147483646 2147483647 "}},
    LoopEnd{"AssignedAgainAfterItsLoop", "var i: integer;\nbegin\n  for i := 1 to 2 do;\n  i := 7;\n  write(i)\nend.", 7, {"7"}},
    LoopEnd{"LeftByBreak", "var i: integer;\nbegin\n  for i := 1 to 9 do\n    if i = 3 then break;\n  write(i)\nend.", 3, {"3"}}));
// clang-format on

struct StepRule {
    const char *name;
    const char *source;
    std::vector<int> lines;  // the current line after each step
};

void PrintTo(const StepRule &c, std::ostream *os) {
    *os << c.name;
}

class StepRules : public ::testing::TestWithParam<StepRule> {};

// One step an executed statement: a case's test, inc and dec, break and continue, clrscr and
// an array's copy each take one, and a loop's header one after every pass, continue's too.
TEST_P(StepRules, GiveEachStatementItsStep) {
    const StepRule &c = GetParam();
    TracedSource traced(c.source);
    std::vector<int> lines;
    traced.run.start();
    for (int n = 0; n < 200 && traced.run.mode() != RunMode::Idle; ++n) {
        lines.push_back(traced.display.currentLine());
        traced.run.next();
    }
    EXPECT_FALSE(traced.record.failure()) << traced.record.endMessage();
    EXPECT_EQ(lines, c.lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Statements, StepRules, ::testing::Values(
    StepRule{"CaseChoosesABranch", "var i, k: integer;\nbegin\n  for i := 1 to 3 do\n    case i of\n      1: k := 10;\n      2, 5..7: k := 20\n    else\n      k := 0;\n      k := k + 1\n    end\nend.", {3, 4, 5, 3, 4, 6, 3, 4, 8, 9, 3}},
    StepRule{"CaseWithoutAMatch", "var i: integer;\nbegin\n  i := 4;\n  case i of\n    1: i := 0\n  end;\n  write(i)\nend.", {3, 4, 7}},
    StepRule{"IncAndDec", "var i: integer;\nbegin\n  i := 1;\n  inc(i);\n  dec(i, 5);\n  write(i)\nend.", {3, 4, 5, 6}},
    StepRule{"BreakLeavesTheLoop", "var i: integer;\nbegin\n  i := 0;\n  while true do\n  begin\n    inc(i);\n    if i = 2 then\n      break\n  end;\n  write(i)\nend.", {3, 4, 6, 7, 4, 6, 7, 8, 10}},
    StepRule{"ContinueGoesToTheHeader", "var i, s: integer;\nbegin\n  s := 0;\n  for i := 1 to 2 do\n  begin\n    if odd(i) then continue;\n    s := s + i\n  end\nend.", {3, 4, 6, 6, 4, 6, 7, 4}},
    StepRule{"ContinueGoesToUntil", "var i: integer;\nbegin\n  i := 0;\n  repeat\n    inc(i);\n    continue;\n    i := 100\n  until i >= 2\nend.", {3, 4, 5, 6, 8, 5, 6, 8}},
    StepRule{"ClearScreenAndCopy", "uses crt;\nvar a, b: array[1..2] of integer;\nbegin\n  clrscr;\n  a[1] := 1; a[2] := 2;\n  b := a\nend.", {4, 5, 5, 6}}));
// clang-format on

// A grid's faults: an index too many or too few, grids of other shapes, an index outside one
// dimension, an element never given a value.
// clang-format off
INSTANTIATE_TEST_SUITE_P(GridTexts, ParseFaults, ::testing::Values(
    ParseFault{"SecondIndexOnAnArray", "var a: array[1..3] of integer;\nbegin\n  a[1, 2] := 0\nend.", {K::SecondIndexOnArray, {3, 6}, {"a"}}},
    ParseFault{"RowAlone", "var g: array[1..3, 1..2] of integer;\nbegin\n  g[1] := 0\nend.", {K::ColumnIndexMissing, {3, 3}, {"g"}}},
    ParseFault{"GridsOfOtherShapes", "var a: array[1..2, 1..3] of integer; b: array[1..3, 1..2] of integer;\nbegin\n  a := b\nend.", {K::ArraysDiffer, {3, 8}, {"a", "b"}}}));
INSTANTIATE_TEST_SUITE_P(GridRuns, RunFaults, ::testing::Values(
    RunFault{"ColumnOutside", "var g: array[1..2, 0..2] of integer; i: integer;\nbegin\n  i := 3;\n  g[2][i] := 1\nend.", {K::IndexOutOfRange, {4, 3}, {"3", "g[2]", "0", "2"}}},
    RunFault{"RowOutside", "var g: array[1..2, 0..2] of integer;\nbegin\n  g[0, 1] := 1\nend.", {K::IndexOutOfRange, {3, 3}, {"0", "g", "1", "2"}}},
    RunFault{"ElementNeverGiven", "var g: array[1..2, 1..3] of integer; k: integer;\nbegin\n  g[1, 1] := 1;\n  k := g[1, 1] + g[2, 3]\nend.", {K::ElementUnassigned, {4, 18}, {"g", "2][3"}}}));
// clang-format on

// A[i][j] := A[i - 1][j] + 1 reads the element above and writes its own, as an array's element
// is read and written; i and j, used only as indices, are not read. Both spellings in Pascal.
TEST(Grid, StepReadsAndWritesItsElements) {
    TracedSource traced(
        "var A: array[1..2, 1..3] of integer; i, j: integer;\nbegin\n  A[1, 2] := 5;\n"
        "  i := 2; j := 2;\n  A[i][j] := A[i - 1][j] + 1\nend.");
    traced.run.start();
    EXPECT_EQ(traced.display.cell("A[1][2]").state, CellState::Written);
    for (int n = 0; n < 3; ++n) traced.run.next();
    EXPECT_EQ(traced.display.currentLine(), 5);
    EXPECT_EQ(traced.display.cell("A[2][2]").state, CellState::Written);
    EXPECT_EQ(traced.display.cell("A[2][2]").caption, "6");
    EXPECT_EQ(traced.display.cell("A[1][2]").state, CellState::Read);
    EXPECT_EQ(traced.display.cell("A[2][1]").state, CellState::Idle);
    EXPECT_EQ(traced.display.cell("A[1][3]").state, CellState::Idle);
    EXPECT_EQ(traced.display.cell("i").state, CellState::Idle);
    EXPECT_EQ(traced.display.cell("j").state, CellState::Idle);
}

// clrscr empties the screen; an array copy writes every element of its target and reads every
// element of its source; a boolean shows as Free Pascal writes it.
TEST(Tracer, ShowsClearingCopyingAndTruthValues) {
    TracedSource traced(
        "uses crt;\n"                                      // 1
        "var a, b: array[1..2] of integer; f: boolean;\n"  // 2
        "begin\n"                                          // 3
        "  write('x');\n"                                  // 4
        "  clrscr;\n"                                      // 5
        "  a[1] := 1; a[2] := 2;\n"                        // 6
        "  b := a;\n"                                      // 7
        "  f := b[2] > b[1];\n"                            // 8
        "  write(f, not f:6)\n"                            // 9
        "end.");
    auto &d = traced.display;
    traced.run.start();
    EXPECT_EQ(d.screen, std::vector<std::string>{"x"});
    traced.run.next();
    EXPECT_TRUE(d.screen.empty());
    for (int n = 0; n < 3; ++n) traced.run.next();
    EXPECT_EQ(d.currentLine(), 7);
    EXPECT_EQ(d.cell("b[1]").caption, "1");
    EXPECT_EQ(d.cell("b[2]").state, CellState::Written);
    EXPECT_EQ(d.cell("a[1]").state, CellState::Read);
    traced.run.next();
    EXPECT_EQ(d.cell("f").caption, "TRUE");
    EXPECT_EQ(d.cell("f").state, CellState::Written);
    traced.runToEnd();
    EXPECT_EQ(d.screen.front(), "TRUE FALSE");
}

namespace {

// What a run tells of each step, a line a step: its line, then what it did, in the order told.
// A cell is named as its symbol is spelled, with @frame for a call's own.
class StepLog : public RunEvents {
public:
    explicit StepLog(const program::Program &program) : program_(program) {}

    std::vector<std::string> steps;

    void stepTaken(int line, const IndexSet &, bool) override {
        steps.push_back(std::to_string(line) + ":" + step_);
        step_.clear();
    }
    void cellRead(const CellAddress &cell) override { step_ += " read " + name(cell); }
    void cellWritten(const CellAddress &cell, const Value &value) override {
        step_ += " write " + name(cell) + "=" + spelled(value, program_.language);
    }
    void cellHolds(const CellAddress &, const Value &) override {}
    void callEntered(int frame, int routine, const std::vector<Value> &arguments,
                     const std::vector<CellAddress> &references) override {
        step_ += " enter #" + std::to_string(frame) + " " +
                 program_.routines[std::size_t(routine)].spelling + "(";
        for (std::size_t n = 0; n < arguments.size(); ++n)
            step_ += (n > 0 ? ", " : "") + spelled(arguments[n], program_.language);
        step_ += ")";
        for (const CellAddress &cell : references) step_ += " ->" + name(cell);
    }
    void callReturned(int frame, const Value &result) override {
        step_ += " return #" + std::to_string(frame);
        if (!std::holds_alternative<std::monostate>(result))
            step_ += " = " + spelled(result, program_.language);
    }
    void printed(std::string_view text) override { step_ += " print '" + std::string(text) + "'"; }
    void screenCleared() override {}
    void failed(const Fault &fault) override {
        steps.push_back(std::to_string(fault.place.line) + ": failed" + step_);
    }

private:
    std::string name(const CellAddress &cell) const {
        const program::Symbol &symbol = program_.symbols[std::size_t(cell.symbol)];
        std::string text = symbol.spelling;
        if (symbol.isArray)
            text += "[" + std::to_string(symbol.low + cell.offset) + "]";
        return cell.frame == 0 ? text : text + "@" + std::to_string(cell.frame);
    }

    const program::Program &program_;
    std::string step_;
};

struct CallRule {
    const char *name;
    const char *source;
    std::vector<std::string> steps;
};

void PrintTo(const CallRule &c, std::ostream *os) {
    *os << c.name;
}

class CallRules : public ::testing::TestWithParam<CallRule> {};

}  // namespace

// The call is a step on the calling line, reading the arguments; the entry a step on the
// header, writing the parameters; the return a step on the routine's end (or its exit) with
// the result; then the calling line takes the result in a step of its own, which goes on to
// the next call in the expression, if any. A var parameter's cell is where it lives; passing
// one reads nothing, and its index is read as any index is.
TEST_P(CallRules, GiveEachCallItsSteps) {
    const CallRule &c = GetParam();
    const program::Program program = pascal::parseProgram(c.source);
    StepLog log(program);
    trace::Tracer(program, log).run();
    EXPECT_EQ(log.steps, c.steps);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pascal, CallRules, ::testing::Values(
    CallRule{"ProcedureStatement", "var k: integer;\nprocedure P(n: integer);\nbegin\n  k := n\nend;\nbegin\n  k := 2;\n  P(k + 1)\nend.",
             {"7: write k=2", "8: read k", "2: enter #1 P(3) write n@1=3", "4: read n@1 write k=3", "5: return #1"}},
    CallRule{"TwoCallsInAnAssignment", "var k: integer;\nfunction F(n: integer): integer;\nbegin\n  F := n * 2\nend;\nbegin\n  k := F(2) + F(1)\nend.",
             {"7:", "2: enter #1 F(2) write n@1=2", "4: read n@1 write F@1=4", "5: return #1 = 4",
              "7:", "2: enter #2 F(1) write n@2=1", "4: read n@2 write F@2=2", "5: return #2 = 2",
              "7: write k=6"}},
    CallRule{"VarParametersWriteWhereTheCellsLive", "var x: integer; a: array[1..2] of integer;\nprocedure S(var p, q: integer);\nvar t: integer;\nbegin\n  t := p; p := q; q := t\nend;\nbegin\n  x := 1; a[2] := 5;\n  S(x, a[x + 1])\nend.",
             {"8: write x=1", "8: write a[2]=5", "9:", "2: enter #1 S(1, 5) ->x ->a[2]",
              "5: read x write t@1=1", "5: read a[2] write x=5", "5: read t@1 write a[2]=1", "6: return #1"}},
    CallRule{"ArrayByValueIsCopiedIntoTheFrame", "type T = array[1..2] of integer;\nvar a: T;\nprocedure P(b: T);\nbegin\n  b[1] := 0\nend;\nbegin\n  a[1] := 7; a[2] := 8;\n  P(a)\nend.",
             {"8: write a[1]=7", "8: write a[2]=8", "9: read a[1] read a[2]", "3: enter #1 P(?!) write b[1]@1=7 write b[2]@1=8",
              "5: write b[1]@1=0", "6: return #1"}},
    CallRule{"ExitReturnsFromItsLine", "var k: integer;\nfunction F(n: integer): integer;\nbegin\n  F := 1;\n  if n > 0 then\n    exit;\n  F := 2\nend;\nbegin\n  k := F(1)\nend.",
             {"10:", "2: enter #1 F(1) write n@1=1", "4: write F@1=1", "5: read n@1", "6: return #1 = 1", "10: write k=1"}},
    CallRule{"WriteShowsWhatCameBeforeTheCall", "function F: integer;\nbegin\n  write('b');\n  F := 3\nend;\nbegin\n  writeln('a', F, 'c')\nend.",
             {"7: print 'a'", "1: enter #1 F()", "3: print 'b'", "4: write F@1=3", "5: return #1 = 3", "7: print '3c\n'"}},
    CallRule{"RecursionGivesEachCallItsFrame", "function F(n: integer): integer;\nbegin\n  if n = 0 then F := 0 else F := F(n - 1) + n\nend;\nvar k: integer;\nbegin\n  k := F(1)\nend.",
             {"7:", "1: enter #1 F(1) write n@1=1", "3: read n@1", "3: read n@1", "1: enter #2 F(0) write n@2=0",
              "3: read n@2", "3: write F@2=0", "4: return #2 = 0", "3: read n@1 write F@1=1", "4: return #1 = 1", "7: write k=1"}},
    CallRule{"ElementPassedByValueIsRead", "var a: array[1..2] of integer;\nprocedure P(k: integer);\nbegin\n  a[1] := k\nend;\nbegin\n  a[2] := 4;\n  P(a[2])\nend.",
             {"7: write a[2]=4", "8: read a[2]", "2: enter #1 P(4) write k@1=4", "4: read k@1 write a[1]=4", "5: return #1"}},
    CallRule{"VarParameterPassedOnStandsForTheCallersCell", "var g: integer;\nprocedure Bump(var v: integer);\nbegin\n  v := v + 1\nend;\nprocedure P(var w: integer);\nvar t: integer;\nbegin\n  t := 0;\n  Bump(t);\n  Bump(w)\nend;\nbegin\n  g := 5;\n  P(g)\nend.",
             {"14: write g=5", "15:", "6: enter #1 P(5) ->g", "9: write t@1=0", "10:", "2: enter #2 Bump(0) ->t@1",
              "4: read t@1 write t@1=1", "5: return #2", "11:", "2: enter #3 Bump(5) ->g", "4: read g write g=6", "5: return #3", "12: return #1"}},
    CallRule{"FunctionCalledAsAStatement", "function F: integer;\nbegin\n  F := 1\nend;\nbegin\n  F\nend.",
             {"6:", "1: enter #1 F()", "3: write F@1=1", "4: return #1 = 1", "6:"}}));
// clang-format on

// Python's calls by the same rules: the entry is a step on the def line; a return with a value
// is one step on its line that gives the result; falling off the end returns on the body's
// last line; a list passed is the caller's, written where it lives; print works out all its
// values before it writes.
class PythonCallRules : public ::testing::TestWithParam<CallRule> {};

TEST_P(PythonCallRules, GiveEachCallItsSteps) {
    const CallRule &c = GetParam();
    const program::Program program = python::parseProgram(c.source);
    StepLog log(program);
    trace::Tracer(program, log).run();
    EXPECT_EQ(log.steps, c.steps);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Python, PythonCallRules, ::testing::Values(
    CallRule{"FallingOffTheEnd", "k = 0\ndef p(n):\n    global k\n    k = n\nk = 2\np(k + 1)\n",
             {"1: write k=0", "5: write k=2", "6: read k", "2: enter #1 p(3) write n@1=3", "4: read n@1 write k=3", "4: return #1"}},
    CallRule{"TwoCallsInAnAssignment", "def f(n):\n    return n * 2\nk = f(2) + f(1)\n",
             {"3:", "1: enter #1 f(2) write n@1=2", "2: read n@1 write f@1=4 return #1 = 4",
              "3:", "1: enter #2 f(1) write n@2=1", "2: read n@2 write f@2=2 return #2 = 2", "3: write k=6"}},
    CallRule{"AListWrittenWhereItLives", "def s(a, i):\n    a[i] = a[i] + 1\nA = [5, 7]\ns(A, 1)\n",
             {"3: write A[0]=5 write A[1]=7", "4:", "1: enter #1 s(?!, 1) ->A[0] write i@1=1", "2: read A[1] write A[1]=8", "2: return #1"}},
    CallRule{"PrintWorksOutItsValuesFirst", "def f():\n    print('b')\n    return 3\nprint('a', f())\n",
             {"4:", "1: enter #1 f()", "2: print 'b\n'", "3: write f@1=3 return #1 = 3", "4: print 'a 3\n'"}},
    CallRule{"RecursionGivesEachCallItsFrame", "def f(n):\n    if n == 0:\n        return 0\n    return f(n - 1) + n\nk = f(1)\n",
             {"5:", "1: enter #1 f(1) write n@1=1", "2: read n@1", "4: read n@1", "1: enter #2 f(0) write n@2=0",
              "2: read n@2", "3: write f@2=0 return #2 = 0", "4: read n@1 write f@1=1 return #1 = 1", "5: write k=1"}},
    CallRule{"ResultUnusedTakesAStep", "def f():\n    return 1\nf()\nx = 2\n",
             {"3:", "1: enter #1 f()", "2: write f@1=1 return #1 = 1", "3:", "4: write x=2"}}));
// clang-format on

// The record keeps the frames for any step: the entry's shows the new frame with its
// parameters, the return's shows its result, and the step after shows it gone.
TEST(Calls, TheRecordShowsTheFramesOfAnyStep) {
    const program::Program program = pascal::parseProgram(
        "var k, i: integer;\nfunction F(n: integer): integer;\nbegin\n  if n = 0 then F := 0 "
        "else F := F(n - 1) + n\nend;\nbegin\n  for i := 1 to 40 do\n    k := F(12)\nend.");
    const RunRecording record(program);
    ASSERT_FALSE(record.failed()) << record.endMessage();
    // Each F(12) takes 1 + 13 * 5 steps: its call, then a call's entry, test, taking (or
    // assigning) and return; F(12)'s last pass (the 40th) begins past the first kept views.
    const int perCall = 2 + 13 * 5;
    const int first = 1 + 39 * perCall + 1;  // the 40th call's first step after the header
    std::size_t deepest = 0;
    int returns = 0;
    for (int n = first; n <= record.performedSteps(); ++n) {
        const StepView view = record.view(n);
        deepest = std::max(deepest, view.frames.size());
        if (!view.frames.empty() && view.frames.back()->returned) {
            ++returns;
            const FrameView &frame = *view.frames.back();
            const std::int64_t m = *numberIn(frame.call.arguments.front());
            EXPECT_EQ(numberIn(frame.result), m * (m + 1) / 2) << "step " << n;
            // The frame's own cells: n, then F's result.
            EXPECT_EQ(numberIn(frame.values.at(0)), m);
            EXPECT_EQ(numberIn(frame.values.at(1)), m * (m + 1) / 2);
        }
    }
    EXPECT_EQ(deepest, 13U);
    EXPECT_EQ(returns, 13);
    EXPECT_TRUE(record.view(record.performedSteps()).frames.empty());
    EXPECT_EQ(record.finalValue(CellId::variable("k")), 78);
}

// The record keeps every call for the tree of calls: as written with its values, under the call
// it was made in, with the steps it began and returned with and a function's result.
TEST(Calls, TheRecordKeepsTheTreeOfCalls) {
    const program::Program program = pascal::parseProgram(
        "var k: integer;\nprocedure Show(n: integer);\nbegin\n  write(n)\nend;\n"
        "function F(n: integer): integer;\nbegin\n  if n < 2 then F := n\n"
        "  else F := F(n - 1) + F(n - 2)\nend;\nbegin\n  k := F(3);\n  Show(k)\nend.");
    const RunRecording record(program);
    ASSERT_FALSE(record.failed()) << record.endMessage();
    std::vector<std::string> written;
    std::vector<int> parents;
    for (const CallRecord &call : record.calls()) {
        written.push_back(call.call + (call.result.empty() ? "" : " = " + call.result));
        parents.push_back(call.parent);
        EXPECT_LT(0, call.enteredAt);
        EXPECT_LT(call.enteredAt, call.returnedAt);
        // The step it began with is its entry on the routine's header, with its frame on top.
        const StepView entry = record.view(call.enteredAt);
        ASSERT_FALSE(entry.frames.empty());
        EXPECT_EQ(entry.frames.back()->call.frame, int(written.size()));
        EXPECT_TRUE(record.view(call.returnedAt).frames.back()->returned);
    }
    EXPECT_EQ(written, (std::vector<std::string>{"F(3) = 2", "F(2) = 1", "F(1) = 1", "F(0) = 0",
                                                 "F(1) = 1", "Show(2)"}));
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1, 1, 0, -1}));
    for (std::size_t n = 1; n < record.calls().size(); ++n)
        EXPECT_LT(record.calls()[n - 1].enteredAt, record.calls()[n].enteredAt);
}

// The frames as the memory shows them: a var parameter names the cell it stands for as the
// caller writes it (through a var parameter, the cell that one stands for), and each cell is
// marked as the step marks it: * written, ' read.
std::vector<std::string> framesAt(const RunRecording &record, int step) {
    std::vector<std::string> lines;
    for (const FrameShown &frame : record.framesShown(record.view(step))) {
        std::string line = frame.call + ":";
        for (const FrameCellShown &cell : frame.cells)
            line += " " + cell.name + (cell.reference ? " -> " : " = ") + cell.caption +
                    (cell.state == CellState::Written ? "*"
                     : cell.state == CellState::Read  ? "'"
                                                      : "");
        lines.push_back(line);
    }
    return lines;
}

struct FramesShownCase {
    const char *name;
    const char *source;
    int step;
    std::vector<std::string> frames;
};

void PrintTo(const FramesShownCase &c, std::ostream *os) {
    *os << c.name;
}

class FramesShown : public ::testing::TestWithParam<FramesShownCase> {};

TEST_P(FramesShown, NameTheCellsVarParametersStandForAndMarkTheFramesCells) {
    const FramesShownCase &c = GetParam();
    const RunRecording record(pascal::parseProgram(c.source));
    ASSERT_FALSE(record.failed()) << record.endMessage();
    EXPECT_EQ(framesAt(record, c.step), c.frames);
}

const char *const ThroughTwoFrames =
    "var a: array[1..3] of integer;\nprocedure Bump(var v: integer);\nbegin\n  v := v + 1\nend;\n"
    "procedure P(var w: integer);\nvar t: integer;\nbegin\n  t := 1;\n  Bump(t);\n  Bump(w)\nend;\n"
    "begin\n  a[3] := 0;\n  P(a[3])\nend.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pascal, FramesShown, ::testing::Values(
    FramesShownCase{"AnElementOfTheCaller", ThroughTwoFrames, 3, {"P(0): w -> a[3] t = ?!"}},
    FramesShownCase{"ALocalWrittenIsMarked", ThroughTwoFrames, 4, {"P(0): w -> a[3] t = 1*"}},
    FramesShownCase{"ACellOfAnotherFrameWrittenThroughIt", ThroughTwoFrames, 7,
                    {"P(0): w -> a[3] t = 2*", "Bump(1): v -> t в P(0)"}},
    FramesShownCase{"AVarParameterPassedOnStandsForTheFirstCell", ThroughTwoFrames, 11,
                    {"P(0): w -> a[3] t = 2", "Bump(0): v -> a[3]"}},
    FramesShownCase{"AWholeArray", "type T = array[1..2] of integer;\nvar g: T;\nprocedure Z(var b: T);\n"
                    "begin\n  b[2] := 5\nend;\nbegin\n  Z(g)\nend.", 2, {"Z(b): b -> g"}},
    FramesShownCase{"ReadAndWrittenInOneStep", "var k: integer;\nfunction F(n: integer): integer;\n"
                    "begin\n  F := n * 2\nend;\nbegin\n  k := F(3)\nend.", 3, {"F(3): n = 3' F = 6*"}},
    FramesShownCase{"TheEntryWritesTheParameters", "var k: integer;\nfunction F(n: integer): integer;\n"
                    "begin\n  F := n * 2\nend;\nbegin\n  k := F(3)\nend.", 2, {"F(3): n = 3* F = ?!"}}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

// A cell written through a var parameter is marked where it lives: the caller's global.
TEST(Calls, ACellWrittenThroughAVarParameterIsMarkedWhereItLives) {
    const RunRecording record(pascal::parseProgram(ThroughTwoFrames));
    const auto &cells = record.cells();
    const auto a3 =
        std::size_t(std::find(cells.begin(), cells.end(), CellId::element("a", 3)) - cells.begin());
    ASSERT_LT(a3, cells.size());
    EXPECT_EQ(record.view(11).states[a3], CellState::Written);
    EXPECT_EQ(numberIn(record.view(11).values[a3]), 1);
    EXPECT_EQ(record.view(10).states[a3], CellState::Idle);
}

// A recursion whose every call nests deep takes much of the stack for each call: it stops with
// the fault of a recursion too deep, before the stack runs out, whatever the call limit.
TEST(Calls, ADeepRecursionStopsBeforeTheStackRunsOut) {
    std::string ifs;
    for (int n = 0; n < 95; ++n) ifs += "if n >= 0 then ";
    const program::Program program =
        pascal::parseProgram("var k: integer;\nprocedure P(n: integer);\nbegin\n  " + ifs +
                             "P(n + 1)\nend;\nbegin\n  P(1)\nend.");
    const RunRecording record(program);
    ASSERT_TRUE(record.failed());
    EXPECT_EQ(record.failure()->kind, FaultKind::CallsTooDeep);
    EXPECT_EQ(record.failure()->place.line, 4);
}
