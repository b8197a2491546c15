#include "banded_scroll_bar.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent) {}

void BandedScrollBar::paintEvent(QPaintEvent *event) {
    if (underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        QScrollBar::paintEvent(event);
        return;
    }
    // At rest no part is lit or pressed, as Qt draws it then.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;

    // The style sets clips of its own, so each band is drawn into an image of its size, which
    // no clip can leave, and the images are put in place.
    constexpr int DevicePixelsPerBand = 16;
    const qreal scale = devicePixelRatioF();
    const int rows = std::max(1, int(DevicePixelsPerBand / scale));
    const QRect area = event->rect();
    QPainter painter(this);
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        const QRect band(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top));
        QImage image(band.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter bandPainter(&image);
        bandPainter.translate(-band.topLeft());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &bandPainter, this);
        bandPainter.end();
        painter.drawImage(band.topLeft(), image);
    }
}
