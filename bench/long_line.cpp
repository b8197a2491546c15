// The screen of a run that prints one long line: a task writes ten characters at each pass of
// a loop, all on one line, up to the 19 900 of its last step (the most a run may print is
// 20 000). The time from the command to the painted frame is measured for End from the first
// step, for Home back from the last, and for Next and one step back near the end, where each
// step changes the long line; against the same on a run of short lines.
//
//   long_line [samples]        (offscreen on a 1920×1080 screen unless QT_QPA_PLATFORM says
//   otherwise)
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "median.h"
#include "paint_counter.h"
#include "run/run_recording.h"
#include "window/main_window.h"

namespace {

// 1 + 2 × 1 990 steps and the last line feed: 19 900 characters on one line, or on 1 990.
QByteArray taskPrinting(const char *write) {
    return QByteArray("var i: integer;\nbegin\n  for i := 1 to 1990 do\n    ") + write +
           "('xxxxxxxxx ');\n  writeln\nend.\n";
}

struct Figures {
    std::vector<double> end, home, next, back;
};

Figures measure(QApplication &application, const QByteArray &task, int samples) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("task.pas")));
    if (!file.open(QIODevice::WriteOnly) || file.write(task) < 0)
        std::exit(EXIT_FAILURE);
    file.close();
    MainWindow form;
    QString error;
    if (!form.openTaskFile(file.fileName(), &error)) {
        std::fprintf(stderr, "long_line: %s\n", qUtf8Printable(error));
        std::exit(EXIT_FAILURE);
    }
    PaintCounter paints(&form);
    application.installEventFilter(&paints);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::exit(EXIT_FAILURE);
    QCoreApplication::processEvents();
    const int length = form.recording().length();
    auto *next = form.findChild<QPushButton *>(QStringLiteral("nextButton"));
    const auto time = [&](const std::function<void()> &command) {
        return millisecondsToFrame(command, paints, "long_line");
    };
    Figures figures;
    time([&] { form.goToStep(1); });
    for (int n = 0; n < samples; ++n) {
        figures.end.push_back(time([&] { form.goToStep(length); }));
        figures.home.push_back(time([&] { form.goToStep(1); }));
    }
    time([&] { form.goToStep(length - 100); });
    for (int n = 0; n < samples; ++n) {
        figures.next.push_back(time([&] { QTest::mouseClick(next, Qt::LeftButton); }));
        figures.back.push_back(time([&] { form.onBackPressed(); }));
    }
    application.removeEventFilter(&paints);
    return figures;
}

void printFigures(const char *what, const std::vector<double> &line,
                  const std::vector<double> &lines) {
    std::printf("%-20s median %8.3f ms on one long line, %8.3f ms on short lines\n", what,
                median(line), median(lines));
}

}  // namespace

int main(int argc, char *argv[]) {
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", OFFSCREEN_PLATFORM);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const Figures line = measure(application, taskPrinting("write"), samples);
    const Figures lines = measure(application, taskPrinting("writeln"), samples);
    std::printf("19 900 characters printed, %s, %d samples each:\n",
                qUtf8Printable(QGuiApplication::platformName()), samples);
    printFigures("End from step 1", line.end, lines.end);
    printFigures("Home from the end", line.home, lines.home);
    printFigures("Next near the end", line.next, lines.next);
    printFigures("one step back", line.back, lines.back);
    return 0;
}
