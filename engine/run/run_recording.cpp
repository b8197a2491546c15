#include "run/run_recording.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "display/keeping_display.h"
#include "run/run_control.h"

namespace engine {

namespace {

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
    KeepingDisplay display(memory, listingLines);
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

// A cell's caption is its value as the program prints it, a decimal integer.
std::optional<std::int64_t> RunRecording::finalValue(const CellId &cell) const {
    const auto place = std::find(cells_.begin(), cells_.end(), cell);
    if (place == cells_.end() || steps_.empty())
        return std::nullopt;
    std::istringstream caption(finalCaptions().at(std::size_t(place - cells_.begin())));
    std::int64_t value = 0;
    if (!(caption >> value) || caption.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return value;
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
        // A line shown is its recorded text cut short, so one of the same length is unchanged;
        // writing it again would lay out and repaint the screen on every step.
        if (shownLines_ > 0) {
            std::string last = line(shownLines_ - 1);
            if (last.size() != shownLastLength_)
                display_.replaceScreenLine(shownLines_ - 1, last);
        }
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
