#pragma once

#include <QString>
#include <initializer_list>

#include "window_view.h"

// The display operations of the listing, the cells and the screen, applied to the view the
// model expects the window to show.
class ModelDisplay {
public:
    explicit ModelDisplay(WindowView &view) : view_(view) {}

    void highlightLine(int n);
    void markBlock(std::initializer_list<int> lines);

    void markRead(int cell) { view_.cells[cell].colour = cellcolour::Read; }
    void markIdle(int cell) { view_.cells[cell].colour = cellcolour::Idle; }
    void markWritten(int cell) { view_.cells[cell].colour = cellcolour::Written; }
    void setCaption(int cell, const QString &text) { view_.cells[cell].caption = text; }
    void showValue(int cell, const QString &text, bool mark);

    void clearArrayMarks();
    void markArrayRead(int index);
    void markArrayWritten(int index);

    void clearScreen() { view_.screen.clear(); }
    void write(const QString &text);
    void addLine(const QString &text) { view_.screen << text; }

private:
    WindowView &view_;
};
