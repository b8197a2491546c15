#pragma once

#include <QStyledItemDelegate>

// Draws the table of values' cells so that the current step's marks stay in sight: in the
// selected row a cell the step wrote or read keeps its yellow or orange and its dark text, and
// the selection shows on it as a frame in the highlight colour; the row's other cells are
// highlighted as usual. It also says how wide a cell must be to show a text whole.
class MarkedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The width of a column of `view` in which `text`, drawn in `font`, is not cut short.
    static int widthFor(const QString &text, const QFont &font, const QAbstractItemView *view);

    // Thick enough to read from the back of a classroom, thin enough to leave the value clear.
    static constexpr int FrameWidth = 3;
};
