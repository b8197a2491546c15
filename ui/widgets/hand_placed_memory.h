#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

// A memory view placed by hand, as a task's own layout: where each name, index and cell
// stands, in the view's pixels. The view draws each in the fonts of the built-in task.
struct HandPlacedMemory {
    // An array's heading, its indices from `low` and its cells, in the order of the elements.
    struct Array {
        std::string name;
        int low = 0;
        QString heading;
        QRect headingBox;  // grown to the heading's text where it needs more
        std::vector<QPoint> indicesAt;
        std::vector<QRect> cells;
    };
    // A variable's name, and its cell.
    struct Variable {
        std::string name;
        QString label;
        QPoint labelAt;  // the label is as large as its text
        QRect cell;
    };

    std::vector<Array> arrays;
    std::vector<Variable> variables;
};

// The built-in task's memory, as it was laid out: A's eleven cells in one row, each lying on
// top of its left neighbour where they overlap, the index under each, and i and k below.
const HandPlacedMemory &builtInTaskMemory();
