#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>

// Two ways of painting `area` of a widget a band of a few rows at a time, for the widgets that
// are tall at the window's first frame.
//
// Qt's raster engine hands any fill of more than about a hundred spans, a row of pixels each,
// to its worker threads and waits for them. The tab widget's frame and a scroll bar, tall and
// drawn through the holes their children leave, would wake the workers dozens of times for the
// window's first frame, which costs more than the filling. In bands the same fills stay on the
// painting thread, and the pixels are those the widget paints straight.

// `draw` paints the whole widget with the painter clipped to one band after another. It keeps
// to the clip it is given: each band costs a whole drawing, culled by the clip.
template <class Draw>
void paintInClippedBands(QPainter &painter, const QRect &area, qreal scale, Draw draw) {
    constexpr int DevicePixelsPerBand = 40;
    const int rows = std::max(1, int(DevicePixelsPerBand / scale));
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        painter.setClipRect(
            QRect(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top)));
        draw(painter);
    }
    painter.setClipping(false);
}

// `draw` paints the whole widget into an image a band high, which no clip that `draw` sets
// itself can leave, and the image's rows are put in place. The image starts transparent, so
// where the widget paints nothing the band shows what lies under it. A line drawn across the
// whole band in a colour that lets the background through is drawn a pixel at a time, so this
// suits narrow widgets only.
template <class Draw>
void paintInBandImages(QPainter &painter, const QRect &area, qreal scale, Draw draw) {
    if (area.isEmpty())
        return;
    constexpr int DevicePixelsPerBand = 16;
    const int rows = std::max(1, int(DevicePixelsPerBand / scale));
    QImage band(QSize(area.width(), rows) * scale, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(scale);
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        band.fill(Qt::transparent);
        QPainter bandPainter(&band);
        bandPainter.translate(-area.left(), -top);
        draw(bandPainter);
        bandPainter.end();
        const int height = std::min(rows, area.bottom() + 1 - top);
        painter.drawImage(QRect(area.left(), top, area.width(), height), band,
                          QRect(QPoint(0, 0), QSize(area.width(), height) * scale));
    }
}
