#include "widgets/marked_cell_delegate.h"

#include <qdrawutil.h>

#include <QAbstractItemView>
#include <QPainter>
#include <QTableView>

void MarkedCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
    const bool marked = index.data(Qt::BackgroundRole).isValid();
    if (!marked || !option.state.testFlag(QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem unselected(option);
    unselected.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, unselected, index);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    qDrawPlainRect(painter, option.rect, option.palette.color(group, QPalette::Highlight),
                   FrameWidth);
}

// As Qt's own fitting of a column to its contents measures a cell: the style's size of an item
// with this text, and the grid line a table draws beside it.
int MarkedCellDelegate::widthFor(const QString &text, const QFont &font,
                                 const QAbstractItemView *view) {
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const auto *table = qobject_cast<const QTableView *>(view);
    const int grid = table && table->showGrid() ? 1 : 0;
    return view->style()
               ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view)
               .width() +
           grid;
}
