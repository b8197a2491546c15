// The engine on its own: a full run of the built-in task, traced, against a display that does
// nothing, so the figure is the engine's cost alone.
#include <benchmark/benchmark.h>

#include <string>

#include "run/run_control.h"
#include "tasks/built_in_task.h"
#include "tasks/task_file.h"
#include "trace/tracer.h"

namespace {

// Keeps only what the display operations read back: the listing's length and the screen's line
// count, so that Write continues a line and AddLine starts one as on the window.
class NullDisplay : public engine::Display {
public:
    NullDisplay() : Display(engine::builtin::memoryLayout()) {}
    int listingLineCount() const override { return int(engine::builtin::ProgramLines.size()); }
    void setLineCurrent(int, bool) override {}
    void setLineInBlock(int, bool) override {}
    void setCellCaption(const engine::CellId &, const std::string &) override {}
    void setCellState(const engine::CellId &, engine::CellState) override {}
    void eraseScreen() override { screenLines_ = 0; }
    int screenLineCount() const override { return screenLines_; }
    std::string screenLineText(int) const override { return {}; }
    void replaceScreenLine(int, const std::string &) override {}
    void appendScreenLine(const std::string &) override { ++screenLines_; }

private:
    int screenLines_ = 0;
};

// The built-in task under run control, traced as the window runs it.
struct Run {
    engine::Task task = engine::builtin::task();
    NullDisplay display;
    engine::SilentObserver observer;
    engine::trace::Tracer tracer{task.program, display};
    engine::RunControl control{tracer, display, observer};

    // As Start does, then Next for every step to the end.
    int performFullRun() {
        control.start();
        int steps = 1;
        for (; control.mode() != engine::RunMode::Idle; ++steps) control.next();
        return steps;
    }
};

constexpr int StepsPerRun = 94;

void BM_FullRun(benchmark::State &state) {
    Run run;
    for (auto _ : state) {
        if (run.performFullRun() != StepsPerRun) {
            state.SkipWithError("a run did not take 94 steps");
            break;
        }
        benchmark::DoNotOptimize(run.tracer.element("a", 0));
    }
    state.counters["per_step"] =
        benchmark::Counter(double(StepsPerRun), benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullRun)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
