#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/index_set.h"
#include "display/keeping_display.h"
#include "run/stepper.h"

namespace engine {

// Captions by the name of the variable or array whose cells show them.
using CaptionsByName = std::map<std::string, std::vector<std::string>>;

// A whole run of a program, by hand from Start to its end, performed once on a display of its
// own under run control, as the window performs it: the record of every step, the run's length
// and how it ended. A run ends within the program's own step limit.
class RunRecording {
public:
    using StepperMaker = std::function<std::unique_ptr<Stepper>(Display &)>;

    RunRecording(const MemoryLayout &memory, int listingLines, const StepperMaker &makeStepper);

    // The cells in the order of a record: the variables, then each array's elements.
    const std::vector<CellId> &cells() const { return cells_; }
    // The steps of the run, the one that ends it last: the program's end or its failure.
    int length() const { return int(steps_.size()); }
    const StepRecord &step(int n) const { return steps_.at(std::size_t(n - 1)); }  // from 1
    // The steps the program performed: all but the one that ends the run, where it ends.
    int performedSteps() const { return reachedEnd_ ? length() - 1 : length(); }
    // Whether the run ends at the program's end or its failure, rather than the program ceasing
    // to take steps.
    bool reachedEnd() const { return reachedEnd_; }
    // The screen after step n, line by line.
    std::vector<std::string> screenAfter(int n) const;
    // One line of it, without copying the others: a long run's screen is long.
    std::string screenLine(int n, int index) const;
    // Line `index` of the screen as it stands with `count` lines, the last `lastLength` long.
    std::string screenLine(int count, std::size_t lastLength, int index) const;
    // The run's end: whether the program failed, and what the screen said then.
    bool failed() const { return failed_; }
    const std::string &endMessage() const { return endMessage_; }
    // Where the run failed, the display as the failing step left it, its marks and the
    // message under the screen included; the record's last step shows the cells at rest.
    const StepRecord &failingStep() const { return failingStep_; }
    // The values the cells hold at the run's end.
    const std::vector<std::string> &finalCaptions() const;
    // The number a cell holds at the run's end; none where it was never given one.
    std::optional<std::int64_t> finalValue(const CellId &cell) const;
    // By variable or array, the captions its cells show in the run that are longest in
    // characters, each once: a value's digits are all as wide, so the widest caption in any
    // font is among them. A variable or array never given a value has no entry.
    CaptionsByName longestCaptions() const;

private:
    std::vector<CellId> cells_;
    std::vector<StepRecord> steps_;
    std::vector<std::string> screen_;  // as the last step left it
    bool reachedEnd_ = false;
    bool failed_ = false;
    StepRecord failingStep_;
    std::string endMessage_;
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
    void show(const StepRecord &step, int screenLines, std::size_t lastLength);
    void showScreen(int count, std::size_t lastLength);
    bool screenIsAsShown() const;

    const RunRecording &record_;
    Display &display_;
    int performed_ = 0;
    bool failedNow_ = false;
    // What this player last put on the screen; the screen is rewritten where it shows more.
    int shownLines_ = 0;
    std::size_t shownLastLength_ = 0;
};

// Where a page gets the record of the task's run.
using RecordSource = std::function<const RunRecording &()>;

}  // namespace engine
