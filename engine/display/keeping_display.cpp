/*
 * Keeps the state of a display as plain values, and forwards one stream of changes to two
 * displays. Changes to captions and states go straight into the record, while line marks are held
 * as flags per line and turned into numbers only when the record is asked for. Cells are found by
 * position, so the order in which they are listed and the arithmetic that looks them up must
 * agree. The mirroring half changes the kept copy first and the shown display second, and answers
 * reads from the kept copy.
 */
#include "display/keeping_display.h"

#include <algorithm>
#include <iterator>

namespace engine {

// Variables i and t with an array A[1..3] give i, t, A[1], A[2], A[3]; place() computes positions
// in this same order, so the two must change together.
std::vector<CellId> cellsOf(const MemoryLayout &memory) {
    std::vector<CellId> cells;
    std::transform(memory.variables.begin(), memory.variables.end(), std::back_inserter(cells),
                   [](const std::string &name) { return CellId::variable(name); });
    for (const ArrayShape &shape : memory.arrays)
        for (int offset = 0; offset < shape.size(); ++offset) cells.push_back(shape.cellAt(offset));
    return cells;
}

KeepingDisplay::KeepingDisplay(const MemoryLayout &memory, int listingLines)
    : ScreenKeepingDisplay(memory),
      cells_(cellsOf(memory)),
      current_(std::size_t(listingLines), false),
      inBlock_(std::size_t(listingLines), false) {
    record_.captions.assign(cells_.size(), UnsetCaption);
    record_.states.assign(cells_.size(), CellState::Idle);
}

// The reference is to the member itself: later changes to the display show through it, so a caller
// that wants to keep a moment must copy it.
const StepRecord &KeepingDisplay::record() {
    // Line and block are reset because the loop only adds marks that are set; captions and states
    // are already current.
    record_.line = 0;
    record_.block = {};
    for (std::size_t j = 0; j < current_.size(); ++j) {
        if (current_[j])
            record_.line = int(j) + 1;
        if (inBlock_[j])
            record_.block.insert(int(j) + 1);
    }
    return record_;
}

// An index outside the listing, a negative one included, makes at() throw std::out_of_range.
void KeepingDisplay::setLineCurrent(int index, bool current) {
    current_.at(std::size_t(index)) = current;
}

void KeepingDisplay::setLineInBlock(int index, bool inBlock) {
    inBlock_.at(std::size_t(index)) = inBlock;
}

void KeepingDisplay::setCellCaption(const CellId &cell, const std::string &text) {
    record_.captions.at(place(cell)) = text;
}

void KeepingDisplay::setCellState(const CellId &cell, CellState state) {
    record_.states.at(place(cell)) = state;
}

// Where a cell stands in the order of cellsOf: the display is only told of cells it shows.
std::size_t KeepingDisplay::place(const CellId &cell) const {
    const MemoryLayout &layout = memory();
    if (!cell.isElement())
        return std::size_t(std::find(layout.variables.begin(), layout.variables.end(), cell.name) -
                           layout.variables.begin());
    // With two variables and A[1..3], A[2] is at 2 + (2 - 1) = 3.
    std::size_t offset = layout.variables.size();
    for (const ArrayShape &shape : layout.arrays) {
        if (shape.name == cell.name)
            return offset + std::size_t(shape.offsetOf(cell));
        offset += std::size_t(shape.size());
    }
    return offset;  // past the end: at() refuses it
}

void MirroredDisplay::setLineCurrent(int index, bool current) {
    kept_.setLineCurrent(index, current);
    shown_.setLineCurrent(index, current);
}

void MirroredDisplay::setLineInBlock(int index, bool inBlock) {
    kept_.setLineInBlock(index, inBlock);
    shown_.setLineInBlock(index, inBlock);
}

void MirroredDisplay::setCellCaption(const CellId &cell, const std::string &text) {
    kept_.setCellCaption(cell, text);
    shown_.setCellCaption(cell, text);
}

void MirroredDisplay::setCellState(const CellId &cell, CellState state) {
    kept_.setCellState(cell, state);
    shown_.setCellState(cell, state);
}

void MirroredDisplay::eraseScreen() {
    kept_.eraseScreen();
    shown_.eraseScreen();
}

void MirroredDisplay::replaceScreenLine(int index, const std::string &text) {
    kept_.replaceScreenLine(index, text);
    shown_.replaceScreenLine(index, text);
}

void MirroredDisplay::appendScreenLines(const std::vector<std::string> &lines) {
    kept_.appendScreenLines(lines);
    shown_.appendScreenLines(lines);
}

void MirroredDisplay::appendScreenLine(const std::string &text) {
    kept_.appendScreenLine(text);
    shown_.appendScreenLine(text);
}

void MirroredDisplay::truncateScreen(int count) {
    kept_.truncateScreen(count);
    shown_.truncateScreen(count);
}

// Shown only where they changed: most steps change one frame's cell, or none.
void MirroredDisplay::showFrames(const std::vector<FrameShown> &frames) {
    // The comparison must come before the kept copy is overwritten, or no change would ever reach
    // the shown display.
    if (frames == kept_.frames())
        return;
    kept_.showFrames(frames);
    shown_.showFrames(frames);
}

}  // namespace engine
