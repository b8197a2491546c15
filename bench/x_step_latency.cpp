// How long a press of Next takes to reach the screen of a real X server: the window runs on
// the xcb platform, a second connection to the server clicks Next with XTest, as a mouse
// would, and reads a one-pixel column through the listing with XGetImage until its pixels
// change. That takes in what the offscreen step_latency cannot see: the server's delivery of
// the click, the event loop's X traffic, the copy of the frame to the server. Over whole runs
// of the built-in task (Start, then Next 93 times), the first run right after the window opens.
//
//   x_step_latency [runs] [--paints] [--hold ms]
//       DISPLAY must name an X server, Xvfb for comparable figures; --paints also counts each
//       widget's paint events, which costs a little time of its own; --hold keeps Next down
//       that long before its release, as a hand does, and times the release to the pixels.
#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "demonstration_page.h"
#include "listing_line.h"
#include "main_window.h"
#include "median.h"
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
    int holdMs = 0;
    for (int j = 1; j < argc; ++j) {
        if (std::strcmp(argv[j], "--paints") == 0)
            countPaints = true;
        else if (std::strcmp(argv[j], "--hold") == 0 && j + 1 < argc)
            holdMs = std::max(0, std::atoi(argv[++j]));
        else
            runs = std::max(1, std::atoi(argv[j]));
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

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
    return 0;
}
