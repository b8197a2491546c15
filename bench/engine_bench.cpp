// The engine on its own: recording runs and showing their steps, with no window, so the
// figures are the engine's cost alone. The record's size a step is reported over the bundled
// tasks, and a run of a million steps is recorded, then shown step by step and at random steps;
// so is a doubly recursive function's run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_recording.h"
#include "tasks/built_in_task.h"
#include "tasks/task_file.h"

namespace {

constexpr int StepsPerBuiltInRun = 94;

// A loop of a million steps: the entry, then a pass and a test for each value of i.
const char *const MillionSteps =
    "var i, s: longint;\nbegin\n  s := 0;\n  for i := 1 to 499999 do\n"
    "    s := (s + i) mod 1000\nend.";

void BM_RecordBuiltInRun(benchmark::State &state) {
    const engine::Task task = engine::builtin::task();
    for (auto _ : state) {
        const engine::RunRecording record(task.program);
        if (record.length() != StepsPerBuiltInRun) {
            state.SkipWithError("the run did not take 94 steps");
            break;
        }
        benchmark::DoNotOptimize(record.finalValues());
    }
    state.counters["per_step"] = benchmark::Counter(
        double(StepsPerBuiltInRun),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordBuiltInRun)->Unit(benchmark::kMicrosecond);

// The record's bytes a step, over every bundled task in every language, as a counter.
void BM_BytesAStepOfTheBundledTasks(benchmark::State &state) {
    std::vector<engine::Task> tasks;
    for (const auto &entry : std::filesystem::directory_iterator(TASKS_DIR)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        tasks.push_back(
            engine::readTask(text.str(), engine::languageOfFile(entry.path().filename().string())));
    }
    double bytes = 0;
    double steps = 0;
    for (auto _ : state) {
        bytes = 0;
        steps = 0;
        for (const engine::Task &task : tasks) {
            const engine::RunRecording record(task.program);
            bytes += double(record.bytes());
            steps += record.length();
        }
    }
    state.counters["tasks"] = double(tasks.size());
    state.counters["bytes_a_step"] = bytes / steps;
    state.SetLabel("target: at most 40 bytes a step");
}
BENCHMARK(BM_BytesAStepOfTheBundledTasks)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RecordMillionSteps(benchmark::State &state) {
    const engine::Task task = engine::readTask(MillionSteps);
    double bytes = 0;
    int steps = 0;
    for (auto _ : state) {
        const engine::RunRecording record(task.program);
        bytes = double(record.bytes());
        steps = record.length();
    }
    state.counters["steps"] = steps;
    state.counters["MB"] = bytes / 1e6;
    state.SetLabel("target: within 1.5 s and 150 MB");
}
BENCHMARK(BM_RecordMillionSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// A doubly recursive function of 21 891 calls (F(20) calls F(n - 1) and F(n - 2) down to 1),
// each call five or six steps with a frame made and dropped.
const char *const DoubleRecursion =
    "var k: longint;\nfunction F(n: integer): longint;\nbegin\n  if n <= 1 then\n    F := 1\n"
    "  else\n    F := F(n - 1) + F(n - 2)\nend;\nbegin\n  k := F(20)\nend.";

void BM_RecordDoubleRecursion(benchmark::State &state) {
    const engine::Task task = engine::readTask(DoubleRecursion);
    int steps = 0;
    for (auto _ : state) {
        const engine::RunRecording record(task.program);
        steps = record.length();
        if (record.failed()) {
            state.SkipWithError(record.endMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(record.view(steps / 2));
    }
    state.counters["steps"] = steps;
    state.SetLabel("target: within 0.5 s");
}
BENCHMARK(BM_RecordDoubleRecursion)->Unit(benchmark::kMillisecond);

// The same recursion in C++: its result given by return, its call's arguments worked out from
// the last, a frame a call as Pascal's.
const char *const CppDoubleRecursion =
    "#include <iostream>\nusing namespace std;\nint k;\nint F(int n) {\n    if (n <= 1)\n"
    "        return 1;\n    return F(n - 1) + F(n - 2);\n}\nint main() {\n    k = F(20);\n}\n";

void BM_RecordCppDoubleRecursion(benchmark::State &state) {
    const engine::Task task = engine::readTask(CppDoubleRecursion, engine::program::Language::Cpp);
    int steps = 0;
    std::size_t calls = 0;
    for (auto _ : state) {
        const engine::RunRecording record(task.program);
        steps = record.length();
        calls = record.calls().size();
        if (record.failed()) {
            state.SkipWithError(record.endMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(record.view(steps / 2));
    }
    state.counters["steps"] = steps;
    state.counters["calls"] = double(calls);
    state.SetLabel("target: within 0.5 s");
}
BENCHMARK(BM_RecordCppDoubleRecursion)->Unit(benchmark::kMillisecond);

// Next, step after step, against a jump to a step anywhere in the run.
void BM_ShowNextStep(benchmark::State &state) {
    static const engine::Task task = engine::readTask(MillionSteps);
    static const engine::RunRecording record(task.program);
    int n = 0;
    for (auto _ : state) {
        n = n % record.performedSteps() + 1;
        benchmark::DoNotOptimize(record.view(n));
    }
}
BENCHMARK(BM_ShowNextStep)->Unit(benchmark::kNanosecond);

void BM_JumpToAnyStep(benchmark::State &state) {
    static const engine::Task task = engine::readTask(MillionSteps);
    static const engine::RunRecording record(task.program);
    std::mt19937 random(1);
    std::uniform_int_distribution<int> anyStep(1, record.performedSteps());
    for (auto _ : state) benchmark::DoNotOptimize(record.view(anyStep(random)));
}
BENCHMARK(BM_JumpToAnyStep)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
