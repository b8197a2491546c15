#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_text.h"
#include "recording_display.h"
#include "step_machine.h"
#include "stop_action.h"

using namespace engine;

namespace {

const std::string FirstRow = "  0  1  2  3  4  5  6  7  8  9 10";
const std::string SecondRow = " 10  2  3  4  5  6  7  8  9 10 10";

// The engine wired as the window wires it: its stop operation is the real stop action, while
// the timer and the button bar are only recorded.
struct Demonstration {
    RecordingDisplay display;
    int timerArms = 0;
    bool timerOn = false;
    bool buttonsIdle = true;
    StepMachine machine{display,
                        [this] {
                            ++timerArms;
                            timerOn = true;
                        },
                        [this] { stop(); }};

    MachineState &state() { return machine.state(); }

    void stop() {
        PerformStopAction(
            state(), display, [this] { timerOn = false; }, [this] { buttonsIdle = true; });
    }
    // What Start and Auto do before the first step.
    void start(bool automatic = false) {
        display.HighlightLine(0);
        buttonsIdle = false;
        state().Auto = automatic;
        state().NextStep = 0;
        machine.ExecuteStep();
    }
    // Performs steps until the next one is `step`, with i equal to `i` when that is given.
    void runUpTo(int step, int i = -1) {
        for (int guard = 0; guard < 200; ++guard) {
            if (state().NextStep == step && (i < 0 || state().x_i == i))
                return;
            machine.ExecuteStep();
        }
        ADD_FAILURE() << "step " << step << " with i = " << i << " never came";
    }
    void steps(int count) {
        for (int n = 0; n < count; ++n) machine.ExecuteStep();
    }
};

// The order of a whole run as the program's loops give it.
std::vector<int> expectedStepOrder() {
    std::vector<int> order{0};
    auto loop = [&](int body, int header, int passes) {
        for (int p = 0; p < passes; ++p) order.push_back(body), order.push_back(header);
    };
    loop(10, 20, 11);
    order.push_back(30);
    loop(40, 50, 11);
    order.insert(order.end(), {60, 65, 70});
    loop(80, 90, 10);
    order.insert(order.end(), {95, 100});
    loop(110, 120, 11);
    order.push_back(170);
    return order;
}

std::string arrayCaptions(const RecordingDisplay &d) {
    std::string text;
    for (int j = 0; j < ArrayCellCount; ++j) text += (j ? " " : "") + d.cell(ZA(j)).caption;
    return text;
}

std::vector<int> arrayCellsColoured(const RecordingDisplay &d, Colour colour) {
    std::vector<int> indices;
    for (int j = 0; j < ArrayCellCount; ++j)
        if (d.cell(ZA(j)).background == colour)
            indices.push_back(j);
    return indices;
}

void expectIdleView(const RecordingDisplay &d) {
    EXPECT_EQ(d.highlightedLine(), 0);
    EXPECT_TRUE(d.blueLines().empty());
    for (const auto &cell : d.cells) {
        EXPECT_EQ(cell.caption, "?!");
        EXPECT_EQ(cell.background, IdleColour);
    }
}

}  // namespace

TEST(ProgramText, KeepsItsBlanksAndTab) {
    ASSERT_EQ(ProgramLines.size(), 17u);
    EXPECT_EQ(ProgramLines[0], "program ege;");
    EXPECT_EQ(ProgramLines[1], "var ");
    EXPECT_EQ(ProgramLines[9], "  writeln; \t");
    EXPECT_EQ(ProgramLines[11], "  for i := 0 to 9 do ");
    EXPECT_EQ(ProgramLines[12], "    A[i] := A[i+1]; ");
    EXPECT_EQ(ProgramLines[16], "end.");
}

TEST(StepMachine, CompleteRunPerformsTheProgram) {
    Demonstration demo;
    std::vector<int> performed;
    demo.display.MarkBlock({4, 6, 7, 11, 12, 13, 14});
    demo.start();
    performed.push_back(0);
    while (!demo.buttonsIdle) {
        performed.push_back(demo.state().NextStep);
        demo.machine.ExecuteStep();
    }

    EXPECT_EQ(performed, expectedStepOrder());
    EXPECT_EQ(performed.size(), 94u);
    const std::array<std::int32_t, 11> finalA{10, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
    EXPECT_EQ(demo.state().A, finalA);
    EXPECT_EQ(demo.state().x_k, 10);
    EXPECT_EQ(demo.state().x_i, 11);
    EXPECT_EQ(demo.state().NextStep, 0);
    EXPECT_FALSE(demo.state().Auto);
    EXPECT_EQ(demo.display.screen,
              (std::vector<std::string>{FirstRow, "", SecondRow, "Программа закончена..."}));
    EXPECT_EQ(FirstRow.size(), 33u);
    expectIdleView(demo.display);
}

struct StepView {
    int step;
    int i;  // the value of i when the step begins; -1 for the first time the step comes
    int line;
    std::vector<int> blue;
    std::string iCaption;
    Colour iColour;
    std::string kCaption;
    Colour kColour;
    std::vector<int> written;
    std::vector<int> read;
    std::string captions;
    int next;
};

void PrintTo(const StepView &v, std::ostream *os) {
    *os << "step " << v.step << " i=" << v.i;
}

class StepViews : public ::testing::TestWithParam<StepView> {};

TEST_P(StepViews, ShowWhatTheStepDid) {
    const StepView &v = GetParam();
    Demonstration demo;
    demo.start();  // performs step 0
    if (v.step != 0) {
        demo.runUpTo(v.step, v.i);
        demo.machine.ExecuteStep();
    }

    const RecordingDisplay &d = demo.display;
    EXPECT_EQ(d.highlightedLine(), v.line);
    EXPECT_EQ(d.blueLines(), v.blue);
    EXPECT_EQ(d.cell(Cell::z_i).caption, v.iCaption);
    EXPECT_EQ(d.cell(Cell::z_i).background, v.iColour);
    EXPECT_EQ(d.cell(Cell::z_k).caption, v.kCaption);
    EXPECT_EQ(d.cell(Cell::z_k).background, v.kColour);
    EXPECT_EQ(arrayCellsColoured(d, WrittenColour), v.written);
    EXPECT_EQ(arrayCellsColoured(d, ReadColour), v.read);
    EXPECT_EQ(arrayCaptions(d), v.captions);
    EXPECT_EQ(demo.state().NextStep, v.next);
}

const Colour Read = ReadColour, Written = WrittenColour, Idle = IdleColour;
const std::string AfterFill = "0 1 2 3 4 5 6 7 8 9 10";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Steps, StepViews, ::testing::Values(
    StepView{0, -1, 6, {6, 7}, "0", Written, "?!", Idle, {}, {}, "?! ?! ?! ?! ?! ?! ?! ?! ?! ?! ?!", 10},
    StepView{10, 3, 7, {6, 7}, "3", Read, "?!", Idle, {3}, {}, "0 1 2 3 ?! ?! ?! ?! ?! ?! ?!", 20},
    StepView{20, 3, 6, {6, 7}, "4", Written, "?!", Idle, {}, {}, "0 1 2 3 ?! ?! ?! ?! ?! ?! ?!", 10},
    StepView{20, 10, 6, {6, 7}, "11", Written, "?!", Idle, {}, {}, AfterFill, 30},
    StepView{30, -1, 8, {8, 9}, "0", Written, "?!", Idle, {}, {}, AfterFill, 40},
    StepView{40, 2, 9, {8, 9}, "2", Idle, "?!", Idle, {}, {2}, AfterFill, 50},
    StepView{50, 10, 8, {8, 9}, "11", Written, "?!", Idle, {}, {}, AfterFill, 60},
    StepView{60, -1, 10, {}, "11", Idle, "?!", Idle, {}, {}, AfterFill, 65},
    StepView{65, -1, 11, {}, "11", Idle, "10", Written, {}, {10}, AfterFill, 70},
    StepView{70, -1, 12, {12, 13}, "0", Written, "10", Idle, {}, {10}, AfterFill, 80},
    StepView{80, 4, 13, {12, 13}, "4", Idle, "10", Idle, {4}, {5}, "1 2 3 4 5 5 6 7 8 9 10", 90},
    StepView{90, 4, 12, {12, 13}, "5", Written, "10", Idle, {}, {}, "1 2 3 4 5 5 6 7 8 9 10", 80},
    StepView{90, 9, 12, {12, 13}, "10", Written, "10", Idle, {}, {}, "1 2 3 4 5 6 7 8 9 10 10", 95},
    StepView{95, -1, 14, {}, "10", Idle, "10", Read, {0}, {}, "10 2 3 4 5 6 7 8 9 10 10", 100},
    StepView{100, -1, 15, {15, 16}, "0", Written, "10", Idle, {}, {}, "10 2 3 4 5 6 7 8 9 10 10", 110},
    StepView{110, 10, 16, {15, 16}, "10", Idle, "10", Idle, {}, {10}, "10 2 3 4 5 6 7 8 9 10 10", 120},
    StepView{120, 10, 15, {15, 16}, "11", Written, "10", Idle, {}, {}, "10 2 3 4 5 6 7 8 9 10 10", 170},
    StepView{170, -1, 0, {}, "?!", Idle, "?!", Idle, {}, {}, "?! ?! ?! ?! ?! ?! ?! ?! ?! ?! ?!", 0}));
// clang-format on

TEST(StepMachine, EveryShiftStepWritesLeftOfWhatItReads) {
    Demonstration demo;
    demo.start();
    for (int i = 0; i <= 9; ++i) {
        demo.runUpTo(80, i);
        demo.machine.ExecuteStep();
        EXPECT_EQ(arrayCellsColoured(demo.display, WrittenColour), std::vector<int>{i});
        EXPECT_EQ(arrayCellsColoured(demo.display, ReadColour), std::vector<int>{i + 1});
    }
}

struct StopPoint {
    const char *name;
    int stepsBeforeStop;  // including step 0
    std::vector<std::string> screen;
};

void PrintTo(const StopPoint &p, std::ostream *os) {
    *os << p.name;
}

class StopPoints : public ::testing::TestWithParam<StopPoint> {};

TEST_P(StopPoints, KeepTheOutputAndAddTheEndMessage) {
    const StopPoint &p = GetParam();
    Demonstration demo;
    demo.start(true);
    demo.steps(p.stepsBeforeStop - 1);
    demo.stop();

    EXPECT_EQ(demo.display.screen, p.screen);
    EXPECT_TRUE(demo.buttonsIdle);
    EXPECT_FALSE(demo.timerOn);
    EXPECT_FALSE(demo.state().Auto);
    EXPECT_EQ(demo.state().NextStep, 0);
    expectIdleView(demo.display);
}

const std::string End = "Программа закончена...";

// Steps: 0, 22 of the fill loop, 30, then two per printed number; 60 is step 47.
INSTANTIATE_TEST_SUITE_P(
    Screens, StopPoints,
    ::testing::Values(StopPoint{"BeforeFirstWrite", 24, {End}},
                      StopPoint{"InFirstRow", 29, {"  0  1  2", End}},
                      StopPoint{"FirstRowBeforeWriteln", 46, {FirstRow, End}},
                      StopPoint{"AfterWriteln", 47, {FirstRow, "", "", End}},
                      StopPoint{"InSecondRow", 76, {FirstRow, "", " 10  2  3", End}}));

TEST(StepMachine, SecondRunHidesTheOldModelUntilWritten) {
    Demonstration demo;
    demo.start();
    demo.steps(60);
    demo.stop();
    demo.start();
    EXPECT_EQ(demo.display.screen, std::vector<std::string>{});
    demo.runUpTo(10, 2);
    EXPECT_EQ(arrayCaptions(demo.display), "0 1 ?! ?! ?! ?! ?! ?! ?! ?! ?!");
    EXPECT_EQ(demo.display.cell(Cell::z_k).caption, "?!");
}

TEST(StepMachine, TimerIsArmedAfterEveryAutomaticStepButTheLast) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "manual");
        Demonstration demo;
        demo.start(automatic);
        int steps = 1;
        EXPECT_EQ(demo.timerArms, automatic ? 1 : 0);
        while (!demo.buttonsIdle) {
            const int before = demo.timerArms;
            const bool last = demo.state().NextStep == 170;
            demo.machine.ExecuteStep();
            ++steps;
            EXPECT_EQ(demo.timerArms - before, automatic && !last ? 1 : 0);
        }
        EXPECT_EQ(steps, 94);
        EXPECT_EQ(demo.timerArms, automatic ? 93 : 0);
    }
}

class UnknownSteps : public ::testing::TestWithParam<int> {};

TEST_P(UnknownSteps, ChangeNothing) {
    Demonstration demo;
    demo.start(true);
    demo.steps(30);
    const RecordingDisplay before = demo.display;
    const MachineState state = demo.state();
    const int arms = demo.timerArms;

    demo.state().NextStep = GetParam();
    demo.machine.ExecuteStep();

    EXPECT_EQ(demo.state().NextStep, GetParam());
    EXPECT_EQ(demo.state().x_i, state.x_i);
    EXPECT_EQ(demo.state().A, state.A);
    EXPECT_EQ(demo.timerArms, arms);
    EXPECT_EQ(demo.display.screen, before.screen);
    EXPECT_EQ(demo.display.highlightedLine(), before.highlightedLine());
    EXPECT_EQ(demo.display.blueLines(), before.blueLines());
    for (int c = 0; c < CellCount; ++c) {
        EXPECT_EQ(demo.display.cells[c].caption, before.cells[c].caption);
        EXPECT_EQ(demo.display.cells[c].background, before.cells[c].background);
    }
}

INSTANTIATE_TEST_SUITE_P(OutsideTheTable, UnknownSteps,
                         ::testing::Values(-1, 5, 15, 130, 160, 171, 1000));

class HighlightLines : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HighlightLines, LeaveAtMostOneLineYellow) {
    RecordingDisplay d;
    d.HighlightLine(5);
    d.HighlightLine(GetParam().first);
    EXPECT_EQ(d.highlightedLine(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Lines, HighlightLines,
                         ::testing::Values(std::pair{1, 1}, std::pair{17, 17}, std::pair{0, 0},
                                           std::pair{18, 0}, std::pair{-1, 0}));

TEST(DisplayOperations, EmptyBlockTurnsTheWholeListingBlack) {
    RecordingDisplay d;
    d.MarkBlock({4, 6, 7, 11, 12, 13, 14});
    EXPECT_EQ(d.blueLines(), (std::vector<int>{4, 6, 7, 11, 12, 13, 14}));
    d.MarkBlock({});
    EXPECT_TRUE(d.blueLines().empty());
}

TEST(DisplayOperations, ShowValueWithoutMarkKeepsTheColour) {
    RecordingDisplay d;
    d.ShowValue(Cell::z_i, "7", true);
    EXPECT_EQ(d.cell(Cell::z_i).background, WrittenColour);
    d.ShowValue(Cell::z_i, "?!", false);
    EXPECT_EQ(d.cell(Cell::z_i).caption, "?!");
    EXPECT_EQ(d.cell(Cell::z_i).background, WrittenColour);
}

TEST(DisplayOperations, CellModesOutsideTheThreeChangeNothing) {
    RecordingDisplay d;
    d.SetCellMode(Cell::z_k, -1);
    EXPECT_EQ(d.cell(Cell::z_k).background, ReadColour);
    for (int mode : {-2, 2, 100}) d.SetCellMode(Cell::z_k, mode);
    EXPECT_EQ(d.cell(Cell::z_k).background, ReadColour);
}

TEST(DisplayOperations, PaintArrayCellsLeavesTheOthers) {
    RecordingDisplay d;
    d.MarkArrayWritten({2});
    d.MarkArrayRead({3, 10, 11, 300});
    EXPECT_EQ(arrayCellsColoured(d, WrittenColour), std::vector<int>{2});
    EXPECT_EQ(arrayCellsColoured(d, ReadColour), (std::vector<int>{3, 10}));
    EXPECT_EQ(d.cell(Cell::z_i).background, IdleColour);
    d.ClearArrayMarks();
    EXPECT_EQ(arrayCellsColoured(d, IdleColour).size(), 11u);
}

TEST(DisplayOperations, ScreenLinesFollowWriteAndAddLine) {
    RecordingDisplay d;
    d.Write("  1");
    d.Write("  2");
    EXPECT_EQ(d.screen, std::vector<std::string>{"  1  2"});
    d.Clear();
    d.AddLine("");
    EXPECT_EQ(d.screen, std::vector<std::string>{""});
    d.Write(" 10");
    d.AddLine("end");
    EXPECT_EQ(d.screen, (std::vector<std::string>{" 10", "end"}));
}

TEST(IndexSet, HoldsOnlyZeroTo255) {
    IndexSet set{0, 255, 256, -1, 1000};
    EXPECT_TRUE(set.contains(0));
    EXPECT_TRUE(set.contains(255));
    EXPECT_FALSE(set.contains(256));
    EXPECT_FALSE(set.contains(-1));
    EXPECT_FALSE(set.contains(1000));
    EXPECT_FALSE(set.contains(1));
    EXPECT_TRUE(IndexSet{}.empty());
}

TEST(Formatting, PrintsInThreeCharacters) {
    EXPECT_EQ(formatted3(0), "  0");
    EXPECT_EQ(formatted3(10), " 10");
    EXPECT_EQ(decimal(11), "11");
}
