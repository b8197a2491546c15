#include "run/run_recording.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "run/run_control.h"
#include "trace/tracer.h"

namespace engine {

namespace {

ArrayShape shapeOf(const program::Symbol &symbol) {
    return {symbol.spelling, symbol.low, symbol.high, symbol.columnLow, symbol.columnHigh};
}

}  // namespace

// Gathers what the tracer tells of a step into its events, cells by their number in the
// record.
class RunRecording::Recorder : public RunEvents {
public:
    // Each symbol's first cell among the record's, found by its name; a symbol the memory view
    // does not show has none.
    Recorder(RunRecording &record, const program::Program &program)
        : record_(record), program_(program) {
        const std::vector<program::Symbol> &symbols = program.symbols;
        const std::vector<CellId> &cells = record.cells_;
        for (const program::Symbol &symbol : symbols) {
            const CellId first =
                symbol.isArray ? shapeOf(symbol).cellAt(0) : CellId::variable(symbol.spelling);
            const auto at = std::find(cells.begin(), cells.end(), first);
            symbolStarts_.push_back(at == cells.end() ? Unshown
                                                      : std::uint32_t(at - cells.begin()));
        }
    }

    // A step closes with its header: what came before it since the last one is its.
    void stepTaken(int line, const IndexSet &block, bool entersLoop) override {
        step_.line = line;
        step_.block = block;
        step_.entersLoop = entersLoop;
        ++record_.performed_;
        keepStep();
    }
    void cellRead(const CellAddress &cell) override {
        if (cell.frame != 0)
            step_.frameRead.push_back(inFrame(cell));
        else if (shown(cell))
            step_.read.push_back(number(cell));
    }
    void cellWritten(const CellAddress &cell, const Value &value) override {
        if (cell.frame != 0)
            step_.frameWritten.emplace_back(inFrame(cell), value);
        else if (shown(cell))
            step_.written.emplace_back(number(cell), value);
    }
    void callEntered(int frame, int routine, const std::vector<Value> &arguments,
                     const std::vector<CellAddress> &references) override {
        const program::Routine &called = program_.routines[std::size_t(routine)];
        step_.entered =
            CallEntry{frame, routine, arguments, std::uint32_t(called.frameCells), references};
    }
    void callReturned(int frame, const Value &result) override {
        step_.returned = frame;
        step_.result = result;
    }
    void cellHolds(const CellAddress &cell, const Value &value) override {
        if (shown(cell))
            step_.held.emplace_back(number(cell), value);
    }
    void printed(std::string_view text) override {
        for (std::size_t at = text.find('\n'); at != std::string_view::npos;
             at = text.find('\n', at + 1))
            record_.lineBreaks_.push_back(record_.output_.size() + at);
        record_.output_.append(text);
        step_.printed += text.size();
    }
    void screenCleared() override { step_.screenCleared = true; }
    void inputTaken(std::size_t /*from*/, std::size_t to) override {
        record_.inputRead_.emplace_back(record_.performed_ + 1, to);
    }
    void failed(const Fault &fault) override {
        step_.failed = true;
        step_.line = fault.place.line;
        record_.failure_ = fault;
        keepStep();
    }

private:
    // The lists keep their room for the next step: a long run takes no allocation a step.
    void keepStep() {
        record_.keep(step_);
        step_.held.clear();
        step_.written.clear();
        step_.read.clear();
        step_.failed = false;
        step_.screenCleared = false;
        step_.printed = 0;
        step_.entered.reset();
        step_.frameWritten.clear();
        step_.frameRead.clear();
        step_.returned = 0;
    }

    static constexpr std::uint32_t Unshown = UINT32_MAX;

    bool shown(const CellAddress &cell) const {
        return cell.frame == 0 && symbolStarts_.at(std::size_t(cell.symbol)) != Unshown;
    }
    FrameCell inFrame(const CellAddress &cell) const {
        const program::Symbol &symbol = program_.symbols[std::size_t(cell.symbol)];
        return {cell.frame, std::uint32_t(symbol.slot + cell.offset)};
    }
    std::uint32_t number(const CellAddress &cell) const {
        return symbolStarts_[std::size_t(cell.symbol)] + std::uint32_t(cell.offset);
    }

    RunRecording &record_;
    const program::Program &program_;
    std::vector<std::uint32_t> symbolStarts_;
    StepEvents step_;
};

RunRecording::RunRecording(const program::Program &program, int stepLimit, std::string input)
    : language_(program.language),
      cells_(cellsOf(memoryOf(program))),
      lastView_(restingView(cells_.size())) {
    std::transform(cells_.begin(), cells_.end(), std::back_inserter(isElement_),
                   [](const CellId &cell) { return cell.isElement(); });
    final_ = restingView(cells_.size());
    views_.push_back(final_);
    stepStarts_.push_back(0);
    std::transform(program.symbols.begin(), program.symbols.end(), std::back_inserter(symbols_),
                   [](const program::Symbol &symbol) {
                       return SymbolName{symbol.spelling, symbol.isArray, symbol.low, symbol.slot};
                   });
    for (const program::Routine &routine : program.routines) {
        RoutineNames names{routine.spelling, {}, {}};
        names.cells.resize(std::size_t(routine.frameCells));
        int references = 0;
        for (int parameter : routine.parameters)
            names.parameters.push_back(program.symbols[std::size_t(parameter)].spelling);
        for (int owned : routine.owned) {
            const program::Symbol &symbol = program.symbols[std::size_t(owned)];
            const int reference = symbol.byReference ? references++ : -1;
            for (int offset = 0; offset < symbol.size(); ++offset)
                names.cells[std::size_t(symbol.slot) + std::size_t(offset)] = {
                    symbol.isArray && !symbol.byReference ? shapeOf(symbol).cellAt(offset).label()
                                                          : symbol.spelling,
                    reference, symbol.isArray};
        }
        routines_.push_back(std::move(names));
    }
    Recorder recorder(*this, program);
    trace::Tracer tracer(program, recorder, stepLimit > 0 ? stepLimit : trace::Tracer::StepLimit,
                         std::move(input));
    tracer.run();
    endMessage_ = failed() ? tracer.failureMessage() : EndMessage;
}

std::size_t RunRecording::inputReadAfter(int n) const {
    const auto after = std::upper_bound(
        inputRead_.begin(), inputRead_.end(), n,
        [](int step, const std::pair<int, std::size_t> &read) { return step < read.first; });
    return after == inputRead_.begin() ? 0 : std::prev(after)->second;
}

// The step packed, the view after it made, and kept where one is kept.
void RunRecording::keep(const StepEvents &events) {
    steps_.append(events);
    advance(final_, events, isElement_);
    noteCall(events);
    noteCaptions(events.held);
    noteCaptions(events.written);
    if (final_.step % ViewInterval == 0) {
        views_.push_back(final_);
        stepStarts_.push_back(steps_.end());
    }
}

// A call is written as the program writes it, with its arguments' values: F(3); an array, which
// has no one value, by the parameter's name.
std::string RunRecording::callWritten(const CallEntry &entry) const {
    const RoutineNames &names = routines_[std::size_t(entry.routine)];
    std::string call = names.spelling + "(";
    for (std::size_t n = 0; n < entry.arguments.size(); ++n) {
        const Value &argument = entry.arguments[n];
        call += (n > 0 ? ", " : "") + (std::holds_alternative<std::monostate>(argument)
                                           ? names.parameters[n]
                                           : spelled(argument, language_));
    }
    return call + ")";
}

// A var parameter's cell is the caller's, and shown there: its own place names that cell as
// the caller writes it, a cell of another call's frame with that call.
std::vector<FrameShown> RunRecording::framesShown(const StepView &view) const {
    std::vector<FrameShown> frames;
    frames.reserve(view.frames.size());
    std::transform(view.frames.begin(), view.frames.end(), std::back_inserter(frames),
                   [&](const auto &frame) { return frameShown(*frame, view); });
    return frames;
}

std::optional<FrameShown> RunRecording::innermostFrame(const StepView &view) const {
    if (view.frames.empty())
        return std::nullopt;
    return frameShown(*view.frames.back(), view);
}

FrameShown RunRecording::frameShown(const FrameView &frame, const StepView &view) const {
    const RoutineNames &names = routines_[std::size_t(frame.call.routine)];
    FrameShown shown{callWritten(frame.call), {}, frame.returned, {}};
    for (std::size_t c = 0; c < names.cells.size() && c < frame.values.size(); ++c) {
        const FrameCellName &cell = names.cells[c];
        const bool reference = cell.reference >= 0;
        if (reference && !shown.cells.empty() && shown.cells.back().name == cell.name)
            continue;  // a var array: one place for it all
        if (cell.name.empty())
            continue;
        const auto &references = frame.call.references;
        if (reference && std::size_t(cell.reference) < references.size())
            shown.cells.push_back(
                {cell.name,
                 referenceWritten(references[std::size_t(cell.reference)], cell.wholeArray, view),
                 true, CellState::Idle});
        else
            shown.cells.push_back({cell.name, spelled(frame.values[c], language_), false,
                                   stateOf(view, frame.call.frame, c)});
    }
    if (frame.returned && !std::holds_alternative<std::monostate>(frame.result))
        shown.result = spelled(frame.result, language_);
    return shown;
}

// A global as the program writes it, an element with its index; a cell of a frame by its
// name there and the call that made the frame.
std::string RunRecording::referenceWritten(const CellAddress &cell, bool wholeArray,
                                           const StepView &view) const {
    const SymbolName &symbol = symbols_[std::size_t(cell.symbol)];
    if (cell.frame == 0)
        return symbol.isArray && !wholeArray
                   ? symbol.spelling + "[" + std::to_string(symbol.low + cell.offset) + "]"
                   : symbol.spelling;
    const auto owner = std::find_if(view.frames.begin(), view.frames.end(),
                                    [&](const auto &f) { return f->call.frame == cell.frame; });
    if (owner == view.frames.end())
        return symbol.spelling;
    const RoutineNames &names = routines_[std::size_t((*owner)->call.routine)];
    const std::size_t slot = std::size_t(symbol.slot) + std::size_t(cell.offset);
    const std::string name =
        wholeArray || slot >= names.cells.size() ? symbol.spelling : names.cells[slot].name;
    return name + " в " + callWritten((*owner)->call);
}

CellState RunRecording::stateOf(const StepView &view, int frame, std::size_t cell) {
    const auto mark =
        std::find_if(view.frameMarks.begin(), view.frameMarks.end(),
                     [&](const auto &m) { return m.first.frame == frame && m.first.cell == cell; });
    return mark == view.frameMarks.end() ? CellState::Idle : mark->second;
}

void RunRecording::noteCall(const StepEvents &events) {
    if (events.entered) {
        calls_.push_back({callWritten(*events.entered),
                          {},
                          openCalls_.empty() ? -1 : openCalls_.back(),
                          final_.step,
                          0});
        openCalls_.push_back(int(calls_.size()) - 1);
    }
    if (events.returned != 0 && !openCalls_.empty()) {
        CallRecord &call = calls_[std::size_t(openCalls_.back())];
        call.returnedAt = final_.step;
        if (!std::holds_alternative<std::monostate>(events.result))
            call.result = spelled(events.result, language_);
        openCalls_.pop_back();
    }
}

void RunRecording::noteCaptions(const std::vector<std::pair<std::uint32_t, Value>> &values) {
    for (const auto &[cell, value] : values) {
        if (std::holds_alternative<std::monostate>(value))
            continue;
        std::vector<std::string> &found = longest_[cells_[cell].name];
        const std::string caption = spelled(value, language_);
        if (!found.empty() && caption.size() < found.front().size())
            continue;
        if (!found.empty() && caption.size() > found.front().size())
            found.clear();
        const auto at = std::lower_bound(found.begin(), found.end(), caption);
        if (at == found.end() || *at != caption)
            found.insert(at, caption);
    }
}

StepView RunRecording::view(int n) const {
    return viewAt(n);
}

// The call under way after step n: a column of the table asks it of every step in turn, which
// the view last asked for answers without a copy.
std::optional<FrameShown> RunRecording::innermostFrameAfter(int n) const {
    return innermostFrame(viewAt(n));
}

const StepView &RunRecording::viewAt(int n) const {
    n = std::clamp(n, 0, loggedSteps());
    const bool onFromLast = lastView_.step <= n && n - lastView_.step < ViewInterval;
    if (!onFromLast) {
        const auto kept = std::size_t(n / ViewInterval);
        lastView_ = views_[kept];
        lastViewEnd_ = stepStarts_[kept];
    }
    StepEvents events;
    while (lastView_.step < n) {
        lastViewEnd_ = steps_.read(lastViewEnd_, events);
        advance(lastView_, events, isElement_);
    }
    return lastView_;
}

std::vector<std::string> RunRecording::captionsOf(const StepView &view) const {
    std::vector<std::string> captions(view.values.size());
    std::transform(view.values.begin(), view.values.end(), captions.begin(),
                   [this](const Value &value) { return spelled(value, language_); });
    return captions;
}

StepRecord RunRecording::step(int n) const {
    const StepView shown = view(n);
    StepRecord record;
    record.captions = captionsOf(shown);
    if (n == length() && !failed()) {
        record.states.assign(shown.states.size(), CellState::Idle);
        return record;
    }
    record.line = shown.line;
    record.block = shown.block;
    record.states = shown.states;
    return record;
}

std::vector<std::string> RunRecording::screenAfter(int n) const {
    std::vector<std::string> lines;
    const int count = screenLineCount(n);
    lines.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index) lines.push_back(screenLine(n, index));
    return lines;
}

int RunRecording::screenLineCount(int n) const {
    const StepView shown = view(n);
    return lineCount(shown.screenStart, shown.screenEnd) + (n == length() ? 1 : 0);
}

std::string RunRecording::screenLine(int n, int index) const {
    const StepView shown = view(n);
    const int count = lineCount(shown.screenStart, shown.screenEnd);
    if (n == length() && index == count)
        return endMessage_;
    return lineText(shown.screenStart, shown.screenEnd, index);
}

// The line breaks within [start, end), as the first one's place in lineBreaks_ and the place
// past the last.
std::pair<std::size_t, std::size_t> RunRecording::breaksBetween(std::size_t start,
                                                                std::size_t end) const {
    const auto first = std::lower_bound(lineBreaks_.begin(), lineBreaks_.end(), start);
    const auto last = std::lower_bound(first, lineBreaks_.end(), end);
    return {std::size_t(first - lineBreaks_.begin()), std::size_t(last - lineBreaks_.begin())};
}

int RunRecording::lineCount(std::size_t start, std::size_t end) const {
    if (start == end)
        return 0;
    const auto [first, last] = breaksBetween(start, end);
    return 2 * int(last - first) + 1;
}

// Line 2j is the text after the j-th break in the part; the odd lines are the empty ones
// writeln leaves under each.
std::string RunRecording::lineText(std::size_t start, std::size_t end, int index) const {
    if (index % 2 != 0)
        return {};
    const auto [first, breaks] = breaksBetween(start, end);
    const auto j = std::size_t(index / 2);
    const std::size_t from = j == 0 ? start : lineBreaks_[first + j - 1] + 1;
    const std::size_t to = first + j < breaks ? lineBreaks_[first + j] : end;
    return output_.substr(from, to - from);
}

std::vector<std::string> RunRecording::finalCaptions() const {
    return captionsOf(final_);
}

std::optional<std::int64_t> RunRecording::finalValue(const CellId &cell) const {
    const auto place = std::find(cells_.begin(), cells_.end(), cell);
    if (place == cells_.end())
        return std::nullopt;
    return numberIn(final_.values[std::size_t(place - cells_.begin())]);
}

std::size_t RunRecording::bytes() const {
    const std::size_t viewBytes =
        cells_.size() * (sizeof(Value) + sizeof(CellState)) + sizeof(StepView);
    return sizeof *this + steps_.bytes() + views_.capacity() * viewBytes +
           stepStarts_.capacity() * sizeof(std::size_t) + output_.capacity() +
           lineBreaks_.capacity() * sizeof(std::size_t);
}

RecordedRun::RecordedRun(const RunRecording &record, Display &display)
    : record_(record), display_(display) {}

void RecordedRun::Rewind() {
    performed_ = 0;
    failedNow_ = false;
}

StepOutcome RecordedRun::ExecuteStep() {
    if (performed_ < record_.performedSteps()) {
        if (performed_ == 0)
            screenShown_ = false;  // the first step clears what the screen held
        show(record_.view(++performed_));
        return StepOutcome::Performed;
    }
    if (!record_.failed())
        return StepOutcome::ProgramEnded;
    // The failing step shows its line and the values as they are; the message under the
    // screen's last line is run control's to add.
    show(record_.view(performed_ + 1));
    failedNow_ = true;
    return StepOutcome::Failed;
}

// Every cell, the listing and the screen are set from the step's view: nothing of what the
// display showed before needs undoing first.
int RecordedRun::PerformFromStart(int steps, Display & /*display: the one it plays on*/) {
    Rewind();
    performed_ = std::clamp(steps, 0, record_.performedSteps());
    if (performed_ > 0)
        show(record_.view(performed_));
    return performed_;
}

std::string RecordedRun::failureMessage() const {
    return failedNow_ ? record_.endMessage() : std::string();
}

void RecordedRun::show(const StepView &view) {
    display_.HighlightLine(view.line);
    display_.MarkBlock(view.block);
    const std::vector<CellId> &cells = record_.cells();
    for (std::size_t c = 0; c < cells.size(); ++c) {
        display_.setCellCaption(cells[c], spelled(view.values[c], record_.language()));
        display_.setCellState(cells[c], view.states[c]);
    }
    showScreen(view.screenStart, view.screenEnd);
    display_.showFrames(record_.framesShown(view));
}

// From what this player showed last the screen grows or shrinks by the lines between, which
// keeps going back in a long run's output as quick as going forward; after a clear it is
// written anew.
void RecordedRun::showScreen(std::size_t start, std::size_t end) {
    const int count = record_.lineCount(start, end);
    const auto line = [&](int index) { return record_.lineText(start, end, index); };
    const auto appendFrom = [&](int first) {
        std::vector<std::string> added;
        added.reserve(std::size_t(std::max(count - first, 0)));
        for (int index = first; index < count; ++index) added.push_back(line(index));
        if (!added.empty())
            display_.appendScreenLines(added);
    };
    if (!screenIsAsShown() || start != shownStart_) {
        display_.eraseScreen();
        appendFrom(0);
    } else if (end >= shownEnd_) {
        // A line shown is the output up to where it was shown, so one of the same length is
        // unchanged; writing it again would lay out and repaint the screen on every step.
        if (shownLines_ > 0 && end != shownEnd_) {
            std::string last = line(shownLines_ - 1);
            if (last.size() != shownLastLength_)
                display_.replaceScreenLine(shownLines_ - 1, last);
        }
        appendFrom(shownLines_);
    } else {
        display_.truncateScreen(count);
        if (count > 0)
            display_.replaceScreenLine(count - 1, line(count - 1));
    }
    screenShown_ = true;
    shownStart_ = start;
    shownEnd_ = end;
    shownLines_ = count;
    shownLastLength_ = count > 0 ? line(count - 1).size() : 0;
}

// Whether the screen still shows what this player put there: run control adds the end
// message under it, and a new run starts on a screen cleared.
bool RecordedRun::screenIsAsShown() const {
    if (!screenShown_ || display_.screenLineCount() != shownLines_)
        return false;
    return shownLines_ == 0 || display_.screenLineText(shownLines_ - 1).size() == shownLastLength_;
}

}  // namespace engine
