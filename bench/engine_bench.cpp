// The step machine on its own: a full run and each single step, against a display that does
// nothing, so the figures are the engine's cost alone.
#include <benchmark/benchmark.h>

#include <string>

#include "built_in_task.h"
#include "run_control.h"
#include "step_machine.h"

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

// The built-in program under run control, as the window wires it.
struct Run {
    NullDisplay display;
    engine::SilentObserver observer;
    engine::StepMachine machine{display};
    engine::RunControl control{machine, display, observer};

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
        benchmark::DoNotOptimize(run.machine.state());
    }
    state.counters["per_step"] =
        benchmark::Counter(double(StepsPerRun), benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullRun)->Unit(benchmark::kNanosecond);

// One step, from a state in the middle of the run (i = 4, A as the first loop leaves it), set
// afresh before each step so that every iteration performs the same work.
void BM_Step(benchmark::State &state) {
    Run run;
    engine::MachineState middle;
    for (int j = 0; j < 11; ++j) middle.A[std::size_t(j)] = j;
    middle.i = 4;
    middle.k = 10;
    const auto step = engine::Step(state.range(0));
    for (auto _ : state) {
        run.machine.setState(middle);
        run.machine.setNextStep(step);
        run.machine.ExecuteStep();
        benchmark::DoNotOptimize(run.machine.state());
    }
}
BENCHMARK(BM_Step)
    ->ArgName("step")
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Arg(40)
    ->Arg(50)
    ->Arg(60)
    ->Arg(65)
    ->Arg(70)
    ->Arg(80)
    ->Arg(90)
    ->Arg(95)
    ->Arg(100)
    ->Arg(110)
    ->Arg(120)
    ->Arg(170)
    ->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
