// Going to any step of a long run against stepping on from it: a task of nearly 10 000 steps is
// opened, and the time from the command to the painted frame is measured for Next, for one
// step back and for going to a step far from the one shown (as the slider, Home and End do).
// Every step is shown from the run's record, so all three are to cost the same. Also the
// memory the record takes, per step.
//
//   go_to_step [samples]        (offscreen on a 1920×1080 screen unless QT_QPA_PLATFORM says
//   otherwise)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "median.h"
#include "paint_counter.h"
#include "run/run_recording.h"
#include "tasks/task_file.h"
#include "trace/tracer.h"
#include "window/main_window.h"

namespace {

constexpr double MedianTargetMs = 0.5;

// 1 + 4 991 + 4 990 steps: an assignment, and a loop's header and body 4 990 times.
const char *const LongTask =
    "var i, s: integer;\nbegin\n  s := 0;\n  for i := 1 to 4990 do\n    s := s + 1;\n"
    "  writeln(s)\nend.\n";

double timeToFrame(const std::function<void()> &command, const PaintCounter &paints) {
    return millisecondsToFrame(command, paints, "go_to_step");
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// The record's memory per step, from the process's resident memory before and after it is
// made; the program is parsed before, so only the record is counted.
void printRecordMemory() {
    const engine::Task task = engine::readTask(LongTask);
    const long before = residentKiB();
    const engine::RunRecording record(task.program);
    const long after = residentKiB();
    std::printf("record of %d steps, %zu cells: %ld KiB resident, %.0f bytes a step\n",
                record.length(), record.cells().size(), after - before,
                double(after - before) * 1024.0 / record.length());
}

void printFigures(const char *what, const std::vector<double> &ms) {
    const double middle = median(ms);
    std::printf("%-34s median %.3f ms (target < %.1f)  %s\n", what, middle, MedianTargetMs,
                middle < MedianTargetMs ? "within target" : "OVER TARGET");
}

}  // namespace

int main(int argc, char *argv[]) {
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", OFFSCREEN_PLATFORM);
    printRecordMemory();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.pas"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(LongTask) < 0)
        return EXIT_FAILURE;
    file.close();
    MainWindow form;
    QString error;
    if (!form.openTaskFile(path, &error)) {
        std::fprintf(stderr, "go_to_step: %s\n", qUtf8Printable(error));
        return EXIT_FAILURE;
    }
    PaintCounter paints(&form);
    application.installEventFilter(&paints);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return EXIT_FAILURE;
    QCoreApplication::processEvents();
    const int length = form.recording().length();
    auto *next = form.findChild<QPushButton *>(QStringLiteral("nextButton"));

    std::vector<double> nexts, backs, far;
    timeToFrame([&] { form.goToStep(9000); }, paints);
    for (int n = 0; n < samples; ++n) {
        // From step 9000 + n: Next, back again, then a step thousands away and back to 9000.
        nexts.push_back(timeToFrame([&] { QTest::mouseClick(next, Qt::LeftButton); }, paints));
        backs.push_back(timeToFrame([&] { form.onBackPressed(); }, paints));
        far.push_back(timeToFrame([&] { form.goToStep(1000 + n); }, paints));
        far.push_back(timeToFrame([&] { form.goToStep(9001 + n); }, paints));
    }
    std::printf("a run of %d steps, %s, %d samples each, near step 9000:\n", length,
                qUtf8Printable(QGuiApplication::platformName()), samples);
    printFigures("Next", nexts);
    printFigures("one step back", backs);
    printFigures("go to a step 8 000 away", far);
    return 0;
}
