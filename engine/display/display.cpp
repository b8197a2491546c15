#include "display/display.h"

#include <algorithm>

namespace engine {

void Display::HighlightLine(int n) {
    const int count = listingLineCount();
    for (int j = 0; j < count; ++j) setLineCurrent(j, false);
    if (n >= 1 && n <= count)
        setLineCurrent(n - 1, true);
}

// By value, as display.h says: the operation works on a set of its own.
// cppcheck-suppress passedByValue
void Display::MarkBlock(IndexSet lines) {  // NOLINT(performance-unnecessary-value-param)
    const int count = listingLineCount();
    for (int j = 1; j <= count; ++j) setLineInBlock(j - 1, lines.contains(j));
}

bool Display::shows(const CellId &cell) const {
    if (!cell.isElement()) {
        const auto &names = memory_.variables;
        return std::find(names.begin(), names.end(), cell.name) != names.end();
    }
    const ArrayShape *shape = memory_.array(cell.name);
    return shape != nullptr && shape->contains(cell);
}

void Display::setCellStateIfShown(const CellId &cell, CellState state) {
    if (shows(cell))
        setCellState(cell, state);
}

void Display::SetCaption(const CellId &cell, const std::string &text) {
    if (shows(cell))
        setCellCaption(cell, text);
}

void Display::ShowValue(const CellId &cell, const std::string &text, bool mark) {
    SetCaption(cell, text);
    if (mark)
        MarkWritten(cell);
}

void Display::ShowCellsUnset() {
    showFrames({});  // at rest no call is under way
    // A caption without a mark keeps the state, so each variable's cell is set idle after it.
    for (const std::string &name : memory_.variables) {
        ShowValue(CellId::variable(name), UnsetCaption, false);
        MarkIdle(CellId::variable(name));
    }
    ClearArrayMarks();
    for (const ArrayShape &shape : memory_.arrays)
        for (int offset = 0; offset < shape.size(); ++offset)
            setCellCaption(shape.cellAt(offset), UnsetCaption);
}

void Display::ClearArrayMarks() {
    for (const ArrayShape &shape : memory_.arrays)
        for (int offset = 0; offset < shape.size(); ++offset)
            setCellState(shape.cellAt(offset), CellState::Idle);
}

// In ascending order of index, whatever the order of the list, as the cells stand in a row.
void Display::PaintArrayCells(const std::string &array, const std::vector<int> &indices,
                              CellState state) {
    const ArrayShape *shape = memory_.array(array);
    if (!shape)
        return;
    for (int index = shape->low; index <= shape->high; ++index)
        if (std::find(indices.begin(), indices.end(), index) != indices.end())
            setCellState(CellId::element(array, index), state);
}

void Display::truncateScreen(int count) {
    if (count >= screenLineCount())
        return;
    std::vector<std::string> kept;
    kept.reserve(std::size_t(std::max(count, 0)));
    for (int j = 0; j < count; ++j) kept.push_back(screenLineText(j));
    eraseScreen();
    appendScreenLines(kept);
}

void Display::appendScreenLines(const std::vector<std::string> &lines) {
    for (const std::string &line : lines) appendScreenLine(line);
}

void Display::Write(const std::string &text) {
    const int count = screenLineCount();
    if (count == 0)
        appendScreenLine(text);
    else
        replaceScreenLine(count - 1, screenLineText(count - 1) + text);
}

}  // namespace engine
