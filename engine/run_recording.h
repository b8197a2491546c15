#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display.h"
#include "stepper.h"

namespace engine {

// What the demonstration shows after one step of a run.
struct StepRecord {
    int line = 0;                       // the current line, from 1; 0 for none
    std::vector<std::string> captions;  // each cell's, in the order of RunRecording::cells()
    std::vector<CellState> states;
    // The screen after the step: its first lines are the run's screen lines, as the run's end
    // leaves them, and only the last of them may hold less here (output goes onto it later).
    int screenLineCount = 0;
    std::string lastScreenLine;
};

// Captions by the name of the variable or array whose cells show them.
using CaptionsByName = std::map<std::string, std::vector<std::string>>;

// What a run will show, found by performing it without keeping its steps: what the window
// needs before it lays its cells out and counts the steps.
struct RunSurvey {
    int length = 0;  // as a record of the run would have it
    // By variable or array, the captions its cells will show that are longest in characters,
    // each once: a value's digits are all as wide, so the widest caption in any font is among
    // them. A variable or array whose cells are never given a value has no entry.
    CaptionsByName longestCaptions;
};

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
    // The screen after step n, line by line.
    std::vector<std::string> screenAfter(int n) const;
    // One line of it, without copying the others: a long run's screen is long.
    const std::string &screenLine(int n, int index) const;
    // The run's end: whether the program failed, and what the screen said then.
    bool failed() const { return failed_; }
    const std::string &endMessage() const { return endMessage_; }
    // The values the cells hold at the run's end.
    const std::vector<std::string> &finalCaptions() const;

    // The run performed without keeping its steps: what the step counter and the memory view
    // need before anything asks for the steps themselves.
    static RunSurvey survey(const MemoryLayout &memory, int listingLines,
                            const StepperMaker &makeStepper);

private:
    std::vector<CellId> cells_;
    std::vector<StepRecord> steps_;
    std::vector<std::string> screen_;  // as the last step left it
    bool failed_ = false;
    std::string endMessage_;
};

// Where a page gets the record of the task's run when it first needs it: making the record
// performs the whole run, which nothing on the window's first frame needs.
using RecordSource = std::function<const RunRecording &()>;

}  // namespace engine
