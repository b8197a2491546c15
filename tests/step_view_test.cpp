#include "run/step_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "run/packed_steps.h"

using namespace engine;

namespace {

// Two variables (cells 0, 1), then an array of three (cells 2 to 4).
const std::vector<bool> IsElement{false, false, true, true, true};

using States = std::vector<CellState>;
constexpr CellState I = CellState::Idle;
constexpr CellState R = CellState::Read;
constexpr CellState W = CellState::Written;

StepEvents step(std::vector<std::pair<std::uint32_t, Value>> written,
                std::vector<std::uint32_t> read, bool entersLoop = false) {
    StepEvents events;
    events.line = 3;
    events.written = std::move(written);
    events.read = std::move(read);
    events.entersLoop = entersLoop;
    return events;
}

struct MarksCase {
    const char *name;
    StepEvents before;
    StepEvents now;
    States states;
};

void PrintTo(const MarksCase &c, std::ostream *os) {
    *os << c.name;
}

class Marks : public ::testing::TestWithParam<MarksCase> {};

// A step's marks follow from its events and, for the array, the step before's.
TEST_P(Marks, FollowTheStepsEvents) {
    StepView view = restingView(IsElement.size());
    advance(view, GetParam().before, IsElement);
    advance(view, GetParam().now, IsElement);
    EXPECT_EQ(view.states, GetParam().states);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Marks,
    ::testing::Values(
        // A[0] := A[1] + i, then i := i + 1: the array's marks go, the variables show the step.
        MarksCase{"MarksOfTheStepBeforeClear",
                  step({{2, std::int64_t(5)}}, {3, 0}),
                  step({{0, std::int64_t(1)}}, {0}),
                  {W, I, I, I, I}},
        // A loop's entry clears what the step before wrote, not what it read.
        MarksCase{"LoopEntryKeepsWhatWasRead",
                  step({{2, std::int64_t(5)}}, {3, 1}),
                  step({{0, std::int64_t(0)}}, {}, true),
                  {W, I, I, R, I}},
        // Copying an array onto itself writes and reads each element: written wins.
        MarksCase{"WrittenOverRead",
                  step({}, {}),
                  step({{2, Value()}, {3, true}}, {2, 3, 4}),
                  {I, I, W, W, R}}),
    [](const auto &info) { return std::string(info.param.name); });

// A step that fails moves the current line to its fault and keeps everything else as the
// step before left it, what it printed before failing aside.
TEST(StepView, FailingStepMovesOnlyTheLine) {
    StepView view = restingView(IsElement.size());
    StepEvents first = step({{2, std::int64_t(7)}}, {1});
    first.block.insert(3);
    first.printed = 4;
    advance(view, first, IsElement);
    StepEvents failing;
    failing.failed = true;
    failing.line = 9;
    failing.printed = 2;
    advance(view, failing, IsElement);
    EXPECT_EQ(view.line, 9);
    EXPECT_TRUE(view.block.contains(3));
    EXPECT_EQ(view.states, (States{I, R, W, I, I}));
    EXPECT_EQ(view.values[2], Value(std::int64_t(7)));
    EXPECT_EQ(view.screenEnd - view.screenStart, 6U);
}

// Steps packed and read back are the steps, whatever their numbers: the largest and the
// smallest values, truth values, no value, long lists and steps with nothing in them.
TEST(PackedSteps, GiveBackWhatWasPacked) {
    std::vector<StepEvents> steps;
    StepEvents everything = step({{0, std::numeric_limits<std::int64_t>::min()},
                                  {1, std::numeric_limits<std::int64_t>::max()},
                                  {2, true},
                                  {3, false},
                                  {4, Value()},
                                  {300000, std::int64_t(-1)}},
                                 {0, 4, 300000}, true);
    everything.held = {{1, std::int64_t(-64)}, {2, std::int64_t(63)}};
    everything.screenCleared = true;
    everything.printed = 1U << 20U;
    everything.block.insert(1);
    everything.block.insert(70);
    steps.push_back(everything);
    steps.emplace_back();
    StepEvents failed;
    failed.failed = true;
    failed.line = 1000000;
    failed.printed = 5;
    steps.push_back(failed);
    PackedSteps packed;
    for (const StepEvents &events : steps) packed.append(events);
    std::size_t offset = 0;
    for (const StepEvents &expected : steps) {
        StepEvents read;
        offset = packed.read(offset, read);
        EXPECT_EQ(read.line, expected.line);
        EXPECT_EQ(read.block, expected.block);
        EXPECT_EQ(read.entersLoop, expected.entersLoop);
        EXPECT_EQ(read.failed, expected.failed);
        EXPECT_EQ(read.held, expected.held);
        EXPECT_EQ(read.written, expected.written);
        EXPECT_EQ(read.read, expected.read);
        EXPECT_EQ(read.screenCleared, expected.screenCleared);
        EXPECT_EQ(read.printed, expected.printed);
    }
    EXPECT_EQ(offset, packed.end());
}

}  // namespace
