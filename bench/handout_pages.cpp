// The handout of a long run: a task of some 10 000 steps that prints 200-character lines is
// opened, and its handout printed to a PDF as the print dialog would, a page at a time as the
// window draws it between its events. Reported: the pages, the time to lay the handout out
// before the first page, and the time a page takes to draw.
//
//   handout_pages        (offscreen unless QT_QPA_PLATFORM says otherwise)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "pages/handout_printing.h"
#include "pages/value_table_page.h"
#include "window/main_window.h"

namespace {

// 5 001 loop steps, 5 000 tests and 90 lines of 200 characters: within what a run may print.
QByteArray longTask() {
    return "var i: integer;\nbegin\n  for i := 1 to 5000 do\n    if i mod 55 = 0 then\n"
           "      writeln('" +
           QByteArray(200, 'x') + "')\nend.\n";
}

}  // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("long.pas")));
    if (!file.open(QIODevice::WriteOnly) || file.write(longTask()) < 0)
        return EXIT_FAILURE;
    file.close();
    MainWindow form;
    QString error;
    if (!form.openTaskFile(file.fileName(), &error)) {
        std::fprintf(stderr, "handout_pages: %s\n", qUtf8Printable(error));
        return EXIT_FAILURE;
    }
    form.goToStep(form.recording().length());  // the table takes the run it shows
    auto *page = form.findChild<ValueTablePage *>(QStringLiteral("valueTablePage"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("handout.pdf")));

    QElapsedTimer clock;
    clock.start();
    HandoutPrinting printing(printer, page->handoutTitle(), page->handoutParts());
    if (!printing.open()) {
        std::fprintf(stderr, "handout_pages: %s\n", qUtf8Printable(printing.failure()));
        return EXIT_FAILURE;
    }
    double longestPartMs = 0;
    while (!printing.isLaidOut()) {
        QElapsedTimer part;
        part.start();
        printing.layOutNextPart();
        longestPartMs = std::max(longestPartMs, double(part.nsecsElapsed()) / 1e6);
    }
    const double layoutMs = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    while (!printing.isDone())
        if (!printing.drawNextPage()) {
            std::fprintf(stderr, "handout_pages: %s\n", qUtf8Printable(printing.failure()));
            return EXIT_FAILURE;
        }
    const double drawMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("a run of %d steps: %d pages, %.0f KiB of PDF\n", form.recording().length(),
                printing.pageCount(), double(QFileInfo(printer.outputFileName()).size()) / 1024.0);
    std::printf(
        "laid out in %.0f ms, in %d parts of at most %.0f ms; pages drawn in %.0f ms, "
        "%.1f ms a page\n",
        layoutMs, printing.partCount(), longestPartMs, drawMs, drawMs / printing.pageCount());
    return 0;
}
