#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <algorithm>

// Runs `draw` once for each band of `area`, a few rows high, with the painter clipped to it.
// Qt's raster engine hands any fill of more than about a hundred spans, a row of pixels each,
// to its worker threads and waits for them. The tab widget's frame and a scroll bar, tall and
// drawn through the holes their children leave, would wake them dozens of times for the
// window's first frame, and the waking costs more than the filling. In bands the same fills
// stay on the painting thread, and the pixels are the same.
template <class Draw>
void paintInBands(QPainter &painter, const QRect &area, Draw draw) {
    // In device pixels, so that a band holds as many spans on a scaled screen.
    constexpr int DevicePixelsPerBand = 16;
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int rows = std::max(1, int(DevicePixelsPerBand / scale));
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        painter.setClipRect(
            QRect(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top)));
        draw();
    }
    painter.setClipping(false);
}
