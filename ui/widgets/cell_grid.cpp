#include "widgets/cell_grid.h"

#include <algorithm>

#include "look/fonts.h"
#include "widgets/label_layer.h"
#include "widgets/memory_cell.h"

namespace {

// A cell's sunken edge and bevel, which its right and lower neighbours cover, as in a row.
constexpr int SharedEdge = 3;
// The cells' lower bevel lies over the column indices' tops, as over a row's indices.
constexpr int IndexOverlap = 2;

// Between a row's index and its first cell: a third of the index's height, so that the index
// reads as the row's and not as a caption.
int indexGap(const QFont &indexFont) {
    return std::max(2, QFontMetrics(indexFont).height() / 3);
}

}  // namespace

int CellGrid::rowIndexWidth(const engine::ArrayShape &shape, const QFont &indexFont) {
    int widest = 0;
    for (int row = shape.low; row <= shape.high; ++row)
        widest = std::max(widest, textWidth(QString::number(row), indexFont));
    return widest + indexGap(indexFont);
}

int CellGrid::widthOf(const engine::ArrayShape &shape, int cellWidth, const QFont &indexFont) {
    return rowIndexWidth(shape, indexFont) + shape.columns() * (cellWidth - SharedEdge) +
           SharedEdge;
}

int CellGrid::cellWidthWithin(const engine::ArrayShape &shape, int width, const QFont &indexFont) {
    return (width - rowIndexWidth(shape, indexFont) - SharedEdge) / std::max(1, shape.columns()) +
           SharedEdge;
}

CellGrid::CellGrid(const engine::ArrayShape &shape, QSize size, const QFont &font,
                   const QFont &indexFont, QWidget *parent)
    : QWidget(parent) {
    const QString name = QString::fromStdString(shape.name);
    setObjectName(QStringLiteral("cellGrid:%1").arg(name));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    LabelLayer *indices = addIndexLayer(name, indexFont, this);
    const int left = rowIndexWidth(shape, indexFont);
    const int indexHeight = QFontMetrics(indexFont).height();
    for (int offset = 0; offset < shape.size(); ++offset) {
        const engine::CellId id = shape.cellAt(offset);
        const int row = *id.index - shape.low;
        const int column = *id.column - shape.columnLow;
        auto *cell = new MemoryCell(id, this);
        cell->setFont(font);
        cell->setGeometry(QRect(
            QPoint(left + column * (size.width() - SharedEdge), row * (size.height() - SharedEdge)),
            size));
        cells_.push_back(cell);
        const QRect box = cell->geometry();
        if (column == 0) {
            const QString text = QString::number(*id.index);
            indices->addLabelAt(text, {left - indexGap(indexFont) - textWidth(text, indexFont),
                                       box.top() + (box.height() - indexHeight) / 2});
        }
        if (row == shape.rows() - 1) {
            const QString text = QString::number(*id.column);
            indices->addLabelAt(text, {box.left() + (box.width() - textWidth(text, indexFont)) / 2,
                                       box.bottom() + 1 - IndexOverlap});
        }
    }
    indices->lower();
}

QSize CellGrid::sizeHint() const {
    QRect covered;
    for (const QObject *child : children())
        if (const auto *widget = qobject_cast<const QWidget *>(child))
            covered = covered.united(widget->geometry());
    return {covered.right() + 1, covered.bottom() + 1};
}

void CellGrid::zoomTo(double /*factor*/, QPoint /*origin*/) {
    updateGeometry();
}
