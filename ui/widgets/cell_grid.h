#pragma once

#include <QFont>
#include <QWidget>
#include <vector>

#include "display/memory_layout.h"
#include "widgets/zoomable.h"

class LabelLayer;
class MemoryCell;

// A grid's cells in rows and columns, each lying on its left and upper neighbours' sunken edges
// as a row's cells lie on their left one's; each row's index at its left, each column's under
// the last row, as a one-dimensional array's indices stand under its cells.
class CellGrid : public QWidget, public Zoomable {
    Q_OBJECT

public:
    // How wide the grid of `shape` is with cells `cellWidth` wide, its row indices drawn in
    // `indexFont`, and how wide its cells may be to fill no more than `width`.
    static int widthOf(const engine::ArrayShape &shape, int cellWidth, const QFont &indexFont);
    static int cellWidthWithin(const engine::ArrayShape &shape, int width, const QFont &indexFont);

    // Every element of `shape`, row after row, each of `size` with its caption in `font`.
    CellGrid(const engine::ArrayShape &shape, QSize size, const QFont &font, const QFont &indexFont,
             QWidget *parent = nullptr);

    const std::vector<MemoryCell *> &cells() const { return cells_; }
    // As large as the cells and the indices, as they stand.
    QSize sizeHint() const override;
    // The cells are placed by hand and zoomed with the window; the layout around the grid
    // takes its new size.
    void zoomTo(double factor, QPoint origin) override;

private:
    static int rowIndexWidth(const engine::ArrayShape &shape, const QFont &indexFont);

    std::vector<MemoryCell *> cells_;
};
