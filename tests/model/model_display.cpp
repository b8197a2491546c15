/*
 * Records display calls as plain state in view_ and as cell marks, ignoring array indexes outside
 * the array's cells.
 */
#include "model_display.h"

#include <algorithm>

void ModelDisplay::highlightLine(int n) {
    view_.highlighted = n >= 1 && n <= ListingLines ? n : 0;
}

void ModelDisplay::markBlock(std::initializer_list<int> lines) {
    view_.blue.clear();
    // Walking the listing instead of the argument gives ascending lines without duplicates or
    // lines out of range: 2, 1, 2, 0 is kept as 1, 2.
    for (int line = 1; line <= ListingLines; ++line)
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            view_.blue.push_back(line);
}

void ModelDisplay::showValue(int cell, const QString &text, bool mark) {
    setCaption(cell, text);
    if (mark)
        markWritten(cell);
}

void ModelDisplay::clearArrayMarks() {
    for (int j = 0; j < ArrayCells; ++j) markIdle(j);
}

// The step table marks only single cells, and only indices 0..10.
void ModelDisplay::markArrayRead(int index) {
    if (index >= 0 && index < ArrayCells)
        markRead(index);
}

void ModelDisplay::markArrayWritten(int index) {
    if (index >= 0 && index < ArrayCells)
        markWritten(index);
}

void ModelDisplay::write(const QString &text) {
    // last() needs a line to exist, so the first text starts one.
    if (view_.screen.isEmpty())
        view_.screen << text;
    else
        view_.screen.last() += text;
}
