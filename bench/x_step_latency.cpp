// How long a press of Next takes to reach the screen of a real X server: the window runs on
// the xcb platform, a second connection to the server clicks Next with XTest, as a mouse
// would, and reads a one-pixel column through the listing with XGetImage until its pixels
// change. That takes in what the offscreen step_latency cannot see: the server's delivery of
// the click, the event loop's X traffic, the copy of the frame to the server. Over whole runs
// of the built-in task (Start, then Next 93 times), the first run right after the window opens.
//
//   x_step_latency [runs] [--paints] [--phases] [--hold ms]
//       DISPLAY must name an X server, Xvfb for comparable figures; --paints also counts each
//       widget's paint events, which costs a little time of its own; --phases splits each press
//       into its way to the window, the step, the frame and the pixels' way back; --hold keeps Next
//       down that long before its release, as a hand does, and times the release to the pixels.
#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "median.h"
#include "pages/demonstration_page.h"
#include "widgets/listing_line.h"
#include "window/main_window.h"
#include "x_presser.h"

namespace {

constexpr int NextPressesPerRun = 93;
constexpr double MedianTargetMs = 1.5;

// The paint events of each widget, by class and object name.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++counts_[QStringLiteral("%1 %2").arg(QLatin1String(watched->metaObject()->className()),
                                                  watched->objectName())];
        return false;
    }
    void print(int presses) const {
        std::vector<std::pair<int, QString>> byCount;
        for (auto it = counts_.begin(); it != counts_.end(); ++it)
            byCount.emplace_back(it.value(), it.key());
        std::sort(byCount.rbegin(), byCount.rend());
        std::printf("paint events a press, by widget:\n");
        for (const auto &[count, name] : byCount)
            std::printf("  %6.2f  %s\n", double(count) / presses, qUtf8Printable(name));
    }

private:
    QHash<QString, int> counts_;
};

// When the window's event loop received and finished each press, release and frame, for
// --phases: the outermost delivery only, as a widget's event is delivered inside its window's.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    struct Span {
        QEvent::Type type;
        long long start;
        long long end;
    };
    bool notify(QObject *receiver, QEvent *event) override {
        const QEvent::Type type = event->type();
        const bool timed = timing_ && ((depth_ == 0 && (type == QEvent::MouseButtonPress ||
                                                        type == QEvent::MouseButtonRelease ||
                                                        type == QEvent::UpdateRequest)) ||
                                       type == QEvent::Paint);
        ++depth_;
        const long long start = timed ? now() : 0;
        const bool result = QApplication::notify(receiver, event);
        if (timed) {
            const long long end = now();
            spans_.push_back({type, start, end});
            if (type == QEvent::Paint)
                paintNs_[QLatin1String(receiver->metaObject()->className())] += end - start;
        }
        --depth_;
        return result;
    }
    void startTiming() { timing_ = true; }
    const std::vector<Span> &spans() const { return spans_; }
    const QHash<QString, long long> &paintNs() const { return paintNs_; }
    static long long now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    bool timing_ = false;
    int depth_ = 0;
    std::vector<Span> spans_;
    QHash<QString, long long> paintNs_;
};

// Each press split into its phases: the click's way to the window, the step, the wait for the
// frame, the frame's painting and the way of its pixels back to the server.
void printPhases(const TimedApplication &application, const XPresser &presser) {
    const auto &sent = presser.nextSentAt();
    const auto &ms = presser.nextMs();
    // A paint span ends, and is kept, before the frame's span that holds it.
    std::vector<TimedApplication::Span> spans = application.spans();
    std::sort(spans.begin(), spans.end(),
              [](const auto &a, const auto &b) { return a.start < b.start; });
    std::vector<double> toPress, press, toRelease, release, toFrame, toPaint, paint, flush,
        toPixels;
    std::size_t at = 0;
    for (std::size_t n = 0; n < sent.size(); ++n) {
        const long long seen = sent[n] + (long long)(ms[n] * 1e6);
        while (at < spans.size() && spans[at].start < sent[n]) ++at;
        long long pressStart = -1, pressEnd = -1, releaseStart = -1, releaseEnd = -1;
        long long frameStart = -1, frameEnd = -1, paintStart = -1, paintEnd = -1;
        for (std::size_t j = at; j < spans.size() && spans[j].start < seen; ++j) {
            if (spans[j].type == QEvent::MouseButtonPress && pressStart < 0) {
                pressStart = spans[j].start;
                pressEnd = spans[j].end;
            } else if (spans[j].type == QEvent::Paint && frameStart >= 0) {
                if (paintStart < 0)
                    paintStart = spans[j].start;
                paintEnd = std::max(paintEnd, spans[j].end);
            } else if (spans[j].type == QEvent::MouseButtonRelease && releaseStart < 0) {
                releaseStart = spans[j].start;
                releaseEnd = spans[j].end;
            } else if (spans[j].type == QEvent::UpdateRequest && releaseEnd >= 0) {
                if (frameStart < 0)
                    frameStart = spans[j].start;
                frameEnd = spans[j].end;
            }
        }
        if (pressStart < 0 || releaseStart < 0 || frameStart < 0 || paintStart < 0)
            continue;
        const auto gap = [](long long from, long long to) { return double(to - from) / 1e6; };
        toPress.push_back(gap(sent[n], pressStart));
        press.push_back(gap(pressStart, pressEnd));
        toRelease.push_back(gap(pressEnd, releaseStart));
        release.push_back(gap(releaseStart, releaseEnd));
        toFrame.push_back(gap(releaseEnd, frameStart));
        toPaint.push_back(gap(frameStart, paintStart));
        paint.push_back(gap(paintStart, paintEnd));
        flush.push_back(gap(paintEnd, frameEnd));
        toPixels.push_back(double(seen - frameEnd) / 1e6);
    }
    if (toPress.empty()) {
        std::printf("phases of a press: no press was seen whole\n");
        return;
    }
    std::printf("phases of a press, median ms over %zu presses:\n", toPress.size());
    std::printf("  click sent to press received     %.3f\n", median(toPress));
    std::printf("  press handled                    %.3f\n", median(press));
    std::printf("  press handled to release         %.3f\n", median(toRelease));
    std::printf("  release handled (the step)       %.3f\n", median(release));
    std::printf("  step done to frame started       %.3f\n", median(toFrame));
    std::printf("  frame started to first paint     %.3f\n", median(toPaint));
    std::printf("  widgets painted                  %.3f\n", median(paint));
    std::printf("  last paint to frame done (flush) %.3f\n", median(flush));
    std::printf("  frame done to pixels seen        %.3f\n", median(toPixels));
    std::vector<std::pair<long long, QString>> byTime;
    for (auto it = application.paintNs().begin(); it != application.paintNs().end(); ++it)
        byTime.emplace_back(it.value(), it.key());
    std::sort(byTime.rbegin(), byTime.rend());
    std::printf("painting a press, mean ms by class:\n");
    for (const auto &[ns, name] : byTime)
        std::printf("  %.3f  %s\n", double(ns) / 1e6 / double(sent.size()), qUtf8Printable(name));
}

// The centres of Start and Next on the screen, and a column one pixel wide through every
// listing line, near its left end, where the current line's and the loop's colours show.
XPresser::Targets findTargets(MainWindow &form) {
    const auto centre = [](const QWidget *widget) {
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        return XPresser::Point{at.x(), at.y()};
    };
    const auto *page = form.findChild<DemonstrationPage *>();
    const auto line = [page](int number) {
        return page->findChild<ListingLine *>(QStringLiteral("listingLine%1").arg(number));
    };
    const ListingLine *first = line(1);
    const ListingLine *last = line(page->listingLineCount());
    const QPoint top = first->mapTo(&form, QPoint(2, 0));
    const QPoint bottom = last->mapTo(&form, QPoint(2, last->height() - 1));
    return {form.winId(),
            centre(page->findChild<QPushButton *>(QStringLiteral("startButton"))),
            centre(page->findChild<QPushButton *>(QStringLiteral("nextButton"))),
            {top.x(), top.y()},
            bottom.y() - top.y() + 1};
}

void printFigures(const char *what, const std::vector<double> &ms) {
    const auto worst = std::max_element(ms.begin(), ms.end());
    const double middle = median(ms);
    std::printf("%-26s median %.3f ms (target <= %.1f)  worst %.3f ms at press %d  %s\n", what,
                middle, MedianTargetMs, *worst, int(worst - ms.begin()) % NextPressesPerRun + 1,
                middle <= MedianTargetMs ? "within target" : "OVER TARGET");
}

}  // namespace

int main(int argc, char *argv[]) {
    int runs = 3;
    bool countPaints = false;
    bool timePhases = false;
    int holdMs = 0;
    for (int j = 1; j < argc; ++j) {
        if (std::strcmp(argv[j], "--paints") == 0)
            countPaints = true;
        else if (std::strcmp(argv[j], "--phases") == 0)
            timePhases = true;
        else if (std::strcmp(argv[j], "--hold") == 0 && j + 1 < argc)
            holdMs = std::max(0, std::atoi(argv[++j]));
        else
            runs = std::max(1, std::atoi(argv[j]));
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int qtArgc = 1;
    TimedApplication application(qtArgc, argv);

    MainWindow form;
    PaintCounter paints;
    if (countPaints)
        application.installEventFilter(&paints);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("x_step_latency: the window was never shown\n", stderr);
        return EXIT_FAILURE;
    }
    QTest::qWait(200);  // the first frame, before any step
    // The presses come from a thread of their own, so that the window's event loop runs
    // undisturbed, as it does under a real mouse.
    XPresser presser(findTargets(form), holdMs);
    if (timePhases)
        application.startTiming();
    bool fine = false;
    std::thread pressing([&] {
        fine = presser.pressRuns(runs, NextPressesPerRun);
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QApplication::exec();
    pressing.join();
    if (!fine) {
        std::fputs("x_step_latency: a press of Next changed no pixel of the listing\n", stderr);
        return EXIT_FAILURE;
    }

    const std::vector<double> &all = presser.nextMs();
    const std::vector<double> first(all.begin(), all.begin() + NextPressesPerRun);
    if (holdMs > 0)
        std::printf(
            "step latency, Next held %d ms by XTest, its release to changed pixels of the "
            "listing, X server %s, %d runs of %d presses:\n",
            holdMs, qgetenv("DISPLAY").constData(), runs, NextPressesPerRun);
    else
        std::printf(
            "step latency, XTest click on Next to changed pixels of the listing, X server "
            "%s, %d runs of %d presses:\n",
            qgetenv("DISPLAY").constData(), runs, NextPressesPerRun);
    printFigures("first run after start-up", first);
    printFigures("all runs", all);
    if (countPaints)
        paints.print(runs * (NextPressesPerRun + 1));
    if (timePhases)
        printPhases(application, presser);
    return 0;
}
