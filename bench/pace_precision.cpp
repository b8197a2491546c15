// How closely an automatic run keeps to its pace on this machine: the real window's run on the
// real timer, each interval from one delivered tick to the next, at every pace of the pace box.
// The timer arms itself early by the wake-up delay it has seen, so on an idle machine every
// interval comes within a few milliseconds of its pace; the load of other programs shows here
// as the worst interval, which is why this is a figure and not a test.
//
//   pace_precision [intervals]   (intervals at each pace, 20 unless given; 93 is a whole run)
//                                (offscreen on a 1920×1080 screen unless QT_QPA_PLATFORM says
//                                otherwise)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "median.h"
#include "window/interval_timer.h"
#include "window/main_window.h"

namespace {

constexpr double TargetMs = 5.0;  // the most any interval may be off its pace
constexpr int IntervalsAtEachPace = 20;

// The times of the steps of an automatic run from the click on Auto, in nanoseconds: the first
// is performed inside the click, each later one on a tick. Ends at the run's end or after so
// many intervals.
std::vector<qint64> timeAutomaticRun(MainWindow &form, int pace, int intervals) {
    auto *timer = form.findChild<IntervalTimer *>(QStringLiteral("stepTimer"));
    auto *start = form.findChild<QPushButton *>(QStringLiteral("startButton"));
    auto *stop = form.findChild<QPushButton *>(QStringLiteral("stopButton"));
    form.findChild<QComboBox *>(QStringLiteral("paceBox"))->setCurrentIndex(pace);

    QEventLoop loop;
    QElapsedTimer clock;
    std::vector<qint64> stepTimes;
    const QMetaObject::Connection ticks =
        QObject::connect(timer, &IntervalTimer::timeout, &loop, [&] {
            stepTimes.push_back(clock.nsecsElapsed());
            if (int(stepTimes.size()) > intervals)
                loop.quit();
            else
                QTimer::singleShot(0, &loop, [&] {
                    if (start->isEnabled())
                        loop.quit();  // the run is over
                });
        });
    clock.start();
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("autoButton")), Qt::LeftButton);
    stepTimes.push_back(clock.nsecsElapsed());
    loop.exec();
    QObject::disconnect(ticks);
    if (stop->isEnabled())
        QTest::mouseClick(stop, Qt::LeftButton);
    QCoreApplication::processEvents();
    return stepTimes;
}

void printFigures(int interval, const std::vector<qint64> &stepTimes) {
    std::vector<double> offMs;
    for (std::size_t n = 1; n < stepTimes.size(); ++n)
        offMs.push_back(double(stepTimes[n] - stepTimes[n - 1]) / 1e6 - interval);
    const auto [earliest, latest] = std::minmax_element(offMs.begin(), offMs.end());
    const double worst = std::max(std::abs(*earliest), std::abs(*latest));
    const double driftMs = double(stepTimes.back() - stepTimes.front()) / 1e6 -
                           double(interval) * double(offMs.size());
    std::vector<double> absolute(offMs.size());
    std::transform(offMs.begin(), offMs.end(), absolute.begin(),
                   [](double ms) { return std::abs(ms); });
    std::printf(
        "%4d ms, %2zu intervals: off by median %.3f ms, from %+.3f to %+.3f ms; the run "
        "%+.3f ms off  %s\n",
        interval, offMs.size(), median(absolute), *earliest, *latest, driftMs,
        worst <= TargetMs ? "within 5 ms" : "OVER 5 ms");
}

}  // namespace

int main(int argc, char *argv[]) {
    const int intervals = argc > 1 ? std::max(1, std::atoi(argv[1])) : IntervalsAtEachPace;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", OFFSCREEN_PLATFORM);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    MainWindow form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("pace_precision: the window was never shown\n", stderr);
        return EXIT_FAILURE;
    }
    auto *paceBox = form.findChild<QComboBox *>(QStringLiteral("paceBox"));
    std::printf("automatic run on the real timer, %s, each interval against its pace:\n",
                qUtf8Printable(QGuiApplication::platformName()));
    for (int pace = 0; pace < paceBox->count(); ++pace) {
        const int interval = paceBox->itemData(pace).toInt();
        printFigures(interval, timeAutomaticRun(form, pace, intervals));
        std::fflush(stdout);
    }
    return 0;
}
