/*
 * Runs the built-in array-shifting program step by step under run control and checks what reaches
 * a recording display and a recording observer: captions, marks, highlighted lines, screen text,
 * buttons and timer. The run tests build a fresh Demonstration, bring it to some point with
 * commands such as start, next and tick, and compare what was recorded with expected values
 * written out by hand. start() and startAutomatic() already perform the first step, so step counts
 * include it. The display, the index set and the number formatting are also tested on their own,
 * without a run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle/step_machine.h"
#include "recording_display.h"
#include "recording_observer.h"
#include "run/run_control.h"
#include "tasks/built_in_task.h"

using namespace engine;
using namespace oracle;

namespace {

// Eleven numbers of three characters each, 33 in all, printed from the array as the fill loop
// leaves it.
const std::string FirstRow = "  0  1  2  3  4  5  6  7  8  9 10";
// The same array after the shift: the 1 that moved into A[0] is overwritten by the saved 10, and
// A[10] keeps its own value, so 10 stands at indices 0, 9 and 10.
const std::string SecondRow = " 10  2  3  4  5  6  7  8  9 10 10";
const CellState Read = CellState::Read, Written = CellState::Written, Idle = CellState::Idle;

// The built-in program under run control, as the window wires it, on a recording display.
struct Demonstration {
    // Members are constructed in the order they are declared, and machine and run are built from
    // the ones above them, so display must stay first and run last.
    RecordingDisplay display;
    StepMachine machine{display};
    RecordingObserver observer;
    RunControl run{machine, display, observer};

    // The hint's lines are marked before any run begins. They are gone once a run has ended or was
    // stopped, as expectIdleView checks.
    Demonstration() { display.MarkBlock(builtin::HintBlock); }

    // Performs steps until the next one is `step`, with i equal to `i` when that is given.
    void runUpTo(Step step, int i = -1) {
        // A whole run has 94 steps, so 200 passes are enough for any step that does come, and a
        // wrong step or i ends in a failure instead of an endless loop.
        for (int guard = 0; guard < 200; ++guard) {
            // The test comes before the step, so on return the wanted step is still to be
            // performed, and a machine that already stands there is not moved. A negative i
            // accepts whatever value i has.
            if (machine.nextStep() == step && (i < 0 || machine.state().i == i))
                return;
            run.next();
        }
        // Reached too when the run is automatic, because next() does nothing in that mode and the
        // machine never moves.
        ADD_FAILURE() << "step " << int(step) << " with i = " << i << " never came";
    }
    // Comes on top of the step that start() performs: start() and then steps(60) makes 61 steps.
    void steps(int count) {
        for (int n = 0; n < count; ++n) run.next();
    }
};

// The order of a whole run as the program's loops give it.
std::vector<Step> expectedStepOrder() {
    // Adds up to 1 + 22 + 1 + 22 + 3 + 20 + 2 + 22 + 1 = 94 steps.
    std::vector<Step> order{Step::FillLoopEntry};
    // The loop's entry step is pushed by the caller. Each pass is then the body followed by the
    // header, and the header of the last pass is the one that leaves the loop.
    auto loop = [&](Step body, Step header, int passes) {
        for (int p = 0; p < passes; ++p) order.push_back(body), order.push_back(header);
    };
    loop(Step::FillElement, Step::FillLoopNext, 11);
    order.push_back(Step::PrintLoopEntry);
    loop(Step::PrintElement, Step::PrintLoopNext, 11);
    order.insert(order.end(), {Step::EndFirstRow, Step::SaveLast, Step::ShiftLoopEntry});
    // Ten passes and not eleven: the shift reads A[i+1], so i stops at 9.
    loop(Step::ShiftElement, Step::ShiftLoopNext, 10);
    order.insert(order.end(), {Step::StoreFirst, Step::ReprintLoopEntry});
    loop(Step::ReprintElement, Step::ReprintLoopNext, 11);
    order.push_back(Step::ProgramEnd);
    return order;
}

// Joins the captions of A[0] to A[10] with single blanks, so that one string shows the whole
// array, with \"?!\" for elements that show no value.
std::string arrayCaptions(const RecordingDisplay &d) {
    std::string text;
    for (int j = 0; j <= 10; ++j) text += (j ? " " : "") + d.element(j).caption;
    return text;
}

// Gives the indices in rising order, so the expected lists in the tables must be sorted too.
std::vector<int> elementsIn(const RecordingDisplay &d, CellState state) {
    std::vector<int> indices;
    for (int j = 0; j <= 10; ++j)
        if (d.element(j).state == state)
            indices.push_back(j);
    return indices;
}

void expectIdleView(const RecordingDisplay &d) {
    EXPECT_EQ(d.currentLine(), 0);
    EXPECT_TRUE(d.blockLines().empty());
    for (const auto &[name, cell] : d.cells) {
        EXPECT_EQ(cell.caption, "?!") << name;
        EXPECT_EQ(cell.state, Idle) << name;
    }
}

}  // namespace

TEST(ProgramText, KeepsItsBlanksAndTab) {
    const auto &lines = builtin::ProgramLines;
    // ASSERT ends the test here if the count is wrong, because the checks below index up to
    // lines[16].
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "program ege;");
    EXPECT_EQ(lines[1], "var ");
    EXPECT_EQ(lines[9], "  writeln; \t");
    EXPECT_EQ(lines[11], "  for i := 0 to 9 do ");
    EXPECT_EQ(lines[12], "    A[i] := A[i+1]; ");
    EXPECT_EQ(lines[16], "end.");
}

TEST(StepMachine, CompleteRunPerformsTheProgram) {
    Demonstration demo;
    EXPECT_EQ(demo.display.blockLines(), (std::vector<int>{4, 6, 7, 11, 12, 13, 14}));
    // Taken before start(), which performs this step at once; read afterwards, it would already be
    // the second one.
    std::vector<Step> performed{demo.machine.nextStep()};
    demo.run.start();
    while (demo.run.mode() != RunMode::Idle) {
        // Each step is noted before next() performs it. After ProgramEnd the mode is Idle, so the
        // first step of a further run is not added.
        performed.push_back(demo.machine.nextStep());
        demo.run.next();
    }

    EXPECT_EQ(performed, expectedStepOrder());
    EXPECT_EQ(performed.size(), 94u);
    // The loops have run out when these are checked: i is 11, one past the last index printed, and
    // k still holds the 10 saved from A[10].
    const std::array<std::int32_t, 11> finalA{10, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
    EXPECT_EQ(demo.machine.state().A, finalA);
    EXPECT_EQ(demo.machine.state().k, 10);
    EXPECT_EQ(demo.machine.state().i, 11);
    // The end of a run leaves the machine at its first step, ready for another start.
    EXPECT_EQ(demo.machine.nextStep(), Step::FillLoopEntry);
    // The empty string is the blank line between the two rows, and the end message takes a line of
    // its own below the second row.
    EXPECT_EQ(demo.display.screen,
              (std::vector<std::string>{FirstRow, "", SecondRow, "Программа закончена..."}));
    EXPECT_EQ(FirstRow.size(), 33u);
    expectIdleView(demo.display);
}

// One row of the table: the step to perform, the i at which to perform it, and all that the
// display must show right after it. In a loop the same step comes many times, so i picks the pass.
struct StepView {
    Step step;
    int i;  // the value of i when the step begins; -1 for the first time the step comes
    int line;
    std::vector<int> block;
    std::string iCaption;
    CellState iState;
    std::string kCaption;
    CellState kState;
    std::vector<int> written;
    std::vector<int> read;
    std::string captions;
    // The step that must follow, which shows whether a loop header goes round again or leaves:
    // FillLoopNext leads to FillElement at i = 3 but to PrintLoopEntry at i = 10.
    Step next;
};

// GoogleTest finds this overload by the argument's type and names a failed row with it instead of
// dumping its bytes.
void PrintTo(const StepView &v, std::ostream *os) {
    *os << "step " << int(v.step) << " i=" << v.i;
}

class StepViews : public ::testing::TestWithParam<StepView> {};

TEST_P(StepViews, ShowWhatTheStepDid) {
    const StepView &v = GetParam();
    Demonstration demo;
    demo.run.start();  // performs the first step
    // The first step is already done by start(). Looking for it again would walk through the whole
    // run to the idle machine, where next() does nothing and only the idle view would be seen.
    if (v.step != Step::FillLoopEntry) {
        // v.i is the value before the step, while the caption checked below is the one after it:
        // FillLoopNext at i = 3 must show \"4\".
        demo.runUpTo(v.step, v.i);
        demo.run.next();
    }

    const RecordingDisplay &d = demo.display;
    EXPECT_EQ(d.currentLine(), v.line);
    EXPECT_EQ(d.blockLines(), v.block);
    EXPECT_EQ(d.cell("i").caption, v.iCaption);
    EXPECT_EQ(d.cell("i").state, v.iState);
    EXPECT_EQ(d.cell("k").caption, v.kCaption);
    EXPECT_EQ(d.cell("k").state, v.kState);
    // Marks can outlast the step that made them: ShiftLoopEntry still shows A[10] as read from
    // SaveLast, and ShiftLoopNext is the step after which it is gone.
    EXPECT_EQ(elementsIn(d, Written), v.written);
    EXPECT_EQ(elementsIn(d, Read), v.read);
    EXPECT_EQ(arrayCaptions(d), v.captions);
    EXPECT_EQ(demo.machine.nextStep(), v.next);
}

// What the array's cells show from the end of the fill loop until the first shift, as
// arrayCaptions joins them.
const std::string AfterFill = "0 1 2 3 4 5 6 7 8 9 10";
const std::string Unset = "?! ?! ?! ?! ?! ?! ?! ?! ?! ?! ?!";
// What the cells show from StoreFirst on, until the end of the run hides the values.
const std::string Shifted = "10 2 3 4 5 6 7 8 9 10 10";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Steps, StepViews, ::testing::Values(
    StepView{Step::FillLoopEntry, -1, 6, {6, 7}, "0", Written, "?!", Idle, {}, {}, Unset, Step::FillElement},
    StepView{Step::FillElement, 3, 7, {6, 7}, "3", Read, "?!", Idle, {3}, {}, "0 1 2 3 ?! ?! ?! ?! ?! ?! ?!", Step::FillLoopNext},
    StepView{Step::FillLoopNext, 3, 6, {6, 7}, "4", Written, "?!", Idle, {}, {}, "0 1 2 3 ?! ?! ?! ?! ?! ?! ?!", Step::FillElement},
    StepView{Step::FillLoopNext, 10, 6, {6, 7}, "11", Written, "?!", Idle, {}, {}, AfterFill, Step::PrintLoopEntry},
    StepView{Step::PrintLoopEntry, -1, 8, {8, 9}, "0", Written, "?!", Idle, {}, {}, AfterFill, Step::PrintElement},
    StepView{Step::PrintElement, 2, 9, {8, 9}, "2", Idle, "?!", Idle, {}, {2}, AfterFill, Step::PrintLoopNext},
    StepView{Step::PrintLoopNext, 10, 8, {8, 9}, "11", Written, "?!", Idle, {}, {}, AfterFill, Step::EndFirstRow},
    StepView{Step::EndFirstRow, -1, 10, {}, "11", Idle, "?!", Idle, {}, {}, AfterFill, Step::SaveLast},
    StepView{Step::SaveLast, -1, 11, {}, "11", Idle, "10", Written, {}, {10}, AfterFill, Step::ShiftLoopEntry},
    StepView{Step::ShiftLoopEntry, -1, 12, {12, 13}, "0", Written, "10", Idle, {}, {10}, AfterFill, Step::ShiftElement},
    StepView{Step::ShiftElement, 4, 13, {12, 13}, "4", Idle, "10", Idle, {4}, {5}, "1 2 3 4 5 5 6 7 8 9 10", Step::ShiftLoopNext},
    StepView{Step::ShiftLoopNext, 4, 12, {12, 13}, "5", Written, "10", Idle, {}, {}, "1 2 3 4 5 5 6 7 8 9 10", Step::ShiftElement},
    StepView{Step::ShiftLoopNext, 9, 12, {12, 13}, "10", Written, "10", Idle, {}, {}, "1 2 3 4 5 6 7 8 9 10 10", Step::StoreFirst},
    StepView{Step::StoreFirst, -1, 14, {}, "10", Idle, "10", Read, {0}, {}, Shifted, Step::ReprintLoopEntry},
    StepView{Step::ReprintLoopEntry, -1, 15, {15, 16}, "0", Written, "10", Idle, {}, {}, Shifted, Step::ReprintElement},
    StepView{Step::ReprintElement, 10, 16, {15, 16}, "10", Idle, "10", Idle, {}, {10}, Shifted, Step::ReprintLoopNext},
    StepView{Step::ReprintLoopNext, 10, 15, {15, 16}, "11", Written, "10", Idle, {}, {}, Shifted, Step::ProgramEnd},
    StepView{Step::ProgramEnd, -1, 0, {}, "?!", Idle, "?!", Idle, {}, {}, Unset, Step::FillLoopEntry}));
// clang-format on

TEST(StepMachine, EveryShiftStepWritesLeftOfWhatItReads) {
    Demonstration demo;
    demo.run.start();
    // The demonstration is kept from pass to pass, so runUpTo only has to walk from one shift step
    // to the next.
    for (int i = 0; i <= 9; ++i) {
        demo.runUpTo(Step::ShiftElement, i);
        demo.run.next();
        // Exactly one element may be marked each way. With i = 4 that is A[4] written and A[5]
        // read, and marks left from the pass before would make the lists longer.
        EXPECT_EQ(elementsIn(demo.display, Written), std::vector<int>{i});
        EXPECT_EQ(elementsIn(demo.display, Read), std::vector<int>{i + 1});
    }
}

// A place to interrupt an automatic run, with the screen that must remain after stop().
struct StopPoint {
    const char *name;
    int stepsBeforeStop;  // including the first
    std::vector<std::string> screen;
};

void PrintTo(const StopPoint &p, std::ostream *os) {
    *os << p.name;
}

class StopPoints : public ::testing::TestWithParam<StopPoint> {};

// Stopping keeps what was printed, puts the end message below it, and brings buttons, timer,
// machine and view back to idle.
TEST_P(StopPoints, KeepTheOutputAndAddTheEndMessage) {
    const StopPoint &p = GetParam();
    Demonstration demo;
    demo.run.startAutomatic();
    // Starts at 1 because startAutomatic() has performed the first step: for 24 steps there are 23
    // ticks.
    for (int n = 1; n < p.stepsBeforeStop; ++n) demo.run.tick();
    // Checked before stop(), which sets the count back to 0; a wrong count would make the screens
    // below meaningless.
    ASSERT_EQ(demo.run.stepsTaken(), p.stepsBeforeStop);
    demo.run.stop();

    EXPECT_EQ(demo.display.screen, p.screen);
    // Compared with value-initialised ButtonStates, which must therefore describe the idle window,
    // where Start and Auto are enabled.
    EXPECT_EQ(demo.observer.buttons, ButtonStates{});
    EXPECT_FALSE(demo.observer.timerArmed);
    EXPECT_EQ(demo.run.mode(), RunMode::Idle);
    EXPECT_EQ(demo.machine.nextStep(), Step::FillLoopEntry);
    expectIdleView(demo.display);
}

// Added by the stop as a line of its own. After the writeln the last screen line is empty, and the
// message goes below it and does not fill it.
const std::string End = "Программа закончена...";

// Steps: the first, 22 of the fill loop, the print loop's entry, then two per printed number;
// the writeln is step 47.
INSTANTIATE_TEST_SUITE_P(
    Screens, StopPoints,
    ::testing::Values(StopPoint{"BeforeFirstWrite", 24, {End}},
                      StopPoint{"InFirstRow", 29, {"  0  1  2", End}},
                      StopPoint{"FirstRowBeforeWriteln", 46, {FirstRow, End}},
                      StopPoint{"AfterWriteln", 47, {FirstRow, "", "", End}},
                      StopPoint{"InSecondRow", 76, {FirstRow, "", " 10  2  3", End}}));

TEST(StepMachine, SecondRunHidesTheOldValuesUntilWritten) {
    Demonstration demo;
    demo.run.start();
    // Makes 61 steps, past SaveLast at step 48, so that k and all of the array have shown values
    // which the second run must hide.
    demo.steps(60);
    demo.run.stop();
    demo.run.start();
    // A new start clears the screen of the stopped run, its end message included.
    EXPECT_EQ(demo.display.screen, std::vector<std::string>{});
    demo.runUpTo(Step::FillElement, 2);
    // Two passes of the fill loop are done and the third is still to come, so only A[0] and A[1]
    // show values, although the first run had filled all eleven.
    EXPECT_EQ(arrayCaptions(demo.display), "0 1 ?! ?! ?! ?! ?! ?! ?! ?! ?!");
    EXPECT_EQ(demo.display.cell("k").caption, "?!");
}

TEST(RunControl, ArmsTheTimerAfterEveryAutomaticStepButTheLast) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "by hand");
        Demonstration demo;
        automatic ? demo.run.startAutomatic() : demo.run.start();
        // startAutomatic() arms the timer once for the step it performs itself; a run by hand
        // never arms it.
        EXPECT_EQ(demo.observer.timerArms, automatic ? 1 : 0);
        while (demo.run.mode() != RunMode::Idle) {
            const int before = demo.observer.timerArms;
            // Must be read before the step: afterwards the machine already stands at the first
            // step of the next run.
            const bool last = demo.machine.nextStep() == Step::ProgramEnd;
            automatic ? demo.run.tick() : demo.run.next();
            // Compares the difference and not the total, so a timer armed twice for one step is
            // caught at that step.
            EXPECT_EQ(demo.observer.timerArms - before, automatic && !last ? 1 : 0);
            EXPECT_EQ(demo.observer.timerArmed, automatic && !last);
        }
        // A run of 94 steps arms the timer after each of them but ProgramEnd.
        EXPECT_EQ(demo.observer.timerArms, automatic ? 93 : 0);
    }
}

// Commands given one after another from the idle window, and what run control then shows: the
// buttons {Start, Next, Stop, Auto, Pause}, the mode, the timer and the steps taken.
enum class Command { Start, Auto, Next, Pause, Stop, Tick, Back };

// A sequence of commands and the state it must end in. Disabled commands stand among them too, and
// those must leave the state as it was.
struct CommandCase {
    const char *name;
    std::vector<Command> commands;
    // One digit per button in the order above, 1 for enabled: \"10010\" is the idle window,
    // \"01101\" a run by hand or paused, \"00101\" an automatic run.
    const char *buttons;
    RunMode mode;
    bool timerArmed;
    // Counts the first step too and goes back to 0 on Stop. Pause neither adds nor removes a step,
    // while Back takes one away but never the first.
    int steps;
};

void PrintTo(const CommandCase &c, std::ostream *os) {
    *os << c.name;
}

// Turns the states into the tables' digits. The order of the list must match the one the tables
// are written in.
std::string buttonString(const ButtonStates &b) {
    std::string s;
    for (bool on : {b.start, b.next, b.stop, b.automatic, b.pause}) s += on ? '1' : '0';
    return s;
}

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, LeaveTheButtonsAndTimerAsTheRunNeeds) {
    const CommandCase &c = GetParam();
    Demonstration demo;
    // The commands go straight to run control, with no look at whether their buttons are enabled,
    // so it is run control itself that must ignore the disabled ones.
    for (Command command : c.commands) {
        switch (command) {
            case Command::Start:
                demo.run.start();
                break;
            case Command::Auto:
                demo.run.startAutomatic();
                break;
            case Command::Next:
                demo.run.next();
                break;
            case Command::Pause:
                demo.run.togglePause();
                break;
            case Command::Stop:
                demo.run.stop();
                break;
            case Command::Tick:
                demo.run.tick();
                break;
            case Command::Back:
                demo.run.back();
                break;
        }
    }
    EXPECT_EQ(buttonString(demo.run.buttons()), c.buttons);
    // The observer must have been told of the same states that run control reports when asked;
    // checking one alone would miss a change that was never announced.
    EXPECT_EQ(buttonString(demo.observer.buttons), c.buttons);
    EXPECT_EQ(demo.run.mode(), c.mode);
    EXPECT_EQ(demo.run.timerArmed(), c.timerArmed);
    EXPECT_EQ(demo.observer.timerArmed, c.timerArmed);
    EXPECT_EQ(demo.run.stepsTaken(), c.steps);
}

using C = Command;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Commands, ::testing::Values(
    CommandCase{"Idle", {}, "10010", RunMode::Idle, false, 0},
    CommandCase{"Start", {C::Start}, "01101", RunMode::ByHand, false, 1},
    CommandCase{"StartThenNext", {C::Start, C::Next, C::Next}, "01101", RunMode::ByHand, false, 3},
    CommandCase{"Auto", {C::Auto}, "00101", RunMode::Automatic, true, 1},
    CommandCase{"AutoTicks", {C::Auto, C::Tick, C::Tick}, "00101", RunMode::Automatic, true, 3},
    CommandCase{"PauseInAuto", {C::Auto, C::Tick, C::Pause}, "01101", RunMode::Paused, false, 2},
    CommandCase{"PauseTwice", {C::Auto, C::Pause, C::Pause, C::Tick}, "00101", RunMode::Automatic, true, 2},
    CommandCase{"PauseByHand", {C::Start, C::Pause}, "00101", RunMode::Automatic, true, 1},
    CommandCase{"StopByHand", {C::Start, C::Next, C::Stop}, "10010", RunMode::Idle, false, 0},
    CommandCase{"StopInAuto", {C::Auto, C::Tick, C::Stop}, "10010", RunMode::Idle, false, 0},
    // Commands whose buttons are disabled do nothing.
    CommandCase{"NextWhenIdle", {C::Next}, "10010", RunMode::Idle, false, 0},
    CommandCase{"PauseWhenIdle", {C::Pause}, "10010", RunMode::Idle, false, 0},
    CommandCase{"StopWhenIdle", {C::Stop}, "10010", RunMode::Idle, false, 0},
    CommandCase{"NextInAuto", {C::Auto, C::Next}, "00101", RunMode::Automatic, true, 1},
    CommandCase{"StartInARun", {C::Start, C::Next, C::Start, C::Auto}, "01101", RunMode::ByHand, false, 2},
    CommandCase{"TickUnarmed", {C::Start, C::Tick}, "01101", RunMode::ByHand, false, 1},
    CommandCase{"TickAfterPause", {C::Auto, C::Pause, C::Tick}, "01101", RunMode::Paused, false, 1},
    CommandCase{"BackByHand", {C::Start, C::Next, C::Next, C::Back}, "01101", RunMode::ByHand, false, 2},
    CommandCase{"BackWhenPaused", {C::Auto, C::Tick, C::Pause, C::Back}, "01101", RunMode::Paused, false, 1},
    CommandCase{"BackAtFirstStep", {C::Start, C::Back}, "01101", RunMode::ByHand, false, 1},
    CommandCase{"BackInAuto", {C::Auto, C::Tick, C::Back}, "00101", RunMode::Automatic, true, 2}));
// clang-format on

TEST(RunControl, BackShowsWhatTheStepBeforeShowed) {
    // Points of the run by steps taken: within the loops, around the writeln and the end of
    // the shift loop.
    for (int steps : {2, 5, 11, 47, 48, 57, 69, 70, 80, 91}) {
        SCOPED_TRACE(steps);
        // Two runs side by side: one goes a step further and comes back, the other never went
        // there, and both must look the same.
        Demonstration before, after;
        before.run.start();
        // With start()'s own step this makes steps - 1 in all, the number the other run has after
        // its back(). For 11 that is 10 against 11 less one.
        before.steps(steps - 2);
        after.run.start();
        after.steps(steps - 1);
        after.run.back();
        EXPECT_EQ(after.run.stepsTaken(), before.run.stepsTaken());
        EXPECT_EQ(after.machine.nextStep(), before.machine.nextStep());
        EXPECT_TRUE(after.display.sameView(before.display));
        after.run.next();  // and the run goes on from there as it did
        before.run.next();
        EXPECT_TRUE(after.display.sameView(before.display));
    }
}

// From the end of the run, Back goes to its last step, where the cells still show the final
// values, in a run by hand that goes on from there; after Stop there is nothing to go back to.
TEST(RunControl, BackFromTheEndShowsTheLastStep) {
    // One run goes through its end and back; the other stops short of the end and shows what the
    // first must look like.
    Demonstration ended, stepped;
    ended.run.start();
    // Performs the remaining 93 of the 94 steps, ProgramEnd included, so the run has ended by
    // itself and was not stopped.
    ended.steps(93);
    ASSERT_EQ(ended.run.mode(), RunMode::Idle);
    ASSERT_EQ(ended.run.shownStep(), 94);
    ASSERT_TRUE(ended.run.canGoBack());
    ended.run.back();
    stepped.run.start();
    // Brings this run to 93 steps, the last one before ProgramEnd.
    stepped.steps(92);
    EXPECT_EQ(ended.run.mode(), RunMode::ByHand);
    EXPECT_EQ(ended.run.shownStep(), 93);
    EXPECT_TRUE(ended.display.sameView(stepped.display));
    EXPECT_EQ(ended.observer.buttons, stepped.observer.buttons);
    ended.run.next();
    EXPECT_EQ(ended.run.mode(), RunMode::Idle);
    EXPECT_EQ(ended.run.shownStep(), 94);

    Demonstration stopped;
    stopped.run.start();
    stopped.steps(10);
    stopped.run.stop();
    // Stop leaves no way back, unlike a run that came to its end, and back() must then change
    // neither the mode nor the screen.
    EXPECT_FALSE(stopped.run.canGoBack());
    const std::vector<std::string> screen = stopped.display.screen;
    stopped.run.back();
    EXPECT_EQ(stopped.run.mode(), RunMode::Idle);
    EXPECT_EQ(stopped.display.screen, screen);
}

// The numbers given here are steps the machine does not know. It must stay where it is, and the
// run must not go on by itself.
class UnknownSteps : public ::testing::TestWithParam<int> {};

TEST_P(UnknownSteps, ChangeNothing) {
    Demonstration demo;
    demo.run.startAutomatic();
    // Goes into the print loop first, 31 steps in all, so that there are values, marks and output
    // which a wrong step could disturb.
    for (int n = 0; n < 30; ++n) demo.run.tick();
    // Copies of the display and of the machine's state, to compare with after the unknown step.
    const RecordingDisplay before = demo.display;
    const MachineState state = demo.machine.state();
    const int arms = demo.observer.timerArms;

    demo.machine.setNextStep(Step(GetParam()));
    // The tick uses up the armed timer. As nothing is performed, the timer is not armed again, so
    // an automatic run comes to rest here.
    demo.run.tick();

    EXPECT_EQ(int(demo.machine.nextStep()), GetParam());
    EXPECT_EQ(demo.machine.state().i, state.i);
    EXPECT_EQ(demo.machine.state().A, state.A);
    EXPECT_EQ(demo.observer.timerArms, arms);
    EXPECT_FALSE(demo.run.timerArmed());
    EXPECT_TRUE(demo.display.sameView(before));
}

INSTANTIATE_TEST_SUITE_P(OutsideTheTable, UnknownSteps,
                         ::testing::Values(-1, 5, 15, 130, 160, 171, 1000));

class HighlightLines : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HighlightLines, LeaveAtMostOneLineCurrent) {
    RecordingDisplay d;
    // Gives the display a highlighted line to lose; without it, a number outside the program would
    // give 0 even if it were simply ignored.
    d.HighlightLine(5);
    d.HighlightLine(GetParam().first);
    EXPECT_EQ(d.currentLine(), GetParam().second);
}

// Each pair is the line asked for and the line then current. The program has 17 lines, so 18 and
// -1 leave none, just as 0 does.
INSTANTIATE_TEST_SUITE_P(Lines, HighlightLines,
                         ::testing::Values(std::pair{1, 1}, std::pair{17, 17}, std::pair{0, 0},
                                           std::pair{18, 0}, std::pair{-1, 0}));

TEST(DisplayOperations, EmptyBlockLeavesNoLineInTheBlock) {
    RecordingDisplay d;
    d.MarkBlock(builtin::HintBlock);
    EXPECT_EQ(d.blockLines(), (std::vector<int>{4, 6, 7, 11, 12, 13, 14}));
    d.MarkBlock({});
    EXPECT_TRUE(d.blockLines().empty());
}

TEST(DisplayOperations, ShowValueWithoutMarkKeepsTheState) {
    RecordingDisplay d;
    // With true as the last argument, the cell is marked as written along with its new caption;
    // with false, only the caption changes.
    d.ShowValue(CellId::variable("i"), "7", true);
    EXPECT_EQ(d.cell("i").state, Written);
    d.ShowValue(CellId::variable("i"), "?!", false);
    EXPECT_EQ(d.cell("i").caption, "?!");
    EXPECT_EQ(d.cell("i").state, Written);
}

// Cells by the program's own variables and bounds: any bounds, several arrays; indices outside
// the bounds and names the program lacks are no cells, and touching them changes nothing.
TEST(DisplayOperations, CellsFollowTheDeclaredVariablesAndBounds) {
    // Two variables, eleven elements of B and three of C make the 16 cells counted below.
    RecordingDisplay d(MemoryLayout{{"s", "j"}, {{"B", -5, 5}, {"C", 1, 3}}}, 9);
    d.MarkArrayWritten("B", {-5, 0});
    // Only 5 lies within B's bounds. The other three must be dropped without marking a neighbour
    // or adding a cell.
    d.MarkArrayRead("B", {5, 6, -6, 300});
    d.MarkArrayRead("C", {1});
    d.MarkArrayRead("D", {1});
    d.MarkWritten(CellId::variable("j"));
    d.MarkWritten(CellId::variable("x"));
    d.ShowValue(CellId::element("C", 4), "1", true);
    d.SetCaption(CellId::element("B", -5), "12");

    // Collects the marked cells in the order d.cells gives them, which the expected list follows:
    // B[-5] comes before B[0].
    std::vector<std::string> marked;
    for (const auto &[name, cell] : d.cells)
        if (cell.state != Idle)
            marked.push_back(name + (cell.state == Read ? " read" : " written"));
    EXPECT_EQ(marked, (std::vector<std::string>{"B[-5] written", "B[0] written", "B[5] read",
                                                "C[1] read", "j written"}));
    EXPECT_EQ(d.cell("B[-5]").caption, "12");
    // Counted after the calls with unknown names and indices, so a cell created by mistake on
    // access would show up here.
    EXPECT_EQ(d.cells.size(), 16u);

    // Clears the marks of both arrays at once but leaves those of the variables.
    d.ClearArrayMarks();
    EXPECT_EQ(d.cell("B[0]").state, Idle);
    EXPECT_EQ(d.cell("C[1]").state, Idle);
    EXPECT_EQ(d.cell("j").state, Written);  // not an array's cell
    d.ShowCellsUnset();
    for (const auto &[name, cell] : d.cells) {
        EXPECT_EQ(cell.caption, "?!") << name;
        EXPECT_EQ(cell.state, Idle) << name;
    }
}

TEST(DisplayOperations, ScreenLinesFollowWriteAndAddLine) {
    RecordingDisplay d;
    d.Write("  1");
    d.Write("  2");
    EXPECT_EQ(d.screen, std::vector<std::string>{"  1  2"});
    d.Clear();
    d.AddLine("");
    EXPECT_EQ(d.screen, std::vector<std::string>{""});
    // Continues the empty line that AddLine opened and does not start another, as a second row
    // continues the line a writeln leaves.
    d.Write(" 10");
    d.AddLine("end");
    EXPECT_EQ(d.screen, (std::vector<std::string>{" 10", "end"}));
}

// Any line of the longest program a task may hold, on either side of the word the short ones
// fit in; never a negative number.
TEST(IndexSet, HoldsAnyNonNegativeNumber) {
    // The members lie on both sides of 64 and 256, so a number that wraps round or falls off a
    // word's end would be noticed. The -1 must be ignored.
    IndexSet set{0, 63, 64, 255, 256, 300, 1000, -1};
    for (int member : {0, 63, 64, 255, 256, 300, 1000}) EXPECT_TRUE(set.contains(member)) << member;
    // Neighbours of members as well as numbers far past the largest one; asking for these must
    // give false, not fail.
    for (int other : {-1, 1, 62, 65, 299, 999, 1001, 100000})
        EXPECT_FALSE(set.contains(other)) << other;
    // A later insert into the original must not reach the copy, so the two may not share storage
    // for the large numbers.
    const IndexSet copy = set;
    set.insert(500);
    EXPECT_TRUE(set.contains(500));
    EXPECT_FALSE(copy.contains(500));
    EXPECT_TRUE(IndexSet{}.empty());
    EXPECT_TRUE(IndexSet{-5}.empty());
    EXPECT_FALSE(IndexSet{1000}.empty());
}

// Shorter numbers are filled up with blanks on the left, which gives the printed rows their even
// columns; decimal() adds none.
TEST(Formatting, PrintsInThreeCharacters) {
    EXPECT_EQ(formatted3(0), "  0");
    EXPECT_EQ(formatted3(10), " 10");
    EXPECT_EQ(decimal(11), "11");
}
