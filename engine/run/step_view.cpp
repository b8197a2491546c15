/*
 * Turns one view of a run into the next by applying what a single step did. Starting from a
 * resting view, advance must be given the steps in order, because screen position, values, frames
 * and element marks carry over from the view before. It moves the screen range and line first,
 * then the values, then the call frames, and last rebuilds the marks from the step's reads and
 * writes. A failing step leaves early, before frames and marks are touched.
 */
#include "run/step_view.h"

#include <algorithm>

namespace engine {

// Values and states get the same length, and the marking loops use a cell's number in both and in
// `isElement`, so `isElement` needs an entry for each cell.
StepView restingView(std::size_t cells) {
    StepView view;
    view.values.assign(cells, Value());
    view.states.assign(cells, CellState::Idle);
    return view;
}

namespace {

bool contains(const std::vector<std::uint32_t> &cells, std::uint32_t cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

bool writes(const StepEvents &events, std::uint32_t cell) {
    return std::any_of(events.written.begin(), events.written.end(),
                       [cell](const auto &written) { return written.first == cell; });
}

void markVariables(StepView &view, const StepEvents &events, const std::vector<bool> &isElement) {
    for (std::uint32_t cell = 0; cell < view.states.size(); ++cell) {
        if (isElement[cell])
            continue;
        if (writes(events, cell))
            view.states[cell] = CellState::Written;
        else if (contains(events.read, cell))
            view.states[cell] = CellState::Read;
        else
            view.states[cell] = CellState::Idle;
    }
}

void markElements(StepView &view, const StepEvents &events, const std::vector<bool> &isElement) {
    // If the step before wrote element 7 and read element 4, a loop's entry idles 7 and leaves 4
    // marked read; another kind of step idles both.
    if (events.entersLoop) {
        for (std::uint32_t cell : view.writtenElements) view.states[cell] = CellState::Idle;
    } else {
        for (std::uint32_t cell = 0; cell < view.states.size(); ++cell)
            if (isElement[cell])
                view.states[cell] = CellState::Idle;
    }
    view.writtenElements.clear();
    for (const auto &[cell, value] : events.written)
        if (isElement[cell]) {
            view.states[cell] = CellState::Written;
            view.writtenElements.push_back(cell);
        }
    for (std::uint32_t cell : events.read)
        if (isElement[cell] && !writes(events, cell))
            view.states[cell] = CellState::Read;
}

// The frame made `number`, writable: a copy where a kept view shares it.
FrameView &frameOf(StepView &view, int number) {
    // `number` must belong to a frame still in the view, as the iterator is dereferenced as found.
    auto found = std::find_if(view.frames.rbegin(), view.frames.rend(),
                              [number](const auto &frame) { return frame->call.frame == number; });
    // Copying a view copies only the pointers, so writing through a shared one would change the
    // earlier views too.
    if (found->use_count() > 1)
        *found = std::make_shared<FrameView>(**found);
    return **found;
}

void followCalls(StepView &view, const StepEvents &events) {
    // This comes before a new frame is pushed, as only the last frame is looked at.
    if (!view.frames.empty() && view.frames.back()->returned)
        view.frames.pop_back();
    if (events.entered) {
        auto frame = std::make_shared<FrameView>();
        frame->call = *events.entered;
        // The cells start unset even when the call has arguments; values arrive through
        // `frameWritten` below.
        frame->values.assign(events.entered->cells, Value());
        view.frames.push_back(std::move(frame));
    }
    for (const auto &[cell, value] : events.frameWritten)
        frameOf(view, cell.frame).values[cell.cell] = value;
    if (events.returned != 0 && !view.frames.empty()) {
        FrameView &frame = frameOf(view, events.returned);
        frame.returned = true;
        frame.result = events.result;
    }
}

void markFrames(StepView &view, const StepEvents &events) {
    view.frameMarks.clear();
    for (const auto &[cell, value] : events.frameWritten)
        view.frameMarks.emplace_back(cell, CellState::Written);
    for (const FrameCell &cell : events.frameRead) {
        const bool written = std::any_of(
            events.frameWritten.begin(), events.frameWritten.end(), [&cell](const auto &w) {
                return w.first.frame == cell.frame && w.first.cell == cell.cell;
            });
        if (!written)
            view.frameMarks.emplace_back(cell, CellState::Read);
    }
}

}  // namespace

void advance(StepView &view, const StepEvents &events, const std::vector<bool> &isElement) {
    ++view.step;
    // With screenEnd at 40, a clearing step that prints 5 characters shows 40 to 45.
    if (view.step == 1 || events.screenCleared)
        view.screenStart = view.screenEnd;
    view.screenEnd += events.printed;
    view.line = events.line;
    if (events.failed) {
        // A read that fails has filled the cells before the one it fails at, unmarked.
        for (const auto &[cell, value] : events.written) view.values[cell] = value;
        for (const auto &[cell, value] : events.frameWritten)
            frameOf(view, cell.frame).values[cell.cell] = value;
        // Block, states and frame marks stay those of the step before.
        return;
    }
    view.block = events.block;
    // Held values go in first, so a cell also written ends with the written value.
    for (const auto &[cell, value] : events.held) view.values[cell] = value;
    for (const auto &[cell, value] : events.written) view.values[cell] = value;
    followCalls(view, events);
    markFrames(view, events);
    markVariables(view, events, isElement);
    markElements(view, events, isElement);
}

}  // namespace engine
