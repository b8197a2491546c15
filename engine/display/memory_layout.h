#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The caption of a cell whose variable has not been given a value in this run.
inline const std::string UnsetCaption = "?!";

// What the memory view says about a cell's value.
enum class CellState { Idle, Read, Written };

// A cell of the memory view: a variable's, or one element of an array or of a grid.
struct CellId {
    std::string name;           // the variable's or the array's name, as the program spells it
    std::optional<int> index;   // the element's index, for an array's cell; its row's in a grid
    std::optional<int> column;  // a grid's element's column

    static CellId variable(std::string name) { return {std::move(name), std::nullopt, {}}; }
    static CellId element(std::string array, int index) {
        return {std::move(array), index, std::nullopt};
    }
    static CellId element(std::string grid, int row, int column) {
        return {std::move(grid), row, column};
    }

    bool isElement() const { return index.has_value(); }
    // What the cell is called wherever it is named, aloud, in a table or a message: "i", "A[3]",
    // and a grid's "A[2][3]", which every language of the program reads.
    std::string label() const {
        if (!isElement())
            return name;
        std::string text = name + "[" + std::to_string(*index) + "]";
        if (column)
            text += "[" + std::to_string(*column) + "]";
        return text;
    }
    bool operator==(const CellId &other) const {
        return name == other.name && index == other.index && column == other.column;
    }
    bool operator!=(const CellId &other) const { return !(*this == other); }
};

// An array as the program declares it: array[low..high] of integer; a grid's rows are
// low..high and its columns columnLow..columnHigh, its elements row after row.
struct ArrayShape {
    std::string name;
    int low = 0;
    int high = 0;
    int columnLow = 0;
    int columnHigh = -1;  // below columnLow: one dimension

    bool isGrid() const { return columnHigh >= columnLow; }
    int rows() const { return high - low + 1; }
    int columns() const { return isGrid() ? columnHigh - columnLow + 1 : 1; }
    int size() const { return rows() * columns(); }
    bool contains(int index) const { return index >= low && index <= high; }
    bool contains(const CellId &cell) const {
        if (!cell.index || !contains(*cell.index) || cell.column.has_value() != isGrid())
            return false;
        return !cell.column || (*cell.column >= columnLow && *cell.column <= columnHigh);
    }
    // The element `offset` places from the first, and back.
    CellId cellAt(int offset) const {
        if (!isGrid())
            return CellId::element(name, low + offset);
        return CellId::element(name, low + offset / columns(), columnLow + offset % columns());
    }
    int offsetOf(const CellId &cell) const {
        const int row = *cell.index - low;
        return cell.column ? row * columns() + *cell.column - columnLow : row;
    }
    bool operator==(const ArrayShape &o) const {
        return name == o.name && low == o.low && high == o.high && columnLow == o.columnLow &&
               columnHigh == o.columnHigh;
    }
};

// The variables a program declares, in the order of their declaration: the memory view has a
// cell for each variable and for each element of each array.
struct MemoryLayout {
    std::vector<std::string> variables;
    std::vector<ArrayShape> arrays;

    const ArrayShape *array(const std::string &name) const {
        const auto found = std::find_if(arrays.begin(), arrays.end(), [&](const ArrayShape &shape) {
            return shape.name == name;
        });
        return found == arrays.end() ? nullptr : &*found;
    }
    bool operator==(const MemoryLayout &o) const {
        return variables == o.variables && arrays == o.arrays;
    }
};

}  // namespace engine
