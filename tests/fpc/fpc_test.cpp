// Programs of the exam's Pascal traced here and run by Free Pascal: the same output and the
// same final values, and a failure where the compiled program fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "bundled_tasks.h"
#include "fpc/fpc_reference.h"
#include "fpc/random_program.h"
#include "pascal/pascal_parser.h"
#include "tasks/task_file.h"
#include "traced_run.h"

using namespace engine;

namespace {

// Free Pascal leaves a for loop's variable undefined after the loop, so those are not compared.
void collectLoopVariables(const program::Program &program, const program::Statement &s,
                          std::set<std::string> &names) {
    // Skips an empty pointer, such as the else branch of an if without one, so the cases below can
    // pass on their children unchecked.
    const auto collect = [&](const program::StatementPointer &child) {
        if (child)
            collectLoopVariables(program, *child, names);
    };
    // Each kind of statement has its own handler and there is no catch-all, so a kind added to the
    // variant stops this from compiling until someone decides whether it holds a loop or a body.
    std::visit(program::Overloaded{
                   [&](const program::For &loop) {
                       // The key is the same spelling that runWithFpc prints before a value, which
                       // is what lets the set be looked up by the names in its result.
                       names.insert(program.symbols[std::size_t(loop.variable.symbol)].key);
                       collect(loop.body);
                   },
                   [&](const program::Compound &compound) {
                       for (const auto &child : compound.statements) collect(child);
                   },
                   [&](const program::If &branch) {
                       collect(branch.thenBranch);
                       // Null when the if has no else.
                       collect(branch.elseBranch);
                   },
                   [&](const program::While &loop) { collect(loop.body); },
                   [&](const program::Repeat &loop) {
                       // A repeat holds its statements directly, with no compound around them, so
                       // they are walked one by one.
                       for (const auto &child : loop.statements) collect(child);
                   },
                   [&](const program::Case &choice) {
                       // A loop may stand under a single label, so the body of each branch is
                       // searched, and then the else part.
                       for (const auto &branch : choice.branches) collect(branch.body);
                       collect(choice.elseBranch);
                   },
                   [](const program::Assignment &) {},
                   [](const program::Write &) {},
                   [](const program::Empty &) {},
                   [](const program::Increment &) {},
                   [](const program::Break &) {},
                   [](const program::Continue &) {},
                   [](const program::ClearScreen &) {},
                   [](const program::ArrayCopy &) {},
                   // Python's, never in a Pascal program.
                   [](const program::RangeFor &) {},
                   [](const program::ElementFor &) {},
                   [](const program::ListFill &) {},
                   // C++'s, never in a Pascal program.
                   [](const program::Declaration &) {},
                   [](const program::CFor &) {},
                   [](const program::CallStatement &) {},
                   [](const program::Return &) {},
                   [](const program::Read &) {},
               },
               s.node);
}

std::string workFolder() {
    // One folder serves the whole test program; runWithFpc and compilesWithFpc each clear and
    // refill a subfolder of their own in it.
    return workFolderFor("fpc");
}

}  // namespace

// The same program, traced and compiled, must agree; `label` names it in a failure.
// The program reads `input`: where it runs out, Free Pascal reads 0 and goes on, and the
// tracer stops, so the two agree on what came before.
void expectAgreementOn(const std::string &label, const std::string &source,
                       const program::Program &program, const std::string &input = {}) {
    // Stays in force until the function returns, so a failed check anywhere below also shows the
    // label, the source and the input needed to repeat it.
    SCOPED_TRACE(label + ":\n" + source + "\ninput:\n" + input);
    const TracedOutcome traced = traceToEnd(program, input);
    // Compiles the same text that `program` was parsed from. The two must match, since the names
    // and bounds for the added print statements come from the parsed program.
    const FpcResult fpc = runWithFpc(source, program, workFolder(), input);
    // Without a compiled program there is nothing to compare. The assertion leaves this function
    // only, so a caller that loops has to look for the failure itself.
    ASSERT_TRUE(fpc.compiled) << fpc.compilerMessages;
    // This case is settled before the general checks because there the tracer has a failure while
    // Free Pascal may end normally. With input "7\n" and two readln calls, the tracer shows 7 and
    // stops, while Free Pascal goes on to print 0 as well, so only the beginning of its screen can
    // be held to the traced one.
    if (traced.failure && traced.failure->kind == FaultKind::InputExhausted) {
        EXPECT_TRUE(screenBegins(screenFor(fpc.output), traced.screen)) << "Free Pascal printed:\n"
                                                                        << fpc.output;
        // Values are left alone here: the compiled program went on assigning after the point where
        // the tracer stopped.
        return;
    }
    // 106 is Free Pascal's error for an invalid numeric format, as when "five" is read into an
    // integer. There is no return here, so the output printed before the bad word is still
    // compared below.
    if (traced.failure && traced.failure->kind == FaultKind::InputNotNumber) {
        EXPECT_EQ(fpc.runtimeError, 106);
    }
    // Both must fail or both must finish. Apart from the bad number above, the kind of fault is
    // not matched to Free Pascal's error number.
    EXPECT_EQ(traced.failure.has_value(), fpc.runtimeError != 0)
        << "Free Pascal's error " << fpc.runtimeError;
    // Checked after a fault too, so the failure has to come at the same point of the output. In
    // DivisionByZero, z goes 3, 2, 1, 0: both sides must show 4612 from the first three divisions
    // and then fail on the fourth.
    EXPECT_EQ(traced.screen, screenFor(fpc.output)) << "Free Pascal printed:\n" << fpc.output;
    // A faulted run never reaches the added print statements, so runWithFpc returns no values for
    // it and the comparison ends with the output.
    if (traced.failure.has_value() || fpc.runtimeError != 0)
        return;
    // Names to leave out of the comparison, gathered before it starts. For NestedLoopsBubblePass
    // they are i and j, so t and a[1] to a[6] are still compared.
    std::set<std::string> loopVariables;
    collectLoopVariables(program, *program.body, loopVariables);
    // A loop inside a routine can run over a global variable, so searching the main body alone
    // could miss a name.
    for (const program::Routine &routine : program.routines)
        collectLoopVariables(program, *routine.body, loopVariables);
    // The walk goes over Free Pascal's names, so a value that only the tracer holds is not looked
    // at.
    for (const auto &[name, value] : fpc.values) {
        // The variable is skipped only as a final value. Where the program prints it, as
        // BreakAndContinue prints i after the break at 8, the screens have already been compared
        // with it in them.
        if (loopVariables.count(name))
            continue;
        // One the run never assigned has no value to compare: Free Pascal prints the zero
        // its globals start with.
        const auto found = traced.values.find(name);
        // In IncDecAbsSqrOdd only a[2] is assigned: a[1] and a[3] print as 0 in the compiled
        // program and are passed over here when the tracer has no entry for them.
        if (found != traced.values.end()) {
            EXPECT_EQ(found->second, value) << name;
        }
    }
}

// For a source with no parsed program yet. Parsing happens before expectAgreementOn sets its
// trace, so a SourceError thrown here reaches the test without the label and the source attached.
void expectAgreement(const std::string &label, const std::string &source,
                     const std::string &input = {}) {
    expectAgreementOn(label, source, pascal::parseProgram(source), input);
}

// The pointers are to string literals, which last as long as the program, so a Case can be copied
// freely into GoogleTest's parameter lists.
struct Case {
    const char *name;
    const char *source;
};

// GoogleTest finds this by argument type when it prints a parameter. Without it a failing case
// would be shown as raw bytes instead of its name. It has to stay in the same namespace as Case to
// be found.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

// One fixture for the four suites Language, Casts, Calls and Grids, so a new program needs only
// another Case in one of their lists.
class AgreesWithFpc : public ::testing::TestWithParam<Case> {};

TEST_P(AgreesWithFpc, OnOutputValuesAndFaults) {
    // The expected results are not written down anywhere: Free Pascal supplies them on each run.
    // For Precedence both sides have to reach a = 2 + 12 - 3 = 11, b = -3 + 18 = 15 and c = 2 - 3
    // = -1, where div and mod round toward zero. In Casts, integer(70000) has to give 70000 -
    // 65536 = 4464. These cases read no input, so the default empty text is used.
    expectAgreement(GetParam().name, GetParam().source);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Language, AgreesWithFpc, ::testing::Values(
    Case{"Precedence", "var a, b, c: integer;\nbegin\n  a := 2 + 3 * 4 - 10 div 3;\n  b := -a mod 4 + (a - 20) * -2;\n  c := 17 mod -5 + -17 div 5;\n  writeln(a, ' ', b, ' ', c)\nend."},
    Case{"Conditions", "var i, n: integer;\nbegin\n  n := 0;\n  for i := -3 to 3 do\n    if (i > 0) and not (i = 2) or (i = -3) then\n      n := n + i\n    else\n      n := n - 1;\n  write(n)\nend."},
    Case{"WhileAndRepeat", "var i, s: integer;\nbegin\n  i := 10; s := 0;\n  while i > 0 do\n  begin\n    s := s + i;\n    i := i - 3\n  end;\n  repeat\n    i := i + 2;\n    s := s * 2\n  until i >= 5;\n  writeln(s:6, i:4)\nend."},
    Case{"DowntoAndNegativeBounds", "const n = 5;\nvar i: integer; a: array[-n..n] of integer;\nbegin\n  for i := n downto -n do\n    a[i] := i * i - n;\n  for i := -n to n do\n    write(a[i]:4);\n  writeln\nend."},
    Case{"WidthsAndStrings", "var x: integer;\nbegin\n  x := -42;\n  write('x=', x:6, '|', x:1, '|');\n  writeln('it''s', 'ok':4);\n  writeln;\n  write(7)\nend."},
    Case{"NestedLoopsBubblePass", "var i, j, t: integer; a: array[1..6] of integer;\nbegin\n  for i := 1 to 6 do a[i] := (i * 7) mod 6;\n  for i := 1 to 5 do\n    for j := 1 to 6 - i do\n      if a[j] > a[j + 1] then\n      begin\n        t := a[j]; a[j] := a[j + 1]; a[j + 1] := t\n      end;\n  for i := 1 to 6 do write(a[i]:3)\nend."},
    Case{"EmptyLoopsAndStatements", "var i, k: integer;\nbegin\n  k := 1;;\n  for i := 5 to 1 do k := 0;\n  while k > 5 do k := 0;\n  begin end;\n  write(k)\nend."},
    Case{"IndexOutOfRange", "var i: integer; a: array[0..3] of integer;\nbegin\n  write('x');\n  for i := 0 to 4 do begin write(i:2); a[i] := i end\nend."},
    Case{"ValueOutOfRange", "var i: integer;\nbegin\n  i := 200;\n  writeln(i);\n  i := i * i\nend."},
    Case{"OverflowInAnExpression", "var a, x: integer;\nbegin\n  a := 30000;\n  x := a * a * a div (a * a);\n  writeln(x);\n  x := a * a * a * a * a * a div a\nend."},
    Case{"FaultInALaterArgument", "var a: array[1..3] of integer;\nbegin\n  a[1] := 4;\n  writeln('x=', a[1]:3, a[4 - a[1] + 4]:3)\nend."},
    Case{"DivisionByZero", "var i, z: integer;\nbegin\n  z := 3;\n  while z >= 0 do begin write(12 div z); z := z - 1 end\nend."},
    Case{"ForAtTheEdgeOfItsType", "var i: integer;\nbegin\n  for i := 32766 to 32767 do writeln(i);\n  for i := -32767 downto -32768 do writeln(i)\nend."},
    Case{"ForBoundPastItsType", "var i: integer; n: longint;\nbegin\n  n := 40000;\n  writeln('x');\n  for i := 1 to n do writeln(i)\nend."},
    Case{"ForBoundBelowItsType", "var i: integer; n: longint;\nbegin\n  n := -40000;\n  for i := 1 downto n do write(i)\nend."},
    Case{"BubbleSortWithAFlag", "var i, t: integer; sorted: boolean; a: array[1..6] of integer;\nbegin\n  for i := 1 to 6 do a[i] := (i * 5) mod 7;\n  repeat\n    sorted := true;\n    for i := 1 to 5 do\n      if a[i] > a[i + 1] then\n      begin\n        t := a[i]; a[i] := a[i + 1]; a[i + 1] := t;\n        sorted := false\n      end\n  until sorted;\n  for i := 1 to 6 do write(a[i]:3);\n  writeln(sorted, not sorted:7, sorted = true)\nend."},
    Case{"CaseOfValuesListsAndRanges", "var i, k: integer;\nbegin\n  for i := -2 to 12 do\n  begin\n    case i mod 7 of\n      0: k := 100;\n      1, 3: k := 13;\n      4..5, -2: begin k := i; inc(k) end\n    else\n      k := -1;\n      dec(k, 2)\n    end;\n    write(k:5)\n  end\nend."},
    Case{"IncDecAbsSqrOdd", "var i, k: integer; a: array[1..3] of integer;\nbegin\n  k := -7; a[2] := 5;\n  inc(k); inc(k, 10); dec(a[2]); dec(a[2], -3);\n  writeln(k, ' ', a[2], ' ', abs(k - 20), ' ', sqr(k), ' ', odd(k), odd(a[2]));\n  for i := -3 to 3 do write(abs(i), sqr(i):3, odd(i):6)\nend."},
    Case{"BreakAndContinue", "var i, j, s: integer;\nbegin\n  s := 0;\n  for i := 1 to 10 do\n  begin\n    if odd(i) then continue;\n    if i > 7 then break;\n    s := s + i\n  end;\n  writeln(s, ' ', i);\n  j := 0;\n  while true do begin inc(j); if j >= 4 then break end;\n  repeat dec(j); if j > 1 then continue; write(j) until j <= 0\nend."},
    Case{"LongintBesideInteger", "var n: longint; i: integer;\nbegin\n  n := 30000;\n  n := n * 3 + 7;\n  i := n div 10;\n  writeln(n, ' ', i);\n  n := n * 30000;\n  writeln(n);\n  i := n div 100\nend."},
    Case{"WholeArrayCopied", "var i: integer; a, b: array[0..4] of integer;\nbegin\n  for i := 0 to 4 do a[i] := i * i;\n  b := a;\n  a[2] := -1;\n  for i := 0 to 4 do write(a[i]:3, b[i]:3)\nend."},
    Case{"HeadingWithFilesAndTextAfterEnd", "program p(input, output);\nvar i: integer;\nbegin\n  i := 3;\n  write(i)\nend.\nNotes: { ( ' end."},
    Case{"UsesCrtAndClearScreen", "uses crt;\nvar i: integer;\nbegin\n  clrscr;\n  i := 2;\n  writeln(i)\nend."}));

// integer(x) and longint(x) keep the value's low bits, as Free Pascal converts without a check;
// the range error then comes only where the converted value is stored.
INSTANTIATE_TEST_SUITE_P(Casts, AgreesWithFpc, ::testing::Values(
    Case{"CastsKeepTheLowBits", "var i: integer; l: longint; k: integer; a: array[1..3] of integer;\nbegin\n  i := 10; l := 40000;\n  writeln(longint(i) * 9000, ' ', integer(l), ' ', integer(i) * 9000);\n  k := integer(l) + 1;\n  writeln(k, ' ', integer(true), integer(i > 3), longint(-5), ' ', longint(l * l * 3));\n  a[integer(1)] := integer(l * 3);\n  writeln(a[1]);\n  k := longint(l * 2)\nend."},
    Case{"ACastOfAConstantAndOfAnElement", "const big = 70000;\nvar a: array[1..2] of longint; k: integer;\nbegin\n  a[1] := big; a[2] := -big;\n  k := integer(big);\n  writeln(k, ' ', integer(a[1]) + integer(a[2]), ' ', integer(a[1] - 4464))\nend."}));
// clang-format on

// The exam's shapes of procedures and functions, and the faults of a call.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Calls, AgreesWithFpc, ::testing::Values(
    Case{"PrintingRecursion", "procedure F(n: integer);\nbegin\n  if n > 0 then\n  begin\n    write(n);\n    F(n - 1);\n    F(n - 2)\n  end\nend;\nbegin\n  F(5)\nend."},
    Case{"ValueRecursion", "var k: integer;\nfunction F(n: integer): integer;\nbegin\n  if n <= 1 then\n    F := 1\n  else\n    F := F(n - 1) + F(n - 2) * n\nend;\nbegin\n  k := F(7);\n  writeln(k, ' ', F(3))\nend."},
    Case{"MutualRecursionWithForward", "var s: integer;\nprocedure G(n: integer); forward;\nprocedure F(n: integer);\nbegin\n  write('F', n, ' ');\n  s := s + n;\n  if n > 0 then G(n - 1)\nend;\nprocedure G(n: integer);\nbegin\n  write('G', n, ' ');\n  if n > 1 then F(n div 2)\nend;\nbegin\n  s := 0;\n  F(9);\n  writeln(s)\nend."},
    Case{"SwapThroughVar", "var a: array[1..3] of integer; x, y: integer;\nprocedure Swap(var p, q: integer);\nvar t: integer;\nbegin\n  t := p; p := q; q := t\nend;\nbegin\n  x := 1; y := 2;\n  a[1] := 10; a[2] := 20; a[3] := 30;\n  Swap(x, y);\n  Swap(a[1], a[3]);\n  Swap(a[2], x);\n  writeln(x, ' ', y, ' ', a[1], a[2]:3, a[3]:3)\nend."},
    Case{"FunctionOverAnArray", "type TArr = array[1..6] of integer;\nvar a: TArr; i, m: integer;\nfunction MaxOf(b: TArr; n: integer): integer;\nvar i, r: integer;\nbegin\n  r := b[1];\n  for i := 2 to n do\n    if b[i] > r then r := b[i];\n  b[1] := -1;\n  MaxOf := r\nend;\nprocedure Fill(var b: TArr);\nvar i: integer;\nbegin\n  for i := 1 to 6 do b[i] := (i * 7) mod 5\nend;\nbegin\n  Fill(a);\n  m := MaxOf(a, 6);\n  for i := 1 to 6 do write(a[i]);\n  writeln(' ', m)\nend."},
    Case{"CallsInOneExpressionInOrder", "var k: integer;\nfunction F(n: integer): integer;\nbegin\n  write('F', n, ' ');\n  F := n\nend;\nfunction G(n: integer): integer;\nbegin\n  write('G', n, ' ');\n  G := n * 10\nend;\nbegin\n  k := F(1) + G(2);\n  writeln(k);\n  k := F(3) * G(4) - F(F(5) + 1);\n  writeln(k);\n  writeln(F(7), G(8));\n  if F(1) < G(0) then writeln('less') else writeln('not less')\nend."},
    Case{"ExitAndLocalsHidingGlobals", "var n, i: integer;\nfunction Find(x: integer): integer;\nvar i: integer;\nbegin\n  Find := 0;\n  for i := 1 to 10 do\n    if i * i >= x then\n    begin\n      Find := i;\n      exit\n    end;\n  Find := -1\nend;\nbegin\n  i := 77;\n  n := Find(50);\n  writeln(n, ' ', i, ' ', Find(1000))\nend."},
    Case{"RangeErrorInsideACall", "var a: array[1..3] of integer;\nprocedure Put(k: integer);\nbegin\n  write(k);\n  a[k] := k\nend;\nbegin\n  Put(1);\n  Put(3);\n  Put(4)\nend."},
    Case{"VarParametersForTheCallersLocals", "var total: integer;\nprocedure Sum(n: integer; var r: integer);\nvar t: integer;\nbegin\n  t := 0;\n  if n > 0 then Sum(n - 1, t);\n  r := t + n;\n  write(r, ' ')\nend;\nbegin\n  Sum(40, total);\n  writeln(total)\nend."},
        Case{"ElementPlacedBeforeTheCallItIsComparedWith", "var a: integer;\n  p: array[1..2] of integer;\nfunction F(n: integer): integer;\nbegin\n  write('F', n, ' ');\n  F := n\nend;\nbegin\n  p[1] := 0;\n  a := 3;\n  if p[a - 2] < F(1) then\n    write('less ');\n  a := 7;\n  if p[a - 3] < F(2) then\n    write('never')\nend."},
        Case{"FaultInAFunctionCalledByWrite", "var l: longint;\nfunction F(n: integer): integer;\nbegin\n  F := l\nend;\nbegin\n  l := 7;\n  writeln('x=', F(1):3);\n  l := 50000;\n  write('y=', F(2))\nend."},
        Case{"ValueOutOfRangeForAParameter", "var l: longint;\nprocedure P(k: integer);\nbegin\n  writeln(k)\nend;\nbegin\n  l := 30000;\n  P(l);\n  l := l * 2;\n  P(l)\nend."},
    Case{"ComparisonWithACallOnTheRight", "var x: integer; y: longint; b: array[1..2] of longint; k: longint;\nfunction F(n: integer): integer;\nbegin\n  x := x + 100; y := y + 100; b[1] := b[1] + 100;\n  F := n\nend;\nfunction L(n: longint): longint;\nbegin\n  L := F(n)\nend;\nprocedure Reset;\nbegin\n  x := 1; y := 1; b[1] := 1\nend;\nbegin\n  Reset; k := x + F(1); write(k, ' ');\n  Reset; k := y + F(1); write(k, ' ');\n  Reset; k := b[1] * F(2); write(k, ' ');\n  Reset; k := y - abs(F(1)); write(k, ' ');\n  Reset; k := y div F(1); write(k, ' ');\n  Reset; k := F(1) + y; writeln(k);\n  Reset; write(y = F(1), ' ');\n  Reset; write(y < F(50), ' ');\n  Reset; write(b[1] >= F(50), ' ');\n  Reset; write(x = F(1), ' ');\n  Reset; write(x = L(1), ' ');\n  Reset; write(y = abs(F(1)), ' ');\n  Reset; write(y + 1 = F(2), ' ');\n  Reset; if y = F(1) then writeln('equal') else writeln('not equal')\nend."},
    Case{"BooleanFunctionAndParameter", "var i: integer;\nfunction Even(n: integer; flip: boolean): boolean;\nbegin\n  Even := (n mod 2 = 0) <> flip\nend;\nbegin\n  for i := 1 to 4 do\n    if Even(i, i > 2) then write(i);\n  writeln(Even(3, true))\nend."}));
// clang-format on

// Two-dimensional arrays: fills by nested loops, a row's sum, the diagonal, both spellings of
// an element, a grid passed to routines, and an index outside either dimension.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Grids, AgreesWithFpc, ::testing::Values(
    Case{"FillRowSumsAndDiagonal", "const n = 3; m = 4;\nvar i, j, s, d: integer; a: array[1..n, 1..m] of integer;\nbegin\n  for i := 1 to n do\n    for j := 1 to m do\n      a[i, j] := i * 10 + j;\n  d := 0;\n  for i := 1 to n do\n  begin\n    s := 0;\n    for j := 1 to m do s := s + a[i][j];\n    d := d + a[i, i];\n    writeln(s)\n  end;\n  writeln(d)\nend."},
    Case{"ArrayOfArraysFromTheRowAbove", "var i, j: integer; b: array[0..3] of array[-1..1] of integer;\nbegin\n  for j := -1 to 1 do b[0][j] := j;\n  for i := 1 to 3 do\n    for j := -1 to 1 do\n      b[i][j] := b[i - 1][j] + b[i - 1, -j] * 2 + 1;\n  for i := 0 to 3 do begin for j := -1 to 1 do write(b[i, j]:5); writeln end\nend."},
    Case{"ColumnOutsideItsBounds", "var i, j: integer; a: array[1..3, 1..2] of integer;\nbegin\n  for i := 1 to 3 do\n    for j := 1 to 3 do\n    begin\n      write(i, j, ' ');\n      a[i, j] := i + j\n    end\nend."},
    Case{"RowOutsideItsBoundsInARead", "var i, k: integer; a: array[1..2, 1..2] of integer;\nbegin\n  a[1, 1] := 1; a[1, 2] := 2; a[2, 1] := 3; a[2, 2] := 4;\n  k := 0;\n  for i := 2 downto 0 do begin k := k + a[i][3 - i]; writeln(k) end\nend."},
    Case{"GridThroughRoutines", "type TM = array[1..3, 1..3] of integer;\nvar g: TM; t: integer;\nprocedure Fill(var m: TM);\nvar i, j: integer;\nbegin\n  for i := 1 to 3 do for j := 1 to 3 do m[i, j] := (i * 7 + j * 5) mod 4\nend;\nfunction Trace(m: TM): integer;\nvar i, r: integer;\nbegin\n  r := 0;\n  for i := 1 to 3 do r := r + m[i, i];\n  m[1, 1] := 99;\n  Trace := r\nend;\nprocedure Bump(var x: integer);\nbegin\n  x := x + 100\nend;\nbegin\n  Fill(g);\n  Bump(g[2, 3]);\n  t := Trace(g);\n  writeln(t, ' ', g[1, 1], ' ', g[2][3])\nend."},
    Case{"WholeGridCopied", "var i, j: integer; a, b: array[1..2, 1..3] of longint;\nbegin\n  for i := 1 to 2 do for j := 1 to 3 do a[i, j] := i - j;\n  b := a;\n  a[2, 2] := 50000;\n  for i := 1 to 2 do for j := 1 to 3 do write(b[i, j], a[i, j]:7)\nend."}));
// clang-format on

class RefusedAsFpcRefuses : public ::testing::TestWithParam<Case> {};

// What the parser refuses that Free Pascal's compiler refuses too: the loop's variable changed
// in its loop or reused by a loop inside, a constant past 64 bits, a case label twice, break
// outside a loop, arrays of other types copied, clrscr without crt.
TEST_P(RefusedAsFpcRefuses, BothRefuseIt) {
    // Each text should break one rule only, or the refusal could come from something else.
    // ConstantOverflow needs its third factor: 2147483647 squared is about 4.6e18 and still fits
    // in 64 bits signed, whose limit is about 9.2e18. In CaseLabelTwice the label 2 already lies
    // in the range 1..3.
    const std::string source = GetParam().source;
    // The type matters: any other exception, or none at all, fails the case. Being an EXPECT, it
    // lets the compiler be asked as well even when the parser wrongly accepts the text.
    EXPECT_THROW(pascal::parseProgram(source), SourceError);
    // Only the compiler is run. There is no parsed program here from which runWithFpc could build
    // its print statements.
    EXPECT_FALSE(compilesWithFpc(source, workFolder()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, RefusedAsFpcRefuses, ::testing::Values(
    Case{"LoopVariableAssigned", "var i: integer;\nbegin\n  for i := 1 to 3 do\n    i := i + 1\nend."},
    Case{"LoopVariableIncremented", "var i: integer;\nbegin\n  for i := 1 to 3 do inc(i, 2)\nend."},
    Case{"LoopOverTheOuterLoopsVariable", "var i: integer;\nbegin\n  for i := 1 to 3 do\n    for i := 1 to 2 do\n      write(i)\nend."},
    Case{"ConstantOverflow", "const c = 2147483647 * 2147483647 * 2147483647;\nbegin\nend."},
    Case{"CaseLabelTwice", "var i: integer;\nbegin\n  i := 1;\n  case i of 1..3: i := 0; 2: i := 1 end\nend."},
    Case{"BreakOutsideALoop", "begin\n  break\nend."},
    Case{"ArraysOfOtherBounds", "var a: array[1..3] of integer; b: array[0..2] of integer;\nbegin\n  a := b\nend."},
    Case{"ClearScreenWithoutCrt", "begin\n  clrscr\nend."}));
// clang-format on

// And what both accept, beside them: the variable assigned after its loop, a loop over it
// after the first.
TEST(RefusedAsFpcRefuses, NotTheLoopVariableOutsideItsLoop) {
    // The counterpart of LoopVariableAssigned and LoopOverTheOuterLoopsVariable: the same
    // assignment and the same second loop, but placed after the first loop has ended. A parser
    // that kept the variable locked for the rest of the program would pass the refusals above and
    // fail here.
    const std::string source =
        "var i: integer;\nbegin\n  for i := 1 to 3 do write(i);\n  i := 0;\n"
        "  for i := 1 to 2 do write(i)\nend.";
    EXPECT_NO_THROW(pascal::parseProgram(source));
    // This check also depends on fpc being there to run: a shell that cannot start it returns a
    // nonzero code, which counts as not compiling.
    EXPECT_TRUE(compilesWithFpc(source, workFolder()));
}

// Every bundled task, as a school computer runs it.
TEST(BundledTasks, AgreeWithFpc) {
    const auto files = bundledTaskFiles();
    // Guards the loop below, which would pass without comparing anything if the task folder were
    // empty or not found. An ASSERT is used so the test stops here.
    ASSERT_GE(files.size(), 12u);
    for (const auto &file : files) {
        const std::string text = readFile(file);
        // Supplies both the parsed program and the input that goes with it, so each task runs on
        // its own data.
        const Task task = readTask(text);
        // Free Pascal gets the whole text of the file. Anything after the final "end." does no
        // harm, as the print statements are placed by tokens and the compiler stops reading at
        // that point. The file name becomes the label, since one test covers all the tasks.
        expectAgreementOn(file.filename().string(), text, task.program, task.input);
    }
}

// Random programs of the language, each traced and compiled: the same output, values and
// faults. FPC_RANDOM_SEED and FPC_RANDOM_PROGRAMS set the first seed and how many.
TEST(RandomPrograms, AgreeWithFpc) {
    // Null when the variable is not set, which selects the defaults below.
    const char *seedText = std::getenv("FPC_RANDOM_SEED");
    const char *countText = std::getenv("FPC_RANDOM_PROGRAMS");
    // A seed given in the environment repeats a run exactly; otherwise each run starts somewhere
    // new. To repeat one failing program, set the seed to the number in its label and the count to
    // 1.
    const std::uint32_t first =
        seedText ? std::uint32_t(std::strtoul(seedText, nullptr, 10)) : std::random_device()();
    // Seven in ten have routines: 430 make about 300 with calls.
    const int count = countText ? std::atoi(countText) : 430;
    // Printed and flushed before the first program, so the seeds are known even if the run crashes
    // or hangs. With a first seed of 100 and 430 programs it reads 100 to 529.
    std::cout << "random programs: seeds " << first << " to " << first + std::uint32_t(count) - 1
              << std::endl;
    int faults = 0;
    // This count and the next are parts of `faults`, not additions to it: a program whose input
    // ran out is counted in both.
    int exhausted = 0;
    int words = 0;
    // Stops after the first program that disagrees, because a failed check inside expectAgreement
    // does not end this loop. Otherwise one difference could be reported hundreds of times, each
    // with a full source.
    for (int n = 0; n < count && !HasFailure(); ++n) {
        // Unsigned arithmetic, so a first seed near the top of the range wraps to 0 instead of
        // overflowing.
        const std::uint32_t seed = first + std::uint32_t(n);
        const std::string source = randomProgram(seed);
        // Made from the same seed as the source, so the one number in the label is enough to
        // rebuild both.
        const std::string input = randomProgramInput(seed);
        expectAgreement("seed " + std::to_string(seed), source, input);
        // expectAgreement returns nothing, so the program is parsed and traced a second time just
        // to learn how it ended. The failure is held by value because the outcome it is taken from
        // is a temporary.
        const std::optional<Fault> failure =
            traceToEnd(pascal::parseProgram(source), input).failure;
        faults += failure.has_value() ? 1 : 0;
        // The && binds tighter than the ?:, so the kind is read only when there is a failure.
        exhausted += failure && failure->kind == FaultKind::InputExhausted ? 1 : 0;
        words += failure && failure->kind == FaultKind::InputNotNumber ? 1 : 0;
    }
    // Shows how much the run really compared. Programs that end in a fault are held to their
    // output but not their final values, so a high share of faults means few values were checked.
    // After a disagreement the first number is still the count asked for, not the count run.
    std::cout << count << " programs, " << faults << " of them ending in a fault, " << exhausted
              << " where the input ran out, " << words << " at a word that is no number"
              << std::endl;
}

// Reading the input, held to Free Pascal given the same input: numbers split over lines and
// blanks, readln dropping the rest of a line, elements, and the faults of reading.
struct ReadCase {
    // Names the case in test output and serves as the label in expectAgreement.
    const char *name;
    const char *source;
    // The exact bytes of standard input. Line ends matter: ReadlnAloneAtTheEnd gives "4" with no
    // newline, so its later readln calls meet the end of the input.
    const char *input;
};

// The same service for ReadCase as the overload for Case: a failing parameter is shown by name.
void PrintTo(const ReadCase &c, std::ostream *os) {
    *os << c.name;
}

// Separate from AgreesWithFpc because a fixture has a single parameter type, and these cases carry
// an input as well.
class ReadsAsFpcReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsAsFpcReads, OnOutputValuesAndFaults) {
    // ReadlnDropsTheRestOfItsLine has to give 1 4 6: the first readln takes 1 and drops "2 3",
    // read takes 4, the bare readln drops the 5, and the last read takes 6. PrefixesOfBases reads
    // $1F as 31, &17 as octal 15, %101 as 5 and -0x10 as -16. In IndexReadBeforeItsElement the 2
    // must be stored in i before a[i] is located, so that 77 lands in a[2].
    expectAgreement(GetParam().name, GetParam().source, GetParam().input);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Input, ReadsAsFpcReads, ::testing::Values(
    ReadCase{"PairOnALine", "var s, t: integer;\nbegin\n  readln(s, t);\n  if (s > 10) and not (t < 5) then writeln('YES') else writeln('NO');\n  writeln(s + t)\nend.", "11 7\n"},
    ReadCase{"ReadlnDropsTheRestOfItsLine", "var a, b, c: longint;\nbegin\n  readln(a);\n  read(b);\n  readln;\n  read(c);\n  writeln(a, ' ', b, ' ', c)\nend.", "1 2 3\n4 5\n6\n"},
    ReadCase{"NumbersAcrossBlankLinesAndTabs", "var a, b: integer;\nbegin\n  readln(a, b);\n  writeln(a * b)\nend.", "\n  -3\n\n\t+12 99\n"},
    ReadCase{"PrefixesOfBases", "var a, b, c, d: longint;\nbegin\n  read(a, b, c, d);\n  writeln(a, ' ', b, ' ', c, ' ', d)\nend.", "$1F &17 %101 -0x10"},
    ReadCase{"ArrayOneALine", "var i, n: integer; a: array[1..5] of integer;\nbegin\n  readln(n);\n  for i := 1 to n do readln(a[i]);\n  for i := n downto 1 do write(a[i], ' ')\nend.", "3\n10\n20 21\n30\n"},
    ReadCase{"IndexReadBeforeItsElement", "var i: integer; a: array[0..3] of integer;\nbegin\n  a[2] := 0;\n  read(i, a[i]);\n  writeln(a[2])\nend.", "2 77"},
    ReadCase{"AWordIsNoNumber", "var a, b: integer;\nbegin\n  read(a);\n  writeln(a);\n  read(b);\n  writeln(b)\nend.", "5 five\n"},
    ReadCase{"ANumberRunIntoLetters", "var a: integer;\nbegin\n  write('>');\n  read(a)\nend.", "12x\n"},
    ReadCase{"PastIntegersRange", "var a: integer;\nbegin\n  read(a);\n  writeln(a)\nend.", "40000\n"},
    ReadCase{"InputRunsOut", "var a, b: integer;\nbegin\n  readln(a);\n  writeln(a);\n  readln(b);\n  writeln(b)\nend.", "7\n"},
    ReadCase{"ReadlnAloneAtTheEnd", "var a: integer;\nbegin\n  readln(a);\n  readln;\n  readln;\n  writeln(a)\nend.", "4"}));
// clang-format on
