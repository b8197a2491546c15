// Automatic runs on the real timer, judged as a pupil watching them would judge them: no step
// comes noticeably early or late, and a whole run does not drift from its pace. How closely the
// timer keeps to the millisecond is a figure of the machine, measured by bench/pace_precision.
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "widgets/memo_box.h"
#include "window/interval_timer.h"
#include "window/main_window.h"

namespace {

constexpr int WholeRun = 93;  // steps after the first, the last of them the end of the run
// A step shown 50 ms early or late is about what an eye following a steady beat begins to
// notice; a busy machine delays a tick by a few milliseconds, far less than that.
constexpr double LongestDeviationMs = 50.0;
// Over a whole run a pupil (or a teacher with a stopwatch) would notice a drift of about one
// per cent: some half a second over the 46.5 s of a run at 0.5 s, a second over 93 s at 1 s,
// which is more than a stopwatch's reaction time at both ends. A timer that added each step's
// own work or a fixed wake-up delay to every interval would drift by that much; the load of
// other programs, which only delays single ticks, would not.
constexpr double MostDriftShare = 0.01;

double milliseconds(qint64 nanoseconds) {
    return double(nanoseconds) / 1e6;
}

}  // namespace

class TimingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A whole run at the fastest pace shows drift as a whole run at the default pace would:
    // the timer is re-armed the same 93 times, in half the time. A few intervals at every other
    // pace show that each is kept.
    void automaticRunKeepsItsPace_data() {
        QTest::addColumn<int>("pace");  // the pace box's choice
        QTest::addColumn<double>("nominal");
        QTest::addColumn<int>("intervals");
        QTest::newRow("0.5 s, a whole run") << 0 << 500.0 << WholeRun;
        QTest::newRow("1 s") << 1 << 1000.0 << 5;
        QTest::newRow("2 s") << 2 << 2000.0 << 3;
        QTest::newRow("3 s") << 3 << 3000.0 << 3;
    }
    void automaticRunKeepsItsPace() {
        QFETCH(int, pace);
        QFETCH(double, nominal);
        QFETCH(int, intervals);
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *timer = form.findChild<IntervalTimer *>("stepTimer");
        auto *screen = form.findChild<MemoBox *>("screen");
        auto *start = form.findChild<QPushButton *>("startButton");
        auto *paceBox = form.findChild<QComboBox *>("paceBox");
        QVERIFY(timer && screen && start && paceBox);
        paceBox->setCurrentIndex(pace);
        QCOMPARE(timer->interval(), int(nominal));

        // Each tick is a step: the tick is timed as it is delivered, and once it has been
        // handled the step shown must have moved on. The loop waits in the event dispatcher,
        // not in a sleep, so nothing delays a tick but the timer itself.
        QEventLoop loop;
        QElapsedTimer clock;
        std::vector<qint64> stepTimes;
        int ticksWithoutStep = 0;
        int lastStep = 0;
        connect(timer, &IntervalTimer::timeout, &loop, [&] {
            stepTimes.push_back(clock.nsecsElapsed());
            QMetaObject::invokeMethod(
                &loop,
                [&] {
                    if (form.runControl().shownStep() == lastStep)
                        ++ticksWithoutStep;
                    lastStep = form.runControl().shownStep();
                    if (start->isEnabled() || int(stepTimes.size()) > intervals)
                        loop.quit();  // the run is over, or long enough
                },
                Qt::QueuedConnection);
        });
        QTimer::singleShot(int(nominal) * (intervals + 20), &loop, &QEventLoop::quit);

        clock.start();
        QTest::mouseClick(form.findChild<QPushButton *>("autoButton"), Qt::LeftButton);
        stepTimes.push_back(clock.nsecsElapsed());  // the first step is performed inside the click
        lastStep = form.runControl().shownStep();
        loop.exec();

        QCOMPARE(int(stepTimes.size()) - 1, intervals);
        QCOMPARE(ticksWithoutStep, 0);
        checkIntervals(stepTimes, nominal);
        if (intervals == WholeRun) {
            QCOMPARE(screen->line(screen->lineCount() - 1), QString("Программа закончена..."));
            QVERIFY(!timer->isActive());
        }
    }

private:
    static void checkIntervals(const std::vector<qint64> &stepTimes, double nominal) {
        std::vector<double> intervals;
        for (std::size_t n = 1; n < stepTimes.size(); ++n)
            intervals.push_back(milliseconds(stepTimes[n] - stepTimes[n - 1]));
        const double run = milliseconds(stepTimes.back() - stepTimes.front());
        const double expected = nominal * double(intervals.size());
        qInfo("%zu intervals: the run %.3f s, expected %.3f s", intervals.size(), run / 1000,
              expected / 1000);
        for (std::size_t n = 0; n < intervals.size(); ++n)
            QVERIFY2(std::abs(intervals[n] - nominal) <= LongestDeviationMs,
                     qPrintable(QString("interval %1 took %2 ms").arg(n + 1).arg(intervals[n])));
        QVERIFY2(std::abs(run - expected) <= MostDriftShare * expected,
                 qPrintable(
                     QString("the run took %1 s, not %2 s").arg(run / 1000).arg(expected / 1000)));
    }
};

QTEST_MAIN(TimingTest)
#include "timing_test.moc"
