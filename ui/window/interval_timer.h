#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

// A timer that fires once per start, `interval` milliseconds later, to the millisecond. The
// system wakes a waiting program a little late, by a millisecond or two on a loaded machine,
// and a plain timer adds that delay to every interval; this one measures the delay and arms
// that much earlier, so the ticks keep to the interval on average.
class IntervalTimer : public QObject {
    Q_OBJECT

public:
    IntervalTimer(const QString &name, int interval, QObject *parent);

    int interval() const { return interval_; }
    // Takes effect from the next start; an armed timer keeps the interval it was armed for.
    void setInterval(int interval) { interval_ = interval; }
    bool isActive() const { return timer_.isActive(); }
    // Arms the timer; an armed timer keeps its interval running.
    void start();
    void stop() { timer_.stop(); }

Q_SIGNALS:
    void timeout();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int interval_;
    QBasicTimer timer_;
    QElapsedTimer armedAt_;
    qint64 armedForNs_ = 0;
    double wakeDelayNs_ = 0;  // a running average of how late the ticks have come
};
