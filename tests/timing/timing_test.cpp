// An automatic run with the real one-second timer: from the click on Auto to the end message
// it takes 93 intervals, each a full second to within a few milliseconds.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <numeric>
#include <vector>

#include "interval_timer.h"
#include "main_window.h"
#include "memo_box.h"

namespace {

constexpr int Intervals = 93;  // steps after the first, the last of them the end of the run
constexpr double Nominal = 1000.0;
constexpr double Tolerance = 5.0;

double milliseconds(qint64 nanoseconds) {
    return double(nanoseconds) / 1e6;
}

}  // namespace

class TimingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void automaticRunStepsOncePerSecond() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *timer = form.findChild<IntervalTimer *>("stepTimer");
        auto *screen = form.findChild<MemoBox *>("screen");
        auto *start = form.findChild<QPushButton *>("startButton");
        QVERIFY(timer && screen && start);

        // Each tick is a step: the tick is timed as it is delivered, and once it has been
        // handled the step number must have moved on. The loop waits in the event dispatcher,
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
                    if (int(form.stepMachine().nextStep()) == lastStep)
                        ++ticksWithoutStep;
                    lastStep = int(form.stepMachine().nextStep());
                    if (start->isEnabled())  // the run is over
                        loop.quit();
                },
                Qt::QueuedConnection);
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);  // a run that never ends

        clock.start();
        QTest::mouseClick(form.findChild<QPushButton *>("autoButton"), Qt::LeftButton);
        stepTimes.push_back(clock.nsecsElapsed());  // the first step is performed inside the click
        lastStep = int(form.stepMachine().nextStep());
        loop.exec();

        QCOMPARE(int(stepTimes.size()) - 1, Intervals);
        QCOMPARE(ticksWithoutStep, 0);
        QCOMPARE(screen->line(screen->lineCount() - 1), QString("Программа закончена..."));
        QVERIFY(!timer->isActive());
        reportAndCheckIntervals(stepTimes);
        const double run = milliseconds(stepTimes.back()) / 1000;
        QVERIFY2(run >= 93.0 && run <= 93.5, qPrintable(QString("the run took %1 s").arg(run)));
    }

private:
    void reportAndCheckIntervals(const std::vector<qint64> &stepTimes) {
        std::vector<double> intervals;
        for (std::size_t n = 1; n < stepTimes.size(); ++n)
            intervals.push_back(milliseconds(stepTimes[n] - stepTimes[n - 1]));
        const auto [shortest, longest] = std::minmax_element(intervals.begin(), intervals.end());
        const double mean =
            std::accumulate(intervals.begin(), intervals.end(), 0.0) / double(intervals.size());
        qInfo("%zu intervals: min %.3f ms, max %.3f ms, mean %.3f ms; the run %.3f s",
              intervals.size(), *shortest, *longest, mean, milliseconds(stepTimes.back()) / 1000);
        for (std::size_t n = 0; n < intervals.size(); ++n)
            QVERIFY2(std::abs(intervals[n] - Nominal) <= Tolerance,
                     qPrintable(QString("interval %1 took %2 ms").arg(n + 1).arg(intervals[n])));
    }
};

QTEST_MAIN(TimingTest)
#include "timing_test.moc"
