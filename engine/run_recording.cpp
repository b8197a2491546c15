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
        : ScreenKeepingDisplay(memory), current_(std::size_t(listingLines), false) {
        record_.captions.assign(cellCount, UnsetCaption);
        record_.states.assign(cellCount, CellState::Idle);
    }

    const StepRecord &record() {
        record_.line = 0;
        for (std::size_t j = 0; j < current_.size(); ++j)
            if (current_[j])
                record_.line = int(j) + 1;
        record_.screenLineCount = int(screen().size());
        record_.lastScreenLine = screen().empty() ? std::string() : screen().back();
        return record_;
    }

    int listingLineCount() const override { return int(current_.size()); }
    void setLineCurrent(int index, bool current) override {
        current_.at(std::size_t(index)) = current;
    }
    void setLineInBlock(int /*index*/, bool /*inBlock*/) override {}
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
    StepRecord record_;
};

// A display that keeps the screen, which the program may read back as it prints, and the
// longest captions each variable's or array's cells are given.
class CaptionSurveyDisplay : public ScreenOnlyDisplay {
public:
    using ScreenOnlyDisplay::ScreenOnlyDisplay;

    CaptionsByName takeLongestCaptions() {
        CaptionsByName taken;
        for (auto &[name, captions] : longest_)
            taken[name].assign(std::make_move_iterator(captions.begin()),
                               std::make_move_iterator(captions.end()));
        return taken;
    }

    void setCellCaption(const CellId &cell, const std::string &text) override {
        std::set<std::string> &longest = longest_[cell.name];
        if (!longest.empty() && text.size() < longest.begin()->size())
            return;
        if (!longest.empty() && text.size() > longest.begin()->size())
            longest.clear();
        longest.insert(text);
    }

private:
    std::map<std::string, std::set<std::string>> longest_;  // each of one length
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

RunSurvey RunRecording::survey(const MemoryLayout &memory, int listingLines,
                               const StepperMaker &makeStepper) {
    CaptionSurveyDisplay display(memory, listingLines);
    int steps = 0;
    const RunEnd end = performWholeRun(display, makeStepper, [&] { ++steps; });
    // And the step that ends the run.
    return {end.reached && steps > 0 ? steps + 1 : steps, display.takeLongestCaptions()};
}

RunRecording::RunRecording(const MemoryLayout &memory, int listingLines,
                           const StepperMaker &makeStepper)
    : cells_(cellsOf(memory)) {
    KeepingDisplay display(memory, listingLines, cells_.size());
    const RunEnd runEnd =
        performWholeRun(display, makeStepper, [&] { steps_.push_back(display.record()); });
    failed_ = runEnd.inFailure;
    if (runEnd.reached && !steps_.empty()) {
        // The step that ends the run: the screen's last line says how. A failed run keeps its
        // line and values in view; a finished one hides its values behind "?!", but its record
        // holds them, as the values the variables are left with.
        StepRecord end = display.record();
        if (!failed_)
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
    const auto end = screen_.begin() + std::min<std::ptrdiff_t>(record.screenLineCount,
                                                                std::ptrdiff_t(screen_.size()));
    std::vector<std::string> lines(screen_.begin(), end);
    if (!lines.empty())
        lines.back() = record.lastScreenLine;
    return lines;
}

const std::string &RunRecording::screenLine(int n, int index) const {
    const StepRecord &record = step(n);
    if (index == record.screenLineCount - 1)
        return record.lastScreenLine;
    return screen_.at(std::size_t(index));
}

const std::vector<std::string> &RunRecording::finalCaptions() const {
    static const std::vector<std::string> none;
    return steps_.empty() ? none : steps_.back().captions;
}

}  // namespace engine
