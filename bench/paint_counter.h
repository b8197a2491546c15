#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

// Counts the paint events of the widgets in one window: a step only marks the changed controls
// dirty, and its frame is painted when the count has moved.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *window) : window_(window) {}

    int count() const { return count_; }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == window_)
            ++count_;
        return false;
    }

private:
    QWidget *window_;
    int count_ = 0;
};

// The milliseconds from the command to the end of the frame that shows its result. Every paint
// of the frame happens inside the one update event, so the frame is complete when the event
// loop returns from it. A frame that never comes ends the benchmark, named by `what`.
inline double millisecondsToFrame(const std::function<void()> &command, const PaintCounter &paints,
                                  const char *what) {
    const int before = paints.count();
    QElapsedTimer clock;
    clock.start();
    command();
    while (paints.count() == before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (clock.elapsed() > 10000) {
            std::fprintf(stderr, "%s: a step was never painted\n", what);
            std::exit(EXIT_FAILURE);
        }
    }
    return double(clock.nsecsElapsed()) / 1e6;
}
