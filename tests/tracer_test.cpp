#include "tracer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_in_task.h"
#include "fault_printing.h"
#include "pascal_program.h"
#include "recording_display.h"
#include "recording_observer.h"
#include "run_control.h"
#include "step_machine.h"
#include "task_file.h"
#include "traced_run.h"

using namespace engine;

namespace {

struct Parsed {
    explicit Parsed(const std::string &source) : program(pascal::parseProgram(source)) {}
    pascal::Program program;
};

// A program's text, parsed and traced; the program is made before the run that refers to it.
struct TracedSource : Parsed, TracedRun {
    explicit TracedSource(const std::string &source, int lines = 30)
        : Parsed(source), TracedRun(program, lines) {}
};

}  // namespace

// The built-in task is read from its lines as any task is, and its cells are placed by hand.
TEST(BuiltInTask, IsItsLinesReadAsAnyTask) {
    const Task task = builtin::task();
    EXPECT_EQ(task.lines,
              std::vector<std::string>(builtin::ProgramLines.begin(), builtin::ProgramLines.end()));
    EXPECT_TRUE(task.program.memory == builtin::memoryLayout());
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
    EXPECT_EQ(traced.tracer.element("a", 0), 10);
    EXPECT_EQ(traced.tracer.variable("k"), 10);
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
    ParseFault{"TypeTheSubsetLacks", "var x: real;\nbegin\nend.", {K::UnsupportedType, {1, 8}, {"real"}}},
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
    ParseFault{"UnknownNameAsWritten", "var i: integer;\nbegin\n  J := 1\nend.", {K::UnknownName, {3, 3}, {"J"}}}));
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
    ASSERT_TRUE(traced.tracer.failure());
    EXPECT_EQ(*traced.tracer.failure(), f.fault);
    EXPECT_EQ(traced.display.currentLine(), f.fault.place.line);
    ASSERT_FALSE(traced.display.screen.empty());
    EXPECT_EQ(traced.display.screen.back(), describeFailedRun(f.fault));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, RunFaults, ::testing::Values(
    RunFault{"IndexOutOfRange", "var i: integer; a: array[0..3] of integer;\nbegin\n  for i := 0 to 4 do\n    a[i] := i\nend.", {K::IndexOutOfRange, {4, 5}, {"4", "a", "0", "3"}}},
    RunFault{"DivisionByZero", "var i, z: integer;\nbegin\n  z := 0;\n  i := 5 div z\nend.", {K::DivisionByZero, {4, 10}, {}}},
    RunFault{"ModByZero", "var i, z: integer;\nbegin\n  z := 0;\n  i := 5 mod z\nend.", {K::DivisionByZero, {4, 10}, {}}},
    RunFault{"OutOfIntegerRange", "var i: integer;\nbegin\n  i := 200;\n  i := i * i\nend.", {K::ValueOutOfRange, {4, 3}, {"40000"}}},
    RunFault{"NeverAssigned", "var i, k: integer;\nbegin\n  k := i + 1\nend.", {K::Unassigned, {3, 8}, {"i"}}},
    RunFault{"ElementNeverAssigned", "var a: array[1..3] of integer;\nbegin\n  write(a[2])\nend.", {K::ElementUnassigned, {3, 9}, {"a", "2"}}},
    RunFault{"EndlessLoop", "var i: integer;\nbegin\n  i := 0;\n  while i < 1 do\n    i := 0\nend.", {K::StepLimit, {5, 5}, {"10000"}}},
    // Named as the declaration spells them, whatever case the use has.
    RunFault{"IndexOutOfRangeInAnotherCase", "var A: array[1..5] of integer;\nbegin\n  a[7] := 1\nend.", {K::IndexOutOfRange, {3, 3}, {"7", "A", "1", "5"}}},
    RunFault{"NeverAssignedInAnotherCase", "var I, k: integer;\nbegin\n  k := i + 1\nend.", {K::Unassigned, {3, 8}, {"I"}}},
    RunFault{"ElementNeverAssignedInAnotherCase", "var A: array[1..3] of integer;\nbegin\n  write(a[2])\nend.", {K::ElementUnassigned, {3, 9}, {"A", "2"}}}));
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
    EXPECT_EQ(traced.tracer.variable("s"), 10);
    EXPECT_EQ(traced.tracer.element("b", 3), 6);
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
