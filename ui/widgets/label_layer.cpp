/*
 * Paints many short texts from one widget. Labels are kept twice in the parent's coordinates:
 * laidOut_ as added, and labels_ as they stand at the current zoom, which is what painting reads.
 * zoomTo() starts from laidOut_ each time, so rounding does not build up over repeated zooms, and
 * it measures with the font the widget has by then, so the font must be zoomed first.
 */
#include "widgets/label_layer.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "look/fonts.h"
#include "widgets/zoomable.h"

LabelLayer::LabelLayer(const QString &name, const QFont &font, const QColor &ink,
                       Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent), ink_(ink), alignment_(alignment) {
    setObjectName(name);
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new widget's default size is not empty; left so, it would be united with the first label's
    // rectangle.
    resize(0, 0);
}

void LabelLayer::addLabel(const QString &text, const QRect &geometry) {
    laidOut_.push_back({text, geometry});
    labels_.push_back({text, geometry});
    setGeometry(this->geometry().united(geometry));  // an empty layer's geometry adds nothing
}

void LabelLayer::addLabelAt(const QString &text, QPoint at) {
    addLabel(text, {at, QSize(textWidth(text, font()), lineHeight(font()))});
}

void LabelLayer::setInk(const QColor &ink) {
    if (ink == ink_)
        return;
    ink_ = ink;
    update();
}

void LabelLayer::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setPen(ink_);
    for (const Label &label : labels_) {
        // Labels are in the parent's coordinates, the painter in the layer's: with the layer at x
        // 30, a label at x 50 is painted at 20.
        const QRect own = label.geometry.translated(-pos());
        if (!event->rect().intersects(own))
            continue;
        // Clipped to its own rectangle, as the label's widget would clip it.
        painter.setClipRect(own);
        painter.drawText(own, int(alignment_), label.text);
    }
}

void LabelLayer::zoomTo(double factor, QPoint origin) {
    labels_ = laidOut_;
    update();
    if (factor == 1.0)
        return;  // the layer's geometry is the one laid out, given back by the zoom
    const QFontMetrics metrics(font());
    QRect covered;
    for (Label &label : labels_) {
        QRect box = zoomedRect(label.geometry, factor, origin);
        // The ink, from the pen's start or to the advance's end as the alignment puts it.
        const QRect inked = metrics.boundingRect(label.text);
        const int needed = alignment_.testFlag(Qt::AlignRight)
                               ? metrics.horizontalAdvance(label.text) - inked.left()
                               : inked.right() + 1;
        // A box 20 wide for text needing 23 grows by 3, on the side away from the alignment, so
        // the aligned edge stays put.
        const int extra = std::max(0, needed - box.width());
        if (alignment_.testFlag(Qt::AlignRight))
            box.setLeft(box.left() - extra);
        else
            box.setRight(box.right() + extra);
        label.geometry = box;
        covered = covered.united(box);
    }
    setGeometry(covered);
}

// The parent owns the layer. Its text colour is read once here, so a later palette change needs
// setInk().
LabelLayer *addIndexLayer(const QString &arrayName, const QFont &font, QWidget *parent) {
    auto *layer = new LabelLayer(QStringLiteral("indices:%1").arg(arrayName), font,
                                 parent->palette().color(QPalette::WindowText),
                                 Qt::AlignLeft | Qt::AlignBottom, parent);
    layer->setAccessibleName(QStringLiteral("Индексы массива %1").arg(arrayName));
    return layer;
}
