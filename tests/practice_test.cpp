// Going to any step of a run, and the record of a whole run, against stepping by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "bundled_tasks.h"
#include "oracle/step_machine.h"
#include "recording_display.h"
#include "recording_observer.h"
#include "run/program_memory.h"
#include "run/run_control.h"
#include "run/run_recording.h"
#include "tasks/built_in_task.h"
#include "tasks/task_file.h"
#include "trace/tracer.h"

using namespace engine;
using namespace oracle;
using engine::trace::Tracer;

namespace {

// A program of one of the kinds the window runs: the built-in task's step table, or a task's
// text for the tracer.
struct Program {
    std::string name;
    std::string source;  // empty for the built-in task
    program::Language language = program::Language::Pascal;

    Task task() const { return readTask(source, language); }
};

void PrintTo(const Program &p, std::ostream *os) {
    *os << p.name;
}

// The record of a task's run, or of the built-in task's, which the tracer runs as any other.
RunRecording recordOf(const Task *task) {
    if (task)
        return RunRecording(task->program, 0, task->input);
    const Task builtIn = builtin::task();
    return RunRecording(builtIn.program);
}

RunRecording tracedRecordOf(const Task &task) {
    return RunRecording(task.program, 0, task.input);
}

// How a run's steps reach its display: performed by the program, or played from its record
// as the window plays them. Only the built-in task has a program that paints its steps itself,
// its step table; a task's steps are always played from the record of its traced run.
enum class Driven { ByProgram, ByRecord };

// A display, the program painting on it and run control, fresh from rest.
struct ProgramRun {
    explicit ProgramRun(const Program &p, Driven driven = Driven::ByProgram)
        : task(p.source.empty() ? nullptr : std::make_unique<Task>(p.task())),
          display(task ? memoryOf(task->program) : builtin::memoryLayout(),
                  task ? int(task->lines.size()) : 17),
          record(driven == Driven::ByRecord || task
                     ? std::make_unique<RunRecording>(recordOf(task.get()))
                     : nullptr),
          program(record ? std::unique_ptr<Stepper>(std::make_unique<RecordedRun>(*record, display))
                         : std::make_unique<StepMachine>(display)) {}

    std::unique_ptr<Task> task;
    RecordingDisplay display;
    std::unique_ptr<RunRecording> record;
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
    return recordOf(run.task.get());
}

std::vector<Program> programs() {
    std::vector<Program> all{{"BuiltIn", ""}};
    const auto files = bundledTaskFiles();
    all.push_back({"LastBundledTask", readFile(files.back())});
    // A bundled task in each language, whose steps the same rules make.
    const std::filesystem::path bubble = std::filesystem::path(TASKS_DIR) / "12-bubble-pass";
    for (const auto &[name, suffix, language] :
         {std::tuple{"BubblePass", ".pas", program::Language::Pascal},
          std::tuple{"BubblePassInPython", ".py", program::Language::Python},
          std::tuple{"BubblePassInCpp", ".cpp", program::Language::Cpp}}) {
        const std::string text = readFile(bubble.string() + suffix);
        EXPECT_FALSE(text.empty()) << name;
        all.push_back({name, text, language});
    }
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
// last go-to left the run, and from an automatic run shows what stepping to n shows, whether
// the program performs the steps or its record plays them. Going to
// the step that ends the run, or past it, ends it.
TEST_P(EveryProgram, GoingToAStepShowsWhatSteppingThereShows) {
    const int length = recordingOf(ProgramRun(GetParam())).length();
    ASSERT_GT(length, 3);
    ProgramRun wandering(GetParam());
    ProgramRun playedWandering(GetParam(), Driven::ByRecord);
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
        playedWandering.control.goToStep(target);
        ProgramRun automatic(GetParam());
        automatic.control.startAutomatic();
        automatic.control.tick();
        automatic.control.goToStep(target);
        ProgramRun played(GetParam(), Driven::ByRecord);
        played.control.startAutomatic();
        played.control.tick();
        played.control.goToStep(target);

        for (const ProgramRun *run :
             {&fromRest, &wandering, &automatic, &played, &playedWandering}) {
            EXPECT_TRUE(run->display.sameView(stepped.display)) << "step " << target;
            EXPECT_EQ(run->control.shownStep(), shown);
            EXPECT_EQ(run->control.stepsTaken(), stepped.control.stepsTaken());
            EXPECT_FALSE(run->observer.timerArmed);
            EXPECT_EQ(run->observer.buttons, stepped.observer.buttons) << "step " << target;
        }
        EXPECT_EQ(automatic.control.mode(), target < length ? RunMode::Paused : RunMode::Idle);
        EXPECT_EQ(played.control.mode(), automatic.control.mode());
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
    // The record's block is the display's.
    ProgramRun again(GetParam());
    again.control.start();
    for (int n = 1; n < end; ++n, again.control.next()) {
        const std::vector<int> lines = again.display.blockLines();
        for (int line = 1; line <= again.display.listingLineCount(); ++line)
            EXPECT_EQ(recording.step(n).block.contains(line),
                      std::find(lines.begin(), lines.end(), line) != lines.end())
                << "step " << n << ", line " << line;
    }
}

// Played from its record, a run shows what the program shows at every step, at its end, in
// the next run after it and in steps back, the screen included.
void expectPlayingShowsWhatPerformingShows(const Program &program) {
    ProgramRun performed(program);
    ProgramRun played(program, Driven::ByRecord);
    for (int run = 0; run < 2; ++run) {
        performed.control.start();
        played.control.start();
        for (int n = 1; performed.control.mode() != RunMode::Idle && n < 20000; ++n) {
            ASSERT_TRUE(played.display.sameView(performed.display))
                << "run " << run << ", step " << n;
            ASSERT_EQ(played.observer.buttons, performed.observer.buttons);
            if (n % 3 != 0) {  // a step back, and forward again, at two steps of three
                performed.control.back();
                played.control.back();
                ASSERT_TRUE(played.display.sameView(performed.display)) << "back from " << n;
            }
            performed.control.next();
            played.control.next();
        }
        EXPECT_TRUE(played.display.sameView(performed.display)) << "the end of run " << run;
        EXPECT_EQ(played.control.mode(), RunMode::Idle);
        EXPECT_EQ(played.control.endedInFailure(), performed.control.endedInFailure());
    }
}

TEST_P(EveryProgram, PlayingTheRecordShowsWhatTheProgramShows) {
    expectPlayingShowsWhatPerformingShows(GetParam());
}

// A step that writes nothing, forward or back, leaves the screen alone: writing its lines
// again would lay the screen out and repaint it on every step.
TEST_P(EveryProgram, AStepThatWritesNothingLeavesTheScreenAlone) {
    ProgramRun played(GetParam(), Driven::ByRecord);
    played.control.start();
    const auto expectUntouchedWhereUnchanged = [&played](const char *how, auto move, int n) {
        const std::vector<std::string> before = played.display.screen;
        const int changes = played.display.screenChanges;
        move();
        if (played.display.screen == before) {
            EXPECT_EQ(played.display.screenChanges, changes) << how << " at step " << n;
        }
    };
    for (int n = 1; played.control.mode() != RunMode::Idle && n < 20000; ++n) {
        if (n > 1) {
            expectUntouchedWhereUnchanged(
                "back", [&] { played.control.back(); }, n);
            played.control.next();
        }
        expectUntouchedWhereUnchanged(
            "next", [&] { played.control.next(); }, n);
    }
}

// Runs of no step, or of one that fails at once.
TEST(RecordedRun, PlaysRunsThatEndAtOnce) {
    for (const Program &program :
         {Program{"NoStatement", "begin\nend."},
          Program{"FailsAtOnce", "begin\n  write(1 div 0)\nend."},
          Program{"EndsAfterOne", "var i: integer;\nbegin\n  i := 1\nend."}}) {
        SCOPED_TRACE(program.name);
        expectPlayingShowsWhatPerformingShows(program);
    }
}

// The longest captions of each variable and array are those of the record's steps.
TEST(RunRecording, KnowsTheLongestCaptionOfEachVariable) {
    const Task task = readTask(
        "var i, s: integer; a: array[0..3] of integer;\nbegin\n  s := -32768;\n"
        "  for i := 0 to 3 do\n    a[i] := 1000 * i - 5;\n  s := 32767\nend.");
    const RunRecording recording = tracedRecordOf(task);
    const CaptionsByName longest = recording.longestCaptions();
    EXPECT_EQ(longest.at("s"), (std::vector<std::string>{"-32768"}));
    EXPECT_EQ(longest.at("a"), (std::vector<std::string>{"1995", "2995"}));
    EXPECT_EQ(longest.at("i"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::ValuesIn(programs()),
                         [](const auto &info) { return info.param.name; });

// Names are case-insensitive; the record's cells and the message that ends the run spell each
// as its declaration does, whatever case the uses have.
TEST(RunRecording, SpellsNamesAsTheirDeclarations) {
    const Task task = readTask(
        "var Sum: integer; A: array[1..2] of integer;\nbegin\n  sum := 0;\n  a[1] := SUM;\n"
        "  a[3] := 1\nend.");
    const RunRecording recording = tracedRecordOf(task);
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
    const Task builtIn = builtin::task();
    const RunRecording recording(builtIn.program);
    EXPECT_EQ(recording.length(), 94);
    EXPECT_FALSE(recording.failed());
    EXPECT_EQ(recording.endMessage(), EndMessage);
    // i, k, then A[0..10]: each element took its right neighbour's value, A[10] kept 10.
    const std::vector<std::string> expected{"11", "10", "10", "2", "3",  "4", "5",
                                            "6",  "7",  "8",  "9", "10", "10"};
    EXPECT_EQ(recording.finalCaptions(), expected);
}

// A screen that is cleared mid-run: each step shows what the program has printed since the
// last clrscr up to that step, never what it prints later, whether the step is reached by
// Next, by going to it from anywhere, or by a step back.
struct ClearedScreen {
    const char *name;
    const char *source;
    std::vector<std::vector<std::string>> screens;  // after each step, the end aside
};

void PrintTo(const ClearedScreen &c, std::ostream *os) {
    *os << c.name;
}

class ScreenThatShrinks : public ::testing::TestWithParam<ClearedScreen> {};

TEST_P(ScreenThatShrinks, ShowsAtEveryStepOnlyWhatWasPrintedSinceTheClear) {
    const ClearedScreen &c = GetParam();
    const Program program{c.name, c.source};
    const int steps = int(c.screens.size());
    ProgramRun stepped(program);
    stepped.control.start();
    for (int n = 1; n <= steps; ++n, stepped.control.next())
        EXPECT_EQ(stepped.display.screen, c.screens[std::size_t(n - 1)]) << "Next to step " << n;
    std::vector<std::string> end = c.screens.back();
    end.push_back(EndMessage);
    EXPECT_EQ(stepped.display.screen, end);

    // Up and down by turns, so that each step is reached from either side and from the end.
    ProgramRun wandering(program);
    for (int k = 1; k <= steps; ++k) {
        const int target = k % 2 != 0 ? k : steps + 1 - k;
        wandering.control.goToStep(target);
        EXPECT_EQ(wandering.display.screen, c.screens[std::size_t(target - 1)])
            << "going to step " << target;
        if (target > 1) {
            wandering.control.back();
            EXPECT_EQ(wandering.display.screen, c.screens[std::size_t(target - 2)])
                << "back from step " << target;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ScreenThatShrinks,
    ::testing::Values(
        ClearedScreen{"ClearedBeforeTheLastWrite",
                      "uses crt; var i: integer; begin write('abc'); clrscr; i := 1; write('d') "
                      "end.",
                      {{"abc"}, {}, {}, {"d"}}},
        ClearedScreen{"ClearedAfterLines",
                      "uses crt;\nbegin\n  writeln('one');\n  writeln('two');\n  clrscr;\n"
                      "  write('x')\nend.",
                      {{"one", "", ""}, {"one", "", "two", "", ""}, {}, {"x"}}},
        ClearedScreen{"ClearedOnEveryPass",
                      "uses crt;\nvar i: integer;\nbegin\n  for i := 1 to 2 do\n  begin\n"
                      "    clrscr;\n    write(i * 11)\n  end\nend.",
                      {{}, {}, {"11"}, {"11"}, {}, {"22"}, {"22"}}}),
    [](const auto &info) { return std::string(info.param.name); });
