#pragma once

#include <string>

#include "cell.h"
#include "colour.h"
#include "index_set.h"

namespace engine {

// Everything the demonstration shows goes through a Display. A window implements the few
// primitives at the bottom; the operations above them are written once, here, so the window
// and a recording display behave the same.
class Display {
public:
    virtual ~Display() = default;

    // Listing (line numbers are 1-based).
    // Sets are passed by value: an operation works on its own copy, never on the caller's set.
    void HighlightLine(int n);
    void MarkBlock(IndexSet lines);

    // Cells. Mode -1 is read, 0 idle, 1 written; other modes change nothing.
    void SetCellMode(Cell cell, int mode);
    void MarkRead(Cell cell) { SetCellMode(cell, -1); }
    void MarkIdle(Cell cell) { SetCellMode(cell, 0); }
    void MarkWritten(Cell cell) { SetCellMode(cell, 1); }
    void ShowValue(Cell cell, const std::string &text, bool mark);

    // The eleven array cells, by index 0..10.
    void ClearArrayMarks();
    void PaintArrayCells(IndexSet indices, Colour colour);
    // cppcheck-suppress passedByValue
    void MarkArrayRead(IndexSet indices) { PaintArrayCells(indices, ReadColour); }
    // cppcheck-suppress passedByValue
    void MarkArrayWritten(IndexSet indices) { PaintArrayCells(indices, WrittenColour); }

    // Screen, a list of lines. Write continues the last line; AddLine starts a new one.
    void Clear() { eraseScreen(); }
    void Write(const std::string &text);
    void AddLine(const std::string &text) { appendScreenLine(text); }

    // Primitives. Listing lines are indexed from 0.
    virtual int listingLineCount() const = 0;
    virtual void setListingLineBackground(int index, Colour colour) = 0;
    virtual void setListingLineFontColour(int index, Colour colour) = 0;
    virtual void setCellCaption(Cell cell, const std::string &text) = 0;
    virtual void setCellBackground(Cell cell, Colour colour) = 0;
    virtual void eraseScreen() = 0;
    virtual int screenLineCount() const = 0;
    virtual std::string screenLineText(int index) const = 0;
    virtual void replaceScreenLine(int index, const std::string &text) = 0;
    virtual void appendScreenLine(const std::string &text) = 0;
};

}  // namespace engine
