// The tree of the calls of a doubly recursive function of 21 891 calls (F(20)): the time to
// record the run and to lay its tree out as the task opens, then to show the tree at the run's
// end (End), at the entry of a call in the middle (a click on it) and at the next step (Next),
// each alone and then with the view painted as it then stands (the step shown as the learner
// sees it), and to paint it whole at the scale that fits it; and the time the table of values
// takes to find the widest texts of its two columns of calls, over the whole run, as it does
// when its tab is first shown.
//
//   call_tree [samples]        (offscreen unless QT_QPA_PLATFORM says otherwise)
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "median.h"
#include "pages/value_table.h"
#include "run/run_recording.h"
#include "tasks/task_file.h"
#include "widgets/call_tree_view.h"

namespace {

const char *const DoubleRecursion =
    "var k: longint;\nfunction F(n: integer): longint;\nbegin\n  if n <= 1 then\n    F := 1\n"
    "  else\n    F := F(n - 1) + F(n - 2)\nend;\nbegin\n  k := F(20)\nend.";

template <class Work>
double milliseconds(Work work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int samples = argc > 1 ? std::atoi(argv[1]) : 9;
    const engine::Task task = engine::readTask(DoubleRecursion);
    std::vector<double> record, layOut, end, click, next, paint;
    std::vector<double> endShown, clickShown, nextShown, tableColumns;
    std::size_t calls = 0;
    for (int n = 0; n < samples; ++n) {
        std::unique_ptr<engine::RunRecording> run;
        record.push_back(
            milliseconds([&] { run = std::make_unique<engine::RunRecording>(task.program); }));
        CallTreeView view;
        view.resize(1000, 560);
        view.show();
        for (int wait = 0; wait < 100 && !view.windowHandle()->isExposed(); ++wait)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        layOut.push_back(milliseconds([&] { view.setCalls(run->calls()); }));
        calls = run->calls().size();
        end.push_back(milliseconds([&] { view.showStep(run->length()); }));
        const int middle = run->calls()[calls / 2].enteredAt;
        click.push_back(milliseconds([&] { view.showStep(middle); }));
        next.push_back(milliseconds([&] { view.showStep(middle + 1); }));
        // The same again from step 0, each followed by the paint it asks for.
        view.showStep(0);
        view.viewport()->repaint();
        const auto shown = [&](int step) {
            return milliseconds([&] {
                view.showStep(step);
                view.viewport()->repaint();
            });
        };
        endShown.push_back(shown(run->length()));
        clickShown.push_back(shown(middle));
        nextShown.push_back(shown(middle + 1));
        ValueTable table;
        table.setRun(run.get(), QString(DoubleRecursion).split('\n'));
        const QFontMetricsF metrics(QApplication::font());
        tableColumns.push_back(milliseconds([&] {
            table.widestTexts(3, metrics);
            table.widestTexts(4, metrics);
        }));
        view.zoomToFit();
        paint.push_back(milliseconds([&] { view.viewport()->grab(); }));
    }
    std::printf("%zu calls, medians of %d samples (ms)\n", calls, samples);
    std::printf("record the run %.1f, lay out the tree %.1f\n", median(record), median(layOut));
    std::printf("show: End %.2f, a call in the middle %.2f, the next step %.3f\n", median(end),
                median(click), median(next));
    std::printf("shown and painted: End %.2f, a call in the middle %.2f, the next step %.2f\n",
                median(endShown), median(clickShown), median(nextShown));
    std::printf("paint the whole tree, fitted %.1f\n", median(paint));
    std::printf("the table's columns of calls, their widest texts over the run %.1f\n",
                median(tableColumns));
    return 0;
}
