#include "widgets/cell_row.h"

#include <algorithm>

#include "look/fonts.h"
#include "widgets/label_layer.h"
#include "widgets/memory_cell.h"

namespace {

// A cell's sunken edge and bevel, which its right neighbour covers.
constexpr int SharedEdge = 3;
// The cells' lower bevel lies over the indices' tops, as in the built-in task.
constexpr int IndexOverlap = 2;

}  // namespace

int CellRow::widthOf(int count, int cellWidth) {
    return count * (cellWidth - SharedEdge) + SharedEdge;
}

int CellRow::cellWidthWithin(int width, int count) {
    return (width - SharedEdge) / std::max(1, count) + SharedEdge;
}

CellRow::CellRow(const QString &name, const QFont &indexFont, QWidget *parent)
    : QWidget(parent), indexFont_(indexFont) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

MemoryCell *CellRow::addCell(const engine::CellId &id, QSize size, const QFont &font) {
    auto *cell = new MemoryCell(id, this);
    cell->setFont(font);
    cell->setGeometry(QRect(QPoint(nextLeft_, 0), size));
    nextLeft_ += size.width() - SharedEdge;
    if (id.isElement())
        addIndexUnder(cell, id);
    updateGeometry();
    return cell;
}

// One layer paints the row's indices, beneath the cells that lie over their tops.
void CellRow::addIndexUnder(const MemoryCell *cell, const engine::CellId &id) {
    if (indices_ == nullptr) {
        indices_ = addIndexLayer(QString::fromStdString(id.name), indexFont_, this);
        indices_->lower();
    }
    const QString text = QString::number(*id.index);
    const QRect box = cell->geometry();
    indices_->addLabelAt(text, {box.left() + (box.width() - textWidth(text, indexFont_)) / 2,
                                box.bottom() + 1 - IndexOverlap});
}

QSize CellRow::sizeHint() const {
    QRect covered;
    for (const QObject *child : children())
        if (const auto *widget = qobject_cast<const QWidget *>(child))
            covered = covered.united(widget->geometry());
    return {covered.right() + 1, covered.bottom() + 1};
}

void CellRow::zoomTo(double /*factor*/, QPoint /*origin*/) {
    updateGeometry();
}
