#pragma once

#include <string>
#include <utility>
#include <vector>

#include "display/index_set.h"
#include "display/memory_layout.h"

namespace engine {

// A cell of a call's frame as the memory shows it: its name, its caption (for a var parameter
// the cell it stands for, as the caller writes it: "A[2]", "t в F(3)"), and its mark.
struct FrameCellShown {
    std::string name;
    std::string caption;
    bool reference = false;
    CellState state = CellState::Idle;

    bool operator==(const FrameCellShown &o) const {
        return name == o.name && caption == o.caption && reference == o.reference &&
               state == o.state;
    }
};

// A call under way, as the memory shows it: the call as written with its values ("F(3)"), its
// parameters' and locals' cells, and its result once it returns.
struct FrameShown {
    std::string call;
    std::vector<FrameCellShown> cells;
    bool returned = false;
    std::string result;  // a function's, once it has returned

    bool operator==(const FrameShown &o) const {
        return call == o.call && cells == o.cells && returned == o.returned && result == o.result;
    }
};

// Everything the demonstration shows goes through a Display. A window implements the few
// primitives at the bottom; the operations above them are written once, here, so the window
// and a recording display behave the same. A Display says what the listing's lines and the
// memory's cells are (current, in the current block; idle, read, written); how that looks is
// the window's business.
class Display {
public:
    explicit Display(MemoryLayout memory) : memory_(std::move(memory)) {}
    virtual ~Display() = default;

    // The variables and arrays whose cells this display shows.
    const MemoryLayout &memory() const { return memory_; }

    // Listing (line numbers are 1-based). One line at most is current; HighlightLine(0), or a
    // number past either end, leaves none current.
    void HighlightLine(int n);
    // The lines of the loop or branch whose body is running; an empty set empties the block.
    // Sets are passed by value: an operation works on its own copy, never on the caller's set.
    void MarkBlock(IndexSet lines);

    // Cells. A cell that is not in the memory layout is not shown, so changing it does nothing.
    void MarkRead(const CellId &cell) { setCellStateIfShown(cell, CellState::Read); }
    void MarkIdle(const CellId &cell) { setCellStateIfShown(cell, CellState::Idle); }
    void MarkWritten(const CellId &cell) { setCellStateIfShown(cell, CellState::Written); }
    void SetCaption(const CellId &cell, const std::string &text);
    // Sets the caption; marks the cell written only if `mark` is true, else keeps its state.
    void ShowValue(const CellId &cell, const std::string &text, bool mark);
    // Every cell back to "?!" at rest: no value has been written yet.
    void ShowCellsUnset();

    // Array cells, by the array's name and an element's index within its declared bounds;
    // indices outside the bounds are not cells and are skipped.
    void ClearArrayMarks();
    void PaintArrayCells(const std::string &array, const std::vector<int> &indices,
                         CellState state);
    void MarkArrayRead(const std::string &array, const std::vector<int> &indices) {
        PaintArrayCells(array, indices, CellState::Read);
    }
    void MarkArrayWritten(const std::string &array, const std::vector<int> &indices) {
        PaintArrayCells(array, indices, CellState::Written);
    }

    // Screen, a list of lines. Write continues the last line; AddLine starts a new one.
    void Clear() { eraseScreen(); }
    void Write(const std::string &text);
    void AddLine(const std::string &text) { appendScreenLine(text); }

    bool shows(const CellId &cell) const;

    // Primitives. Listing lines are indexed from 0; cells are always ones the layout holds.
    virtual int listingLineCount() const = 0;
    virtual void setLineCurrent(int index, bool current) = 0;
    virtual void setLineInBlock(int index, bool inBlock) = 0;
    virtual void setCellCaption(const CellId &cell, const std::string &text) = 0;
    virtual void setCellState(const CellId &cell, CellState state) = 0;
    virtual void eraseScreen() = 0;
    virtual int screenLineCount() const = 0;
    virtual std::string screenLineText(int index) const = 0;
    virtual void replaceScreenLine(int index, const std::string &text) = 0;
    virtual void appendScreenLine(const std::string &text) = 0;
    // Adds lines at the end at once: a display that lays its screen out does it once for them all,
    // so a step that brings hundreds of lines into view is as quick as one that brings one.
    virtual void appendScreenLines(const std::vector<std::string> &lines);
    // Keeps the screen's first `count` lines. A display whose screen can drop its last lines
    // does it itself; this one writes the lines it keeps again.
    virtual void truncateScreen(int count);
    // The calls under way, the innermost last. A display that shows no calls leaves them.
    virtual void showFrames(const std::vector<FrameShown> & /*frames*/) {}

private:
    void setCellStateIfShown(const CellId &cell, CellState state);

    MemoryLayout memory_;
};

}  // namespace engine
