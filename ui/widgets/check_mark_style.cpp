#include "check_mark_style.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOption>
#include <cmath>

namespace {

// The tick as Fusion draws it: a line from the left down to the bottom and up to the top right
// corner of the box, with square ends, in the text colour a little darker. It is filled as the
// outline of that line, each segment widened by half the line's width to either side; where the
// two overlap at the bottom the winding rule fills them once.
void fillTick(QPainter &painter, const QRectF &box, const QColor &ink) {
    const qreal side = box.height();
    const qreal padding = 1 + box.width() * 0.13;
    const qreal halfWidth = side * 0.135 / 2;
    const QPointF start(box.left() + padding + side * 0.11, box.top() + side * 0.47);
    const QPointF bottom(box.left() + side * 0.5, box.top() + side - padding);
    const QPointF end(box.left() + side - padding, box.top() + padding);
    const auto unit = [](QPointF from, QPointF to) {
        const QPointF along = to - from;
        return along / std::hypot(along.x(), along.y());
    };
    const QPointF down = unit(start, bottom);
    const QPointF up = unit(bottom, end);
    const QPointF acrossDown(-down.y() * halfWidth, down.x() * halfWidth);
    const QPointF acrossUp(-up.y() * halfWidth, up.x() * halfWidth);
    // The square ends.
    const QPointF from = start - down * halfWidth;
    const QPointF to = end + up * halfWidth;
    const QPolygonF outline{from + acrossDown,   bottom + acrossDown, bottom + acrossUp,
                            to + acrossUp,       to - acrossUp,       bottom - acrossUp,
                            bottom - acrossDown, from - acrossDown};
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(outline, Qt::WindingFill);
}

}  // namespace

void CheckMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
    const auto *box = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != PE_IndicatorCheckBox || box == nullptr || !(box->state & State_On) ||
        baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionButton empty = *box;
    empty.state = (empty.state & ~State_On) | State_Off;
    QProxyStyle::drawPrimitive(element, &empty, painter, widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Where Fusion puts its pen: half a pixel in, the box a pixel smaller, the tick moved a
    // little left and down.
    painter->translate(0.5 - 0.8, 0.5 + 0.5);
    fillTick(*painter, QRectF(option->rect.adjusted(0, 0, -1, -1)),
             option->palette.text().color().darker(120));
    painter->restore();
}
