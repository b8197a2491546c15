#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/display.h"
#include "display/keeping_display.h"
#include "faults/fault.h"
#include "program/program.h"
#include "run/call_record.h"
#include "run/packed_steps.h"
#include "run/program_memory.h"
#include "run/run_events.h"
#include "run/step_view.h"
#include "run/stepper.h"

namespace engine {

// Captions by the name of the variable or array whose cells show them.
using CaptionsByName = std::map<std::string, std::vector<std::string>>;

// A whole run of a program, traced once from its first step to its end or its failure: what
// each step did, packed, with the view at every so many steps. Any step's view is the nearest
// of those before it with the steps after it applied, so a step far away is shown as fast as
// the next one. A run ends within the tracer's step limit.
class RunRecording {
public:
    // The run ends within `stepLimit` steps, the tracer's own where none is given, and reads
    // `input`, its lines joined by line breaks.
    explicit RunRecording(const program::Program &program, int stepLimit = 0,
                          std::string input = {});

    // The cells in the order of a record: the variables, then each array's elements.
    const std::vector<CellId> &cells() const { return cells_; }
    // The steps of the run, the one that ends it last: the program's end or its failure.
    int length() const { return performed_ + 1; }
    // The steps the program performed: all but the one that ends the run.
    int performedSteps() const { return performed_; }
    // What step n (from 1 to length()) shows. The step that ends a finished run shows the
    // listing and the cells at rest, though it holds the values the run leaves; the one that
    // ends a failed run shows the failing line with the values as they were.
    StepRecord step(int n) const;
    // The view after n steps (from 0, at rest, to the failing step of a failed run).
    StepView view(int n) const;
    // The screen after step n, line by line: the end message under the step that ends the run.
    std::vector<std::string> screenAfter(int n) const;
    int screenLineCount(int n) const;
    std::string screenLine(int n, int index) const;
    // The screen's lines between two places of the run's output, as writeln leaves them: a
    // line break ends the line and leaves an empty one under it.
    int lineCount(std::size_t start, std::size_t end) const;
    std::string lineText(std::size_t start, std::size_t end, int index) const;
    // The run's end: whether the program failed, why, and what the screen said then.
    bool failed() const { return failure_.has_value(); }
    const std::optional<Fault> &failure() const { return failure_; }
    const std::string &endMessage() const { return endMessage_; }
    // The calls the run made, in the order made, for the tree of calls.
    const std::vector<CallRecord> &calls() const { return calls_; }
    // The calls under way in a view, as the memory shows them, the innermost last.
    std::vector<FrameShown> framesShown(const StepView &view) const;
    // The innermost of them; none in the main program.
    std::optional<FrameShown> innermostFrame(const StepView &view) const;
    // The same after step n, as view(n) would show it.
    std::optional<FrameShown> innermostFrameAfter(int n) const;
    // Whether the program has procedures or functions, called or not.
    bool hasRoutines() const { return !routines_.empty(); }
    // How much of the input (in bytes from its start) the run has read after n steps.
    std::size_t inputReadAfter(int n) const;
    // Whether the run came to a read at all: one that did not went its way whatever the input.
    bool reads() const { return !inputRead_.empty(); }
    // Whether the run printed anything at all.
    bool printedAnything() const { return !output_.empty(); }
    // All the run printed, '\n' where it ended a line.
    const std::string &printedText() const { return output_; }
    // The values the cells hold at the run's end, and as they show them.
    const std::vector<Value> &finalValues() const { return final_.values; }
    std::vector<std::string> finalCaptions() const;
    // The number a cell holds at the run's end; none where it was never given one.
    std::optional<std::int64_t> finalValue(const CellId &cell) const;
    // By variable or array, the captions its cells show in the run that are longest in
    // characters, each once: a value's digits are all as wide, so the widest caption in any
    // font is among them. A variable or array never given a value has no entry.
    const CaptionsByName &longestCaptions() const { return longest_; }
    // The language whose spelling the cells' values are shown in.
    program::Language language() const { return language_; }
    // What the record takes in memory, for the benchmarks.
    std::size_t bytes() const;

private:
    class Recorder;
    static constexpr int ViewInterval = 256;  // a view kept every so many steps

    int loggedSteps() const { return performed_ + (failed() ? 1 : 0); }
    const StepView &viewAt(int n) const;
    std::pair<std::size_t, std::size_t> breaksBetween(std::size_t start, std::size_t end) const;
    void keep(const StepEvents &events);
    void noteCall(const StepEvents &events);
    void noteCaptions(const std::vector<std::pair<std::uint32_t, Value>> &values);
    std::vector<std::string> captionsOf(const StepView &view) const;

    program::Language language_;
    std::vector<CellId> cells_;
    std::vector<bool> isElement_;
    PackedSteps steps_;
    std::vector<std::size_t> stepStarts_;  // where step k * ViewInterval + 1 starts
    std::vector<StepView> views_;          // the view after step k * ViewInterval
    std::string output_;                   // all the run printed
    std::vector<std::size_t> lineBreaks_;  // where in it each '\n' stands
    // Each step that read, by its number, with how far the input was read after it.
    std::vector<std::pair<int, std::size_t>> inputRead_;
    int performed_ = 0;
    StepView final_;
    std::optional<Fault> failure_;
    std::string endMessage_;
    CaptionsByName longest_;
    // Each routine as its calls and frames are written: its name, its parameters' names, and
    // its frame's cells in the order of its slots: each one's name, and for a var parameter
    // which of the call's references it is and whether it stands for a whole array.
    struct FrameCellName {
        std::string name;
        int reference = -1;
        bool wholeArray = false;
    };
    struct RoutineNames {
        std::string spelling;
        std::vector<std::string> parameters;
        std::vector<FrameCellName> cells;
    };
    // Each symbol as a cell a var parameter stands for is named.
    struct SymbolName {
        std::string spelling;
        bool isArray = false;
        int low = 0;
        int slot = 0;
    };
    FrameShown frameShown(const FrameView &frame, const StepView &view) const;
    std::string referenceWritten(const CellAddress &cell, bool wholeArray,
                                 const StepView &view) const;
    static CellState stateOf(const StepView &view, int frame, std::size_t cell);
    std::vector<SymbolName> symbols_;
    std::string callWritten(const CallEntry &entry) const;
    std::vector<RoutineNames> routines_;
    std::vector<CallRecord> calls_;
    std::vector<int> openCalls_;  // the calls under way, the innermost last
    // The view last asked for, from which the next step's is one step away.
    mutable StepView lastView_;
    mutable std::size_t lastViewEnd_ = 0;  // where the step after it starts
};

// A run's record played on a display as the program itself paints it: each step shown as
// recorded, and any step at once, without performing the ones before it.
class RecordedRun : public Stepper {
public:
    RecordedRun(const RunRecording &record, Display &display);

    void Rewind() override;
    StepOutcome ExecuteStep() override;
    int PerformFromStart(int steps, Display &display) override;
    std::string failureMessage() const override;

private:
    void show(const StepView &view);
    void showScreen(std::size_t start, std::size_t end);
    bool screenIsAsShown() const;

    const RunRecording &record_;
    Display &display_;
    int performed_ = 0;
    bool failedNow_ = false;
    // What this player last put on the screen; the screen is rewritten where it shows more.
    bool screenShown_ = false;
    std::size_t shownStart_ = 0;
    std::size_t shownEnd_ = 0;
    int shownLines_ = 0;
    std::size_t shownLastLength_ = 0;
};

// Where a page gets the record of the task's run.
using RecordSource = std::function<const RunRecording &()>;

}  // namespace engine
