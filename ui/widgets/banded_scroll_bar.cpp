/*
 * Paints the exposed rectangle either through QScrollBar or by having the style draw the complete
 * scroll bar once per band, each time into an image that is then copied to the widget.
 */
#include "banded_scroll_bar.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include "banded_painting.h"

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent) {}

void BandedScrollBar::paintEvent(QPaintEvent *event) {
    if (underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        QScrollBar::paintEvent(event);
        return;
    }
    // At rest no part is lit or pressed, as Qt draws it then.
    QStyleOptionSlider option;
    // This comes first because it sets the sub-control fields too, and would overwrite the two
    // assignments below.
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;

    QPainter painter(this);
    // At scale 1 an exposed rectangle 100 rows high takes seven drawings: six bands of 16 rows and
    // a last one of 4.
    paintInBandImages(painter, event->rect(), devicePixelRatioF(), [&](QPainter &band) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &band, this);
    });
}
