#pragma once

#include <QRect>
#include <cmath>

// A control that draws or places something in pixels of its own (a frame's lines, texts in
// rectangles, pages of a fixed size), and scales that itself when the window is zoomed. Its
// geometry and font are the zoom's; `factor` 1 gives back the control as laid out.
class Zoomable {
public:
    Zoomable() = default;
    Zoomable(const Zoomable &) = delete;
    Zoomable &operator=(const Zoomable &) = delete;
    Zoomable(Zoomable &&) = delete;
    Zoomable &operator=(Zoomable &&) = delete;
    virtual ~Zoomable() = default;

    virtual void zoomTo(double factor) = 0;
};

// A rectangle times a factor, by its edges: controls that meet as laid out still meet zoomed.
inline QRect zoomedRect(const QRect &rect, double factor) {
    const auto scaled = [factor](int pixels) { return int(std::lround(pixels * factor)); };
    const int left = scaled(rect.left());
    const int top = scaled(rect.top());
    return {left, top, scaled(rect.left() + rect.width()) - left,
            scaled(rect.top() + rect.height()) - top};
}
