// Automatic runs on the real timer: at one second a step, from the click on Auto to the end
// message 93 intervals, each a full second to within a few milliseconds; at each other pace,
// enough intervals to show each keeps to its pace as closely.
#include <QComboBox>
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

constexpr int WholeRun = 93;  // steps after the first, the last of them the end of the run
constexpr double Tolerance = 5.0;

double milliseconds(qint64 nanoseconds) {
    return double(nanoseconds) / 1e6;
}

}  // namespace

class TimingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void automaticRunKeepsItsPace_data() {
        QTest::addColumn<int>("pace");  // the pace box's choice
        QTest::addColumn<double>("nominal");
        QTest::addColumn<int>("intervals");
        QTest::newRow("1 s, a whole run") << 1 << 1000.0 << WholeRun;
        QTest::newRow("0.5 s") << 0 << 500.0 << 20;
        QTest::newRow("2 s") << 2 << 2000.0 << 10;
        QTest::newRow("3 s") << 3 << 3000.0 << 10;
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
        reportAndCheckIntervals(stepTimes, nominal);
        if (intervals == WholeRun) {
            QCOMPARE(screen->line(screen->lineCount() - 1), QString("Программа закончена..."));
            QVERIFY(!timer->isActive());
            const double run = milliseconds(stepTimes.back()) / 1000;
            QVERIFY2(run >= 93.0 && run <= 93.5, qPrintable(QString("the run took %1 s").arg(run)));
        }
    }

private:
    void reportAndCheckIntervals(const std::vector<qint64> &stepTimes, double nominal) {
        std::vector<double> intervals;
        for (std::size_t n = 1; n < stepTimes.size(); ++n)
            intervals.push_back(milliseconds(stepTimes[n] - stepTimes[n - 1]));
        const auto [shortest, longest] = std::minmax_element(intervals.begin(), intervals.end());
        const double mean =
            std::accumulate(intervals.begin(), intervals.end(), 0.0) / double(intervals.size());
        qInfo("%zu intervals: min %.3f ms, max %.3f ms, mean %.3f ms; the run %.3f s",
              intervals.size(), *shortest, *longest, mean, milliseconds(stepTimes.back()) / 1000);
        for (std::size_t n = 0; n < intervals.size(); ++n)
            QVERIFY2(std::abs(intervals[n] - nominal) <= Tolerance,
                     qPrintable(QString("interval %1 took %2 ms").arg(n + 1).arg(intervals[n])));
    }
};

QTEST_MAIN(TimingTest)
#include "timing_test.moc"
