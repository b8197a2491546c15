// One sample for startup_bench: opens the real window ("window"), built as the program builds
// it, a bare widget of the same size with nothing in it ("bare"), or one widget of that size
// that paints the window's first-frame text and nothing else ("text", see text_floor.h), and
// reports on stdout how long after process start its first frame was painted and the peak
// resident memory up to then. The optional second argument is the process start as
// CLOCK_MONOTONIC nanoseconds, taken by the parent just before it started this process.
//
//   startup_probe window|bare|text [start-ns]
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "text_floor.h"
#include "window/main_window.h"
#include "window/qt_translation.h"
#include "window/settings.h"

namespace {

long long nanosecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Without a start from the parent, the kernel's record of it: field 22 of /proc/self/stat, in
// clock ticks since boot (10 ms steps), set against CLOCK_BOOTTIME.
long long elapsedSinceKernelStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name, field 2, may hold blanks; the fields after it are plain numbers.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return -1;
    const char *field = text.c_str() + nameEnd + 2;  // field 3
    for (int n = 3; n < 22 && field; ++n) {
        field = std::strchr(field, ' ');
        if (field)
            ++field;
    }
    if (!field)
        return -1;
    const long long ticks = std::strtoll(field, nullptr, 10);
    const long long startNs = ticks * (1000000000LL / sysconf(_SC_CLK_TCK));
    return nanosecondsOf(CLOCK_BOOTTIME) - startNs;
}

long vmHighWaterKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Waits for the first paint of any widget in the window. The paint and the flush of the
// frame run to their end inside one event, so a zero timer started there fires only once the
// frame is complete; that is when the report is made. The process then ends at once: tearing
// the window down is no part of start-up, and a profiler run on the probe sees start-up alone.
class FirstFrameProbe : public QObject {
public:
    FirstFrameProbe(QWidget *window, long long startNs) : window_(window), startNs_(startNs) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == window_) {
            painted_ = true;
            QTimer::singleShot(0, this, &FirstFrameProbe::report);
        }
        return false;
    }

private:
    void report() {
        const long long elapsed =
            startNs_ > 0 ? nanosecondsOf(CLOCK_MONOTONIC) - startNs_ : elapsedSinceKernelStart();
        std::printf("first_frame_ns %lld\nvmhwm_kb %ld\n", elapsed, vmHighWaterKb());
        std::fflush(stdout);
        std::_Exit(EXIT_SUCCESS);
    }

    QWidget *window_;
    long long startNs_;
    bool painted_ = false;
};

// The window as the program opens it, its settings read from a file that is not there yet, as
// on a pupil's first start: nothing remembered is restored, but the file is looked for.
std::unique_ptr<QWidget> createWindow(const std::string &variant) {
    if (variant == "window") {
        auto window = std::make_unique<MainWindow>();
        static Settings settings(
            QDir::temp().filePath(QStringLiteral("startup-probe-%1/settings.ini")
                                      .arg(QCoreApplication::applicationPid())));
        window->keepSettingsIn(settings, true);
        return window;
    }
    if (variant == "text")
        return std::make_unique<TextFloor>();
    auto bare = std::make_unique<QWidget>();
    bare->setFixedSize(1056, 639);  // the real window's client size
    return bare;
}

// If no frame comes, the sample fails instead of hanging the benchmark.
void quitUnpaintedAfter(int milliseconds) {
    QTimer::singleShot(milliseconds, [] {
        std::fputs("startup_probe: no frame was painted\n", stderr);
        std::exit(EXIT_FAILURE);
    });
}

}  // namespace

int main(int argc, char *argv[]) {
    const std::string variant = argc > 1 ? argv[1] : "";
    if (variant != "window" && variant != "bare" && variant != "text") {
        std::fputs("usage: startup_probe window|bare|text [start-ns]\n", stderr);
        return 2;
    }
    const long long startNs = argc > 2 ? std::atoll(argv[2]) : 0;

    // As app/main.cpp: the application object, Qt's Russian words, the window, show. Only the
    // program's own name reaches Qt, as when the program is started with none. The message
    // handler the program installs around the application object is left out: it only holds
    // Qt's messages back.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    installQtTranslation(application);  // the program's, before any window: every kind loads it
    std::unique_ptr<QWidget> window = createWindow(variant);
    FirstFrameProbe probe(window.get(), startNs);
    application.installEventFilter(&probe);
    quitUnpaintedAfter(30000);
    window->show();
    return application.exec();
}
