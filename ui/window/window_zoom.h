#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QLayout;
class QProxyStyle;
class QWidget;

// The window's controls are placed by hand at fixed pixels, so the window is zoomed by placing
// them again: every control's laid-out geometry, font, icon size and layout spacing times the
// factor, and the style's indicators, handles and scroll bars with them. Pictures are drawn from
// their SVG at the size asked, so they stay sharp. Qt's own scaling (the device pixel ratio)
// cannot change while the program runs.
//
// At the factor 1 nothing of this is applied: the window is exactly as laid out, and a step is
// painted as before. What is laid out is read afresh each time the window leaves the factor 1,
// so controls made or moved at 1 are zoomed as they stand.
class WindowZoom : public QObject {
    Q_OBJECT

public:
    // The steps the keys and the box go through, in percent.
    static const std::vector<int> &steps();
    static int stepAbove(int percent);
    static int stepBelow(int percent);
    // The largest step at which `laidOut` fits into `room`; the smallest step where none does.
    static int largestStepFitting(QSize laidOut, QSize room);

    explicit WindowZoom(QWidget *window);
    ~WindowZoom() override;
    WindowZoom(const WindowZoom &) = delete;
    WindowZoom &operator=(const WindowZoom &) = delete;
    WindowZoom(WindowZoom &&) = delete;
    WindowZoom &operator=(WindowZoom &&) = delete;

    double factor() const { return factor_; }
    // Zooms the window's controls by `factor`, the window's own children shifted by `offset`
    // (a full screen centres the layout). The window's own size is the caller's.
    void zoomTo(double factor, QPoint offset = {});

    // Runs `change`, which makes or moves controls in laid-out pixels, on the window as laid
    // out, then zooms the window again, what was changed with it. Does only `change` where the
    // window of `inside` is not zoomed.
    static void whileLaidOut(QWidget *inside, const std::function<void()> &change);

private:
    void zoomChildrenOf(QWidget *parent);
    void zoomWidget(QWidget *widget, bool placed, bool sizeOnly);
    void zoomFont(QWidget *widget) const;
    void zoomLayout(QLayout *layout);
    void readLaidOut(QWidget *parent);
    // Where `widget` stands in the window as laid out.
    QPoint laidOutOrigin(const QWidget *widget) const;

    QWidget *window_;
    double factor_ = 1.0;
    QPoint offset_;
    QPointer<QProxyStyle> style_;  // the style's metrics times the factor, while zoomed
};
