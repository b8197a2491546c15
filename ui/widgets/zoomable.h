#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

// A control that draws or places something in pixels of its own (a frame's lines, texts in
// rectangles, pages of a fixed size), and scales that itself when the window is zoomed. Its
// geometry and font are the zoom's; `factor` 1 gives back the control as laid out. `origin` is
// where its parent stands in the window as laid out: rectangles are zoomed by their edges in the
// window, so that what meets or lies inside as laid out still does zoomed.
class Zoomable {
public:
    Zoomable() = default;
    Zoomable(const Zoomable &) = delete;
    Zoomable &operator=(const Zoomable &) = delete;
    Zoomable(Zoomable &&) = delete;
    Zoomable &operator=(Zoomable &&) = delete;
    virtual ~Zoomable() = default;

    virtual void zoomTo(double factor, QPoint origin) = 0;
};

// A rectangle times a factor, by its edges: controls that meet as laid out still meet zoomed.
// `origin` is where the rectangle's coordinates start in the window as laid out.
inline QRect zoomedRect(const QRect &rect, double factor, QPoint origin = {}) {
    const auto scaled = [factor](int pixels) { return int(std::lround(pixels * factor)); };
    const QRect inWindow = rect.translated(origin);
    const int left = scaled(inWindow.left());
    const int top = scaled(inWindow.top());
    return QRect(left, top, scaled(inWindow.left() + inWindow.width()) - left,
                 scaled(inWindow.top() + inWindow.height()) - top)
        .translated(-scaled(origin.x()), -scaled(origin.y()));
}
