#pragma once

#include <QFont>
#include <QWidget>

#include "display/memory_layout.h"
#include "widgets/zoomable.h"

class LabelLayer;
class MemoryCell;

// Memory cells side by side, each lying on its left neighbour's sunken edge as the built-in
// task's cells do, and under an array's cells their indices, each centred under its own. The
// memory view's sections are made of rows: an array's, or a variable's one cell.
class CellRow : public QWidget, public Zoomable {
    Q_OBJECT

public:
    // How wide a row of `count` cells each `cellWidth` wide is, and how wide its cells may be
    // to fill no more than `width`.
    static int widthOf(int count, int cellWidth);
    static int cellWidthWithin(int width, int count);

    // An element's index is drawn in `indexFont`.
    CellRow(const QString &name, const QFont &indexFont, QWidget *parent = nullptr);

    // A cell of `size` at the row's right end, its caption in `font`; an element's index goes
    // under it.
    MemoryCell *addCell(const engine::CellId &id, QSize size, const QFont &font);

    // As large as the cells and the indices, as they stand.
    QSize sizeHint() const override;
    // The cells are placed by hand and zoomed with the window; the layout around the row takes
    // its new size.
    void zoomTo(double factor, QPoint origin) override;

private:
    void addIndexUnder(const MemoryCell *cell, const engine::CellId &id);

    QFont indexFont_;
    LabelLayer *indices_ = nullptr;
    int nextLeft_ = 0;
};
