#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "display/index_set.h"
#include "display/memory_layout.h"
#include "run/run_events.h"
#include "run/value.h"

namespace engine {

// A call's frame as the step that enters it makes it: its number, its routine, the values its
// parameters take, how many cells it has, and the cells its var parameters stand for.
struct CallEntry {
    int frame = 0;
    int routine = 0;
    std::vector<Value> arguments;
    std::uint32_t cells = 0;
    std::vector<CellAddress> references;
};

// A cell of a call's frame: the frame's number, and the cell's place among its cells (the
// routine's symbols' slots).
struct FrameCell {
    int frame = 0;
    std::uint32_t cell = 0;
};

// What one step did, as the tracer told it: the record keeps it packed and unpacks it here.
// Cells are numbered in the order of a record's cells (run_recording.h); a frame's cells apart.
struct StepEvents {
    int line = 0;
    IndexSet block;
    bool entersLoop = false;
    bool failed = false;  // the step could not be performed: `line` is where it failed
    std::vector<std::pair<std::uint32_t, Value>> held;  // values given without a write
    std::vector<std::pair<std::uint32_t, Value>> written;
    std::vector<std::uint32_t> read;
    bool screenCleared = false;        // before what the step printed
    std::size_t printed = 0;           // how many characters of the run's output the step printed
    std::optional<CallEntry> entered;  // the frame that appears, before the cells are written
    std::vector<std::pair<FrameCell, Value>> frameWritten;
    std::vector<FrameCell> frameRead;
    int returned = 0;  // the frame that goes, after them
    Value result;      // what its call gave
};

// A call under way, as a view shows it: the frame's cells, in the order of the routine's slots.
// The step that returns shows the frame with its result; the next one shows it gone.
struct FrameView {
    CallEntry call;
    std::vector<Value> values;
    bool returned = false;
    Value result;
};

// What the demonstration shows after a step: the listing's marks, each cell's value and state,
// and the part of the run's output the screen holds.
struct StepView {
    int step = 0;  // how many steps led here; 0 at rest
    int line = 0;  // from 1; 0 for none
    IndexSet block;
    std::vector<Value> values;
    std::vector<CellState> states;
    // The elements the step wrote: a loop's entry clears only their marks.
    std::vector<std::uint32_t> writtenElements;
    // The screen shows the run's output from screenStart (where it was last cleared) to
    // screenEnd.
    std::size_t screenStart = 0;
    std::size_t screenEnd = 0;
    // The calls under way, the innermost last. A frame is shared with the views kept before
    // until a step writes it, so a deep recursion's views cost a pointer a frame.
    std::vector<std::shared_ptr<FrameView>> frames;
    // The frames' cells the step marks, written or read; every other frame cell is idle. They
    // live in the view rather than in its frames, so that marking a cell copies no frame.
    std::vector<std::pair<FrameCell, CellState>> frameMarks;
};

// A view at rest, before a run's first step: no cell has a value, none is marked.
StepView restingView(std::size_t cells);

// The view after `events`, from the view after the step before. This is where the display's
// rules live, the same for every language:
//  - the current line is the step's; the block is the loop, if or case whose body is running;
//  - a variable the step writes turns written, one it reads (and does not write) read, every
//    other variable idle;
//  - the array's marks are cleared before new ones are painted, the written cells first; a
//    loop's entry clears only what the step before wrote, so what it read stays in view;
//  - a step that fails moves the current line to its fault and changes nothing else but
//    what it printed before failing;
//  - the run's first step clears the screen, and so does clrscr;
//  - a call's entry puts its frame on top of the frames; its return shows the result in it,
//    and the step after takes it off;
//  - a frame's cell is marked as a variable is: written or read by the step, idle otherwise.
// `isElement` tells each cell whether it is an array's element.
void advance(StepView &view, const StepEvents &events, const std::vector<bool> &isElement);

}  // namespace engine
