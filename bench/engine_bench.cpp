// The step machine on its own: a full run and each single step, against a display that does
// nothing, so the figures are the engine's cost alone.
#include <benchmark/benchmark.h>

#include <string>

#include "program_text.h"
#include "step_machine.h"
#include "stop_action.h"

namespace {

// Keeps only what the display operations read back: the listing's length and the screen's line
// count, so that Write continues a line and AddLine starts one as on the window.
class NullDisplay : public engine::Display {
public:
    int listingLineCount() const override { return int(engine::ProgramLines.size()); }
    void setListingLineBackground(int, engine::Colour) override {}
    void setListingLineFontColour(int, engine::Colour) override {}
    void setCellCaption(engine::Cell, const std::string &) override {}
    void setCellBackground(engine::Cell, engine::Colour) override {}
    void eraseScreen() override { screenLines_ = 0; }
    int screenLineCount() const override { return screenLines_; }
    std::string screenLineText(int) const override { return {}; }
    void replaceScreenLine(int, const std::string &) override {}
    void appendScreenLine(const std::string &) override { ++screenLines_; }

private:
    int screenLines_ = 0;
};

// The step machine with run control's part played as the window plays it: there is no timer
// to arm, and the stop action ends the run.
struct Run {
    NullDisplay display;
    bool stopped = false;
    engine::StepMachine machine{display, [] {},
                                [this] {
                                    engine::PerformStopAction(
                                        machine.state(), display, [] {}, [] {});
                                    stopped = true;
                                }};

    // As Start does: the listing to rest, a manual run from step 0, then every step to the end.
    int performFullRun() {
        stopped = false;
        display.HighlightLine(0);
        machine.state().Auto = false;
        machine.state().NextStep = 0;
        int steps = 0;
        while (!stopped) {
            machine.ExecuteStep();
            ++steps;
        }
        return steps;
    }
};

constexpr int StepsPerRun = 94;

void BM_FullRun(benchmark::State &state) {
    Run run;
    for (auto _ : state) {
        const int steps = run.performFullRun();
        if (steps != StepsPerRun) {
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
    for (int j = 0; j < 11; ++j) middle.A[j] = j;
    middle.x_i = 4;
    middle.x_k = 10;
    middle.NextStep = int(state.range(0));
    for (auto _ : state) {
        run.machine.state() = middle;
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
