// Going to any step of a run, and the record of a whole run, against stepping by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "built_in_task.h"
#include "bundled_tasks.h"
#include "recording_display.h"
#include "recording_observer.h"
#include "run_control.h"
#include "run_recording.h"
#include "step_machine.h"
#include "task_file.h"
#include "tracer.h"

using namespace engine;

namespace {

// A program of one of the kinds the window runs: the built-in task's step table, or a task's
// text for the tracer.
struct Program {
    std::string name;
    std::string source;  // empty for the built-in task

    Task task() const { return readTask(source); }
};

// The captions longest in characters, each once, in order.
std::set<std::string> longestOf(const std::vector<std::string> &captions) {
    std::size_t longest = 0;
    for (const std::string &caption : captions) longest = std::max(longest, caption.size());
    std::set<std::string> found;
    for (const std::string &caption : captions)
        if (caption.size() == longest)
            found.insert(caption);
    return found;
}

void PrintTo(const Program &p, std::ostream *os) {
    *os << p.name;
}

std::unique_ptr<Stepper> makeStepper(const Task *task, Display &display) {
    if (task)
        return std::make_unique<Tracer>(task->program, display);
    return std::make_unique<StepMachine>(display);
}

// A display, the program painting on it and run control, fresh from rest.
struct ProgramRun {
    explicit ProgramRun(const Program &p)
        : task(p.source.empty() ? nullptr : std::make_unique<Task>(p.task())),
          display(task ? task->program.memory : builtin::memoryLayout(),
                  task ? int(task->lines.size()) : 17),
          program(makeStepper(task.get(), display)) {}

    std::unique_ptr<Task> task;
    RecordingDisplay display;
    std::unique_ptr<Stepper> program;
    RecordingObserver observer;
    RunControl control{*program, display, observer};

    // Start, then Next until step n is shown or the run is over.
    void stepTo(int n) {
        control.start();
        while (control.stepsTaken() < n && control.mode() != RunMode::Idle) control.next();
    }
};

RunRecording recordingOf(const ProgramRun &run) {
    const Task *task = run.task.get();
    return RunRecording(run.display.memory(), run.display.listingLineCount(),
                        [task](Display &display) { return makeStepper(task, display); });
}

std::vector<Program> programs() {
    std::vector<Program> all{{"BuiltIn", ""}};
    const auto files = bundledTaskFiles();
    all.push_back({"BubblePass", readFile(files.back())});
    all.push_back({"WideValues",
                   "var i, s: integer; a: array[0..3] of integer;\nbegin\n  s := -32768;\n"
                   "  for i := 0 to 3 do\n    a[i] := 1000 * i - 5;\n  s := 32767\nend."});
    all.push_back({"FailsMidRun",
                   "var i: integer; a: array[0..3] of integer;\nbegin\n  for i := 0 to 5 do\n"
                   "    a[i] := i * i;\n  write(a[0])\nend."});
    return all;
}

}  // namespace

class EveryProgram : public ::testing::TestWithParam<Program> {};

// For every step n of a run, and one past its end: going to n from rest, from wherever the
// last go-to left the run, and from an automatic run shows what stepping to n shows. Going to
// the step that ends the run, or past it, ends it.
TEST_P(EveryProgram, GoingToAStepShowsWhatSteppingThereShows) {
    const int length = recordingOf(ProgramRun(GetParam())).length();
    ASSERT_GT(length, 3);
    ProgramRun wandering(GetParam());
    for (int n = 1; n <= length + 1; ++n) {
        // Up and down by turns, so the wandering run arrives from either side.
        const int target = n % 2 ? n : length + 2 - n;
        const int shown = std::min(target, length);
        ProgramRun stepped(GetParam());
        stepped.stepTo(shown);
        ASSERT_EQ(stepped.control.shownStep(), shown);
        ProgramRun fromRest(GetParam());
        fromRest.control.goToStep(target);
        wandering.control.goToStep(target);
        ProgramRun automatic(GetParam());
        automatic.control.startAutomatic();
        automatic.control.tick();
        automatic.control.goToStep(target);

        for (const ProgramRun *run : {&fromRest, &wandering, &automatic}) {
            EXPECT_TRUE(run->display.sameView(stepped.display)) << "step " << target;
            EXPECT_EQ(run->control.shownStep(), shown);
            EXPECT_EQ(run->control.stepsTaken(), stepped.control.stepsTaken());
            EXPECT_FALSE(run->observer.timerArmed);
            EXPECT_EQ(run->observer.buttons, stepped.observer.buttons) << "step " << target;
        }
        EXPECT_EQ(automatic.control.mode(), target < length ? RunMode::Paused : RunMode::Idle);
    }
}

// The record of each step holds what the display shows after stepping to it; the record of
// the step that ends the run holds the values the run leaves, and the screen that tells how
// it ended.
TEST_P(EveryProgram, RecordHoldsWhatEachStepShows) {
    ProgramRun stepped(GetParam());
    const RunRecording recording = recordingOf(stepped);
    const auto expectCaptions = [&](int n, const std::vector<std::string> &captions) {
        EXPECT_EQ(recording.step(n).captions, captions) << "step " << n;
    };
    const auto shownCaptions = [&] {
        std::vector<std::string> captions;
        for (const CellId &cell : recording.cells())
            captions.push_back(stepped.display.cell(RecordingDisplay::label(cell)).caption);
        return captions;
    };
    stepped.control.start();
    for (int n = 1; n < recording.length(); ++n) {
        ASSERT_EQ(stepped.control.stepsTaken(), n);
        const StepRecord &record = recording.step(n);
        EXPECT_EQ(record.line, stepped.display.currentLine()) << "step " << n;
        expectCaptions(n, shownCaptions());
        for (std::size_t c = 0; c < recording.cells().size(); ++c)
            EXPECT_EQ(record.states[c],
                      stepped.display.cell(RecordingDisplay::label(recording.cells()[c])).state)
                << "step " << n;
        EXPECT_EQ(recording.screenAfter(n), stepped.display.screen) << "step " << n;
        for (std::size_t line = 0; line < stepped.display.screen.size(); ++line)
            EXPECT_EQ(recording.screenLine(n, int(line)), stepped.display.screen[line]);
        stepped.control.next();
    }
    const int end = recording.length();
    EXPECT_EQ(stepped.control.mode(), RunMode::Idle);
    EXPECT_EQ(recording.failed(), stepped.control.endedInFailure());
    EXPECT_EQ(recording.failed(), GetParam().name == "FailsMidRun");
    EXPECT_EQ(recording.step(end).line, stepped.display.currentLine());
    EXPECT_EQ(recording.screenAfter(end), stepped.display.screen);
    EXPECT_EQ(recording.endMessage(), stepped.display.screen.back());
    if (recording.failed())
        expectCaptions(end, shownCaptions());
    else
        expectCaptions(end, recording.step(end - 1).captions);
    EXPECT_EQ(recording.finalCaptions(), recording.step(end).captions);
    // The counter's length and the longest captions, taken without a record, are the record's.
    const Task *task = stepped.task.get();
    const RunSurvey survey =
        RunRecording::survey(stepped.display.memory(), stepped.display.listingLineCount(),
                             [task](Display &display) { return makeStepper(task, display); });
    EXPECT_EQ(survey.length, end);
    std::map<std::string, std::vector<std::string>> recorded;
    for (int n = 1; n <= end; ++n)
        for (std::size_t c = 0; c < recording.cells().size(); ++c)
            recorded[recording.cells()[c].name].push_back(recording.step(n).captions[c]);
    for (auto &[name, captions] : recorded) {
        std::vector<std::string> surveyed{UnsetCaption};
        if (survey.longestCaptions.count(name))
            surveyed = survey.longestCaptions.at(name);
        surveyed.push_back(UnsetCaption);
        captions.push_back(UnsetCaption);
        EXPECT_EQ(longestOf(surveyed), longestOf(captions)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::ValuesIn(programs()),
                         [](const auto &info) { return info.param.name; });

// Names are case-insensitive; the record's cells and the message that ends the run spell each
// as its declaration does, whatever case the uses have.
TEST(RunRecording, SpellsNamesAsTheirDeclarations) {
    const Task task = readTask(
        "var Sum: integer; A: array[1..2] of integer;\nbegin\n  sum := 0;\n  a[1] := SUM;\n"
        "  a[3] := 1\nend.");
    const RunRecording recording(
        task.program.memory, int(task.lines.size()),
        [&task](Display &display) { return std::make_unique<Tracer>(task.program, display); });
    std::vector<std::string> labels;
    for (const CellId &cell : recording.cells()) labels.push_back(RecordingDisplay::label(cell));
    EXPECT_EQ(labels, (std::vector<std::string>{"Sum", "A[1]", "A[2]"}));
    EXPECT_EQ(recording.step(2).states,
              (std::vector<CellState>{CellState::Read, CellState::Written, CellState::Idle}));
    EXPECT_TRUE(recording.failed());
    EXPECT_EQ(recording.endMessage(),
              describeFailedRun({FaultKind::IndexOutOfRange, {5, 3}, {"3", "A", "1", "2"}}));
}

TEST(RunRecording, BuiltInRunIsNinetyFourStepsAndEndsWithTheShiftedArray) {
    const RunRecording recording(builtin::memoryLayout(), 17, [](Display &display) {
        return std::make_unique<StepMachine>(display);
    });
    EXPECT_EQ(recording.length(), 94);
    EXPECT_FALSE(recording.failed());
    EXPECT_EQ(recording.endMessage(), EndMessage);
    // i, k, then A[0..10]: each element took its right neighbour's value, A[10] kept 10.
    const std::vector<std::string> expected{"11", "10", "10", "2", "3",  "4", "5",
                                            "6",  "7",  "8",  "9", "10", "10"};
    EXPECT_EQ(recording.finalCaptions(), expected);
}
