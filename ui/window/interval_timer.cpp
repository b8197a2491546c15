#include "window/interval_timer.h"

#include <QTimerEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 NsPerMs = 1000000;
constexpr double MostCompensationNs = 20.0 * NsPerMs;  // a larger delay is load, not the system

}  // namespace

IntervalTimer::IntervalTimer(const QString &name, int interval, QObject *parent)
    : QObject(parent), interval_(interval) {
    setObjectName(name);
}

void IntervalTimer::start() {
    if (timer_.isActive())
        return;
    const auto earlierMs = static_cast<int>(std::lround(wakeDelayNs_ / NsPerMs));
    const int wait = std::max(0, interval_ - earlierMs);
    armedForNs_ = wait * NsPerMs;
    armedAt_.start();
    timer_.start(wait, Qt::PreciseTimer, this);
}

void IntervalTimer::timerEvent(QTimerEvent *event) {
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // How late this tick came, folded slowly into the average so one slow tick moves it little.
    const double late =
        std::clamp(double(armedAt_.nsecsElapsed() - armedForNs_), 0.0, MostCompensationNs);
    wakeDelayNs_ += (late - wakeDelayNs_) / 8;
    timer_.stop();  // fires once per start, like a timer that its tick handler disarms
    Q_EMIT timeout();
}
