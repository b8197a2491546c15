/*
 * Builds the listing, cell and screen operations out of the virtual primitives. No state is held
 * here: line counts and screen text are read back on each call. Callers number listing lines from
 * 1, the primitives from 0.
 */
#include "display.h"

namespace engine {

void Display::HighlightLine(int n) {
    const int count = listingLineCount();
    // Whitening every line first leaves at most one yellow; an n outside 1..count, such as 0, just
    // clears the highlight.
    for (int j = 0; j < count; ++j) setListingLineBackground(j, clWhite);
    if (n >= 1 && n <= count)
        setListingLineBackground(n - 1, clYellow);
}

// cppcheck-suppress passedByValue
void Display::MarkBlock(IndexSet lines) {
    const int count = listingLineCount();
    for (int j = 1; j <= count; ++j)
        setListingLineFontColour(j - 1, lines.contains(j) ? clBlue : clBlack);
}

void Display::SetCellMode(Cell cell, int mode) {
    switch (mode) {
        case -1:
            setCellBackground(cell, ReadColour);
            break;
        case 0:
            setCellBackground(cell, IdleColour);
            break;
        case 1:
            setCellBackground(cell, WrittenColour);
            break;
        default:
            break;
    }
}

// Without mark the background keeps its colour, so an earlier mark survives a new caption.
void Display::ShowValue(Cell cell, const std::string &text, bool mark) {
    setCellCaption(cell, text);
    if (mark)
        MarkWritten(cell);
}

void Display::ClearArrayMarks() {
    for (int i = 0; i < ArrayCellCount; ++i) setCellBackground(ZA(i), IdleColour);
}

// cppcheck-suppress passedByValue
void Display::PaintArrayCells(IndexSet indices, Colour colour) {
    for (int i = 0; i < ArrayCellCount; ++i)
        if (indices.contains(i))
            setCellBackground(ZA(i), colour);
}

void Display::Write(const std::string &text) {
    const int count = screenLineCount();
    // An empty screen has no last line to extend, and count - 1 would be -1.
    if (count == 0)
        appendScreenLine(text);
    else
        replaceScreenLine(count - 1, screenLineText(count - 1) + text);
}

}  // namespace engine
