#include "label_layer.h"

#include <QPaintEvent>
#include <QPainter>

LabelLayer::LabelLayer(const QString &name, const QFont &font, const QColor &ink,
                       Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent), ink_(ink), alignment_(alignment) {
    setObjectName(name);
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
}

void LabelLayer::addLabel(const QString &text, const QRect &geometry) {
    labels_.push_back({text, geometry});
    setGeometry(this->geometry().united(geometry));  // an empty layer's geometry adds nothing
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
        const QRect own = label.geometry.translated(-pos());
        if (!event->rect().intersects(own))
            continue;
        // Clipped to its own rectangle, as the label's widget would clip it.
        painter.setClipRect(own);
        painter.drawText(own, int(alignment_), label.text);
    }
}
