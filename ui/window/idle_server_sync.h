#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// Moves the X server's catching up with a frame out of the next step's frame. On X, Qt hands a
// frame to the server in memory both share, and before it paints over any part of the last
// frame again it waits for the server to have read it: a round trip, which came at the start of
// every step's frame, for every step repaints the run's bar (its counter, its slider, the
// pressed button). Watching the bar, this opens and closes a paint of it as soon as a frame
// that painted it has gone out, while the window is idle, so that the wait is over before the
// learner's next click. Elsewhere than on X, and before the window is shown, it does nothing.
class IdleServerSync : public QObject {
public:
    // `repaintedOften` must lie outside every scrolled area: a paint that is begun and not made
    // tells Qt that the area holds what it shows, which a scrolled area's copy may not.
    explicit IdleServerSync(QWidget *repaintedOften);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void catchUp();

    QWidget *watched_;
    QTimer afterFrame_;
};
