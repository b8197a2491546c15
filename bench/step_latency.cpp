// How long a press of a run-control button takes to reach the screen: from the click on Start
// or Next to the end of the frame that shows the step. A step only marks the changed controls
// dirty; their repaint comes from the event loop, so the time runs until the event loop has
// painted them. Measured over full runs (Start, then Next 93 times), the first run right after
// the window opens, as a learner meets it.
//
//   step_latency [runs [zoom]]  (offscreen on a 1920×1080 screen unless QT_QPA_PLATFORM says
//   otherwise)
//
// `zoom` is the window's zoom in percent (100 unless given); the screen must have room for the
// zoomed window, e.g. QT_QPA_PLATFORM=offscreen:configfile=bench/wide_screen.json (2700×1700).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "median.h"
#include "paint_counter.h"
#include "window/main_window.h"

namespace {

constexpr double MedianTargetMs = 2.0;
constexpr double WorstTargetMs = 8.0;
constexpr int NextPressesPerRun = 93;

// Clicks the button and returns the milliseconds until the frame that shows the result has
// been painted. Every paint of the frame happens inside the one update event, so the frame is
// complete when the event loop returns from it.
double clickAndWaitForFrame(QPushButton *button, const PaintCounter &paints) {
    return millisecondsToFrame([button] { QTest::mouseClick(button, Qt::LeftButton); }, paints,
                               "step_latency");
}

// Start and 93 presses of Next: the last press performs the end of the program, which leaves
// Start enabled again.
std::vector<double> measureRun(MainWindow &form, const PaintCounter &paints) {
    auto *start = form.findChild<QPushButton *>(QStringLiteral("startButton"));
    auto *next = form.findChild<QPushButton *>(QStringLiteral("nextButton"));
    std::vector<double> ms{clickAndWaitForFrame(start, paints)};
    for (int n = 0; n < NextPressesPerRun; ++n) ms.push_back(clickAndWaitForFrame(next, paints));
    if (!start->isEnabled() || next->isEnabled() ||
        form.runControl().mode() != engine::RunMode::Idle) {
        std::fputs("step_latency: the run did not end after 93 presses of Next\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    return ms;
}

// The worst press is named by its place in a run: 0 is Start, n the n-th press of Next.
void printFigures(const char *what, const std::vector<double> &ms) {
    const double middle = median(ms);
    const auto worst = std::max_element(ms.begin(), ms.end());
    const int press = int(worst - ms.begin()) % (NextPressesPerRun + 1);
    const bool met = middle < MedianTargetMs && *worst < WorstTargetMs;
    std::printf("%-26s median %.3f ms (target < %.0f)  worst %.3f ms at press %d (target < %.0f)",
                what, middle, MedianTargetMs, *worst, press, WorstTargetMs);
    std::printf("  %s\n", met ? "within targets" : "OVER TARGET");
}

}  // namespace

int main(int argc, char *argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", OFFSCREEN_PLATFORM);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    MainWindow form;
    if (argc > 2)
        form.chooseZoom(std::atoi(argv[2]));
    PaintCounter paints(&form);
    application.installEventFilter(&paints);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("step_latency: the window was never shown\n", stderr);
        return EXIT_FAILURE;
    }
    QCoreApplication::processEvents();  // the first frame, before any step
    // A learner's pointer is over the window before the first click. On X11 the first pointer
    // event loads the cursor theme (some 20 ms under Xvfb), which belongs to no step.
    QTest::mouseMove(form.findChild<QPushButton *>(QStringLiteral("startButton")));
    QTest::qWait(100);
    const int paintsBefore = paints.count();

    std::vector<double> first, all;
    for (int run = 0; run < runs; ++run) {
        const std::vector<double> ms = measureRun(form, paints);
        if (run == 0)
            first = ms;
        all.insert(all.end(), ms.begin(), ms.end());
    }
    const double paintsPerPress = double(paints.count() - paintsBefore) / double(all.size());
    std::printf(
        "step latency, click to painted frame, %s, zoom %d %%, %d runs of %d presses, %.1f"
        " widget paints a press:\n",
        qUtf8Printable(QGuiApplication::platformName()), int(std::lround(form.zoomFactor() * 100)),
        runs, NextPressesPerRun + 1, paintsPerPress);
    printFigures("first run after start-up", first);
    printFigures("all runs", all);
    return 0;
}
