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

// A cell of the memory view: a variable's, or one element of an array.
struct CellId {
    std::string name;          // the variable's or the array's name, as the program spells it
    std::optional<int> index;  // the element's index, for an array's cell

    static CellId variable(std::string name) { return {std::move(name), std::nullopt}; }
    static CellId element(std::string array, int index) { return {std::move(array), index}; }

    bool isElement() const { return index.has_value(); }
    // What the cell is called wherever it is named, aloud, in a table or a message: "i", "A[3]".
    std::string label() const {
        return isElement() ? name + "[" + std::to_string(*index) + "]" : name;
    }
    bool operator==(const CellId &other) const {
        return name == other.name && index == other.index;
    }
    bool operator!=(const CellId &other) const { return !(*this == other); }
};

// An array as the program declares it: array[low..high] of integer.
struct ArrayShape {
    std::string name;
    int low = 0;
    int high = 0;

    int size() const { return high - low + 1; }
    bool contains(int index) const { return index >= low && index <= high; }
    bool operator==(const ArrayShape &o) const {
        return name == o.name && low == o.low && high == o.high;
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
