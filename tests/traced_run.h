#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "recording_display.h"
#include "recording_observer.h"
#include "run/run_control.h"
#include "trace/tracer.h"
#include "work_folder.h"

// A parsed program traced under run control on a recording display, as the window runs a task.
struct TracedRun {
    TracedRun(const engine::program::Program &program, int lines)
        : program(program), display(program.memory, lines), tracer(program, display) {}

    const engine::program::Program &program;
    RecordingDisplay display;
    engine::trace::Tracer tracer;
    RecordingObserver observer;
    engine::RunControl run{tracer, display, observer};

    // Start, then Next until the run is over; the steps it took, its first and last included.
    int runToEnd() {
        run.start();
        int steps = 1;
        for (; run.mode() != engine::RunMode::Idle && steps < 20000; ++steps) run.next();
        return steps;
    }

    // The values the run left, by "i" and "A[3]", a truth value as 1 or 0; a cell never
    // assigned has none.
    std::map<std::string, long long> values() const {
        std::map<std::string, long long> values;
        for (const std::string &name : program.variableKeys)
            if (const auto value = tracer.variable(name))
                values[name] = *value;
        for (std::size_t a = 0; a < program.arrayKeys.size(); ++a) {
            const engine::ArrayShape &shape = program.memory.arrays[a];
            for (int index = shape.low; index <= shape.high; ++index)
                if (const auto value = tracer.element(program.arrayKeys[a], index))
                    values[program.arrayKeys[a] + "[" + std::to_string(index) + "]"] = *value;
        }
        return values;
    }

    // Each array's values in order, whatever its bounds; a value never given is -999999.
    std::vector<std::vector<long long>> arrays() const {
        std::vector<std::vector<long long>> arrays;
        for (std::size_t a = 0; a < program.arrayKeys.size(); ++a) {
            const engine::ArrayShape &shape = program.memory.arrays[a];
            arrays.emplace_back();
            for (int index = shape.low; index <= shape.high; ++index)
                arrays.back().push_back(
                    tracer.element(program.arrayKeys[a], index).value_or(-999999));
        }
        return arrays;
    }
};

// What a program's run to its end showed, as a reference is compared with: the screen without
// the end message or the failure's, the fault if it failed, and the values left.
struct TracedOutcome {
    std::vector<std::string> screen;
    std::optional<engine::Fault> failure;
    std::map<std::string, long long> values;
};

inline TracedOutcome traceToEnd(const engine::program::Program &program) {
    TracedRun run(program, 200);
    run.runToEnd();
    TracedOutcome outcome{run.display.screen, run.tracer.failure(), run.values()};
    if (!outcome.screen.empty())
        outcome.screen.pop_back();
    return outcome;
}
