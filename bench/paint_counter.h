#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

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
