#include "run_recording.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "run_control.h"
#include "screen_keeping_display.h"

namespace engine {

namespace {

std::vector<CellId> cellsOf(const MemoryLayout &memory) {
    std::vector<CellId> cells;
    std::transform(memory.variables.begin(), memory.variables.end(), std::back_inserter(cells),
                   [](const std::string &name) { return CellId::variable(name); });
    for (const ArrayShape &shape : memory.arrays)
        for (int index = shape.low; index <= shape.high; ++index)
            cells.push_back(CellId::element(shape.name, index));
    return cells;
}

// A display that keeps what a window would show, with each cell at its place in the order
// of the recording's cells.
class KeepingDisplay : public ScreenKeepingDisplay {
public:
    KeepingDisplay(const MemoryLayout &memory, int listingLines, std::size_t cellCount)
        : ScreenKeepingDisplay(memory),
          current_(std::size_t(listingLines), false),
          inBlock_(std::size_t(listingLines), false) {
        record_.captions.assign(cellCount, UnsetCaption);
        record_.states.assign(cellCount, CellState::Idle);
    }

    const StepRecord &record() {
        record_.line = 0;
        record_.block = {};
        for (std::size_t j = 0; j < current_.size(); ++j) {
            if (current_[j])
                record_.line = int(j) + 1;
            if (inBlock_[j])
                record_.block.insert(int(j) + 1);
        }
        record_.screenLineCount = int(screen().size());
        record_.lastScreenLineLength = screen().empty() ? 0 : screen().back().size();
        return record_;
    }

    int listingLineCount() const override { return int(current_.size()); }
    void setLineCurrent(int index, bool current) override {
        current_.at(std::size_t(index)) = current;
    }
    void setLineInBlock(int index, bool inBlock) override {
        inBlock_.at(std::size_t(index)) = inBlock;
    }
    void setCellCaption(const CellId &cell, const std::string &text) override {
        record_.captions.at(place(cell)) = text;
    }
    void setCellState(const CellId &cell, CellState state) override {
        record_.states.at(place(cell)) = state;
    }

private:
    // Where a cell stands in the order of cellsOf: the display is only told of cells it shows.
    std::size_t place(const CellId &cell) const {
        const MemoryLayout &layout = memory();
        if (!cell.isElement())
            return std::size_t(
                std::find(layout.variables.begin(), layout.variables.end(), cell.name) -
                layout.variables.begin());
        std::size_t offset = layout.variables.size();
        for (const ArrayShape &shape : layout.arrays) {
            if (shape.name == cell.name)
                return offset + std::size_t(*cell.index - shape.low);
            offset += std::size_t(shape.size());
        }
        return offset;  // past the end: at() refuses it
    }

    std::vector<bool> current_;
    std::vector<bool> inBlock_;
    StepRecord record_;
};

// How a whole run ended: at the program's end or its failure, or not at all, where the
// program stopped taking steps.
struct RunEnd {
    bool reached = false;
    bool inFailure = false;
};

// Performs a whole run by hand from Start, calling `onStep` after every step that leaves the
// run going.
template <class OnStep>
RunEnd performWholeRun(Display &display, const RunRecording::StepperMaker &makeStepper,
                       OnStep onStep) {
    const std::unique_ptr<Stepper> program = makeStepper(display);
    SilentObserver observer;
    RunControl run(*program, display, observer);
    run.start();
    int kept = 0;
    while (run.stepsTaken() > kept) {
        onStep();
        ++kept;
        run.next();
    }
    return {run.mode() == RunMode::Idle, run.endedInFailure()};
}

}  // namespace

RunRecording::RunRecording(const MemoryLayout &memory, int listingLines,
                           const StepperMaker &makeStepper)
    : cells_(cellsOf(memory)) {
    KeepingDisplay display(memory, listingLines, cells_.size());
    const RunEnd runEnd =
        performWholeRun(display, makeStepper, [&] { steps_.push_back(display.record()); });
    failed_ = runEnd.inFailure;
    reachedEnd_ = runEnd.reached;
    if (reachedEnd_) {
        // The step that ends the run: the screen's last line says how. A failed run keeps its
        // line and values in view; a finished one hides its values behind "?!", but its record
        // holds them, as the values the variables are left with.
        StepRecord end = display.record();
        if (failed_)
            failingStep_ = end;
        else if (!steps_.empty())
            end.captions = steps_.back().captions;
        end.states.assign(end.states.size(), CellState::Idle);
        steps_.push_back(std::move(end));
        endMessage_ = display.screen().empty() ? std::string() : display.screen().back();
    }
    // Otherwise the program stopped taking steps, and the window's run would wait as well.
    screen_ = display.takeScreen();
}

std::vector<std::string> RunRecording::screenAfter(int n) const {
    const StepRecord &record = step(n);
    std::vector<std::string> lines;
    lines.reserve(std::size_t(record.screenLineCount));
    for (int index = 0; index < record.screenLineCount; ++index)
        lines.push_back(screenLine(n, index));
    return lines;
}

std::string RunRecording::screenLine(int n, int index) const {
    const StepRecord &record = step(n);
    return screenLine(record.screenLineCount, record.lastScreenLineLength, index);
}

std::string RunRecording::screenLine(int count, std::size_t lastLength, int index) const {
    const std::string &line = screen_.at(std::size_t(index));
    return index == count - 1 ? line.substr(0, lastLength) : line;
}

CaptionsByName RunRecording::longestCaptions() const {
    std::map<std::string, std::set<std::string>> longest;
    for (const StepRecord &record : steps_)
        for (std::size_t c = 0; c < cells_.size(); ++c) {
            const std::string &caption = record.captions[c];
            if (caption == UnsetCaption)
                continue;
            std::set<std::string> &found = longest[cells_[c].name];
            if (!found.empty() && caption.size() < found.begin()->size())
                continue;
            if (!found.empty() && caption.size() > found.begin()->size())
                found.clear();
            found.insert(caption);
        }
    CaptionsByName captions;
    for (const auto &[name, found] : longest) captions[name].assign(found.begin(), found.end());
    return captions;
}

const std::vector<std::string> &RunRecording::finalCaptions() const {
    static const std::vector<std::string> none;
    return steps_.empty() ? none : steps_.back().captions;
}

RecordedRun::RecordedRun(const RunRecording &record, Display &display)
    : record_(record), display_(display) {}

void RecordedRun::Rewind() {
    performed_ = 0;
    failedNow_ = false;
}

StepOutcome RecordedRun::ExecuteStep() {
    if (performed_ < record_.performedSteps()) {
        const StepRecord &step = record_.step(++performed_);
        if (performed_ == 1)
            shownLines_ = -1;  // the first step clears what the screen held
        show(step, step.screenLineCount, step.lastScreenLineLength);
        return StepOutcome::Performed;
    }
    if (!record_.reachedEnd())
        return StepOutcome::NotAStep;
    if (!record_.failed())
        return StepOutcome::ProgramEnded;
    // The failing step shows its line and the values as they are; the message under the
    // screen's last line is run control's to add.
    const StepRecord &end = record_.failingStep();
    const int lines = end.screenLineCount - 1;
    show(end, lines, lines > 0 ? record_.screenLine(end.screenLineCount, 0, lines - 1).size() : 0);
    failedNow_ = true;
    return StepOutcome::Failed;
}

// Every cell, the listing and the screen are set from the step's record: nothing of what the
// display showed before needs undoing first, and a cell the step leaves as it was is not
// touched.
int RecordedRun::PerformFromStart(int steps, Display & /*display: the one it plays on*/) {
    Rewind();
    performed_ = std::clamp(steps, 0, record_.performedSteps());
    if (performed_ > 0) {
        const StepRecord &step = record_.step(performed_);
        show(step, step.screenLineCount, step.lastScreenLineLength);
    }
    return performed_;
}

std::string RecordedRun::failureMessage() const {
    return failedNow_ ? record_.endMessage() : std::string();
}

void RecordedRun::show(const StepRecord &step, int screenLines, std::size_t lastLength) {
    display_.HighlightLine(step.line);
    display_.MarkBlock(step.block);
    const std::vector<CellId> &cells = record_.cells();
    for (std::size_t c = 0; c < cells.size(); ++c) {
        display_.setCellCaption(cells[c], step.captions[c]);
        display_.setCellState(cells[c], step.states[c]);
    }
    showScreen(screenLines, lastLength);
}

// The screen as it stands at a step is the run's screen cut short; from what this player
// showed last it grows or shrinks by the lines between, which keeps going back in a long
// run's output as quick as going forward.
void RecordedRun::showScreen(int count, std::size_t lastLength) {
    const auto line = [&](int index) { return record_.screenLine(count, lastLength, index); };
    if (!screenIsAsShown()) {
        display_.eraseScreen();
        for (int index = 0; index < count; ++index) display_.appendScreenLine(line(index));
    } else if (count >= shownLines_) {
        if (shownLines_ > 0)
            display_.replaceScreenLine(shownLines_ - 1, line(shownLines_ - 1));
        for (int index = shownLines_; index < count; ++index)
            display_.appendScreenLine(line(index));
    } else {
        display_.truncateScreen(count);
        if (count > 0)
            display_.replaceScreenLine(count - 1, line(count - 1));
    }
    shownLines_ = count;
    shownLastLength_ = lastLength;
}

// Whether the screen still shows what this player put there: run control adds the end
// message under it, and a new run starts on a screen cleared.
bool RecordedRun::screenIsAsShown() const {
    if (shownLines_ < 0 || display_.screenLineCount() != shownLines_)
        return false;
    return shownLines_ == 0 || display_.screenLineText(shownLines_ - 1).size() == shownLastLength_;
}

}  // namespace engine
