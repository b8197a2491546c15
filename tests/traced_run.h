#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recording_display.h"
#include "recording_observer.h"
#include "run/program_memory.h"
#include "run/run_control.h"
#include "run/run_recording.h"
#include "work_folder.h"

// A parsed program's run recorded and played under run control on a recording display, as
// the window runs a task.
struct TracedRun {
    TracedRun(const engine::program::Program &program, int lines, std::string input = {})
        : program(program),
          record(program, 0, std::move(input)),
          display(engine::memoryOf(program), lines) {}

    const engine::program::Program &program;
    engine::RunRecording record;
    RecordingDisplay display;
    engine::RecordedRun player{record, display};
    RecordingObserver observer;
    engine::RunControl run{player, display, observer};

    // Start, then Next until the run is over; the steps it took, its first and last included.
    // A run that goes on for long (a loop that does not end) is taken to its end at once.
    int runToEnd() {
        constexpr int MostByHand = 20000;
        run.start();
        int steps = 1;
        for (; run.mode() != engine::RunMode::Idle && steps < MostByHand; ++steps) run.next();
        if (run.mode() != engine::RunMode::Idle) {
            run.goToStep(record.length());
            steps = record.length();
        }
        return steps;
    }

    // The values the run left, by "i" and "a[3]" (the names lower-cased), a truth value as 1
    // or 0; a cell never assigned has none.
    std::map<std::string, long long> values() const {
        std::map<std::string, long long> values;
        const std::vector<engine::CellId> &cells = record.cells();
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (const auto value = record.finalValue(cells[c]))
                values[key(c)] = *value;
        return values;
    }

    // The value one cell was left with, by its key: "k", "a[0]".
    std::optional<long long> value(const std::string &key) const {
        const auto all = values();
        const auto found = all.find(key);
        return found == all.end() ? std::nullopt : std::optional<long long>(found->second);
    }

    // Each array's values in order, whatever its bounds; a value never given is -999999.
    std::vector<std::vector<long long>> arrays() const {
        std::vector<std::vector<long long>> arrays;
        std::string array;
        for (const engine::CellId &cell : record.cells()) {
            if (!cell.isElement())
                continue;
            if (arrays.empty() || cell.name != array)
                arrays.emplace_back();
            array = cell.name;
            arrays.back().push_back(record.finalValue(cell).value_or(-999999));
        }
        return arrays;
    }

private:
    // A cell by its symbol's key, as the program's uses name it.
    std::string key(std::size_t c) const {
        const engine::CellId &cell = record.cells()[c];
        const auto &symbols = program.symbols;
        const auto symbol = std::find_if(symbols.begin(), symbols.end(), [&](const auto &s) {
            return s.spelling == cell.name && s.isArray == cell.isElement();
        });
        engine::CellId named = cell;
        named.name = symbol->key;
        return named.label();
    }
};

// What a program's run to its end showed, as a reference is compared with: the screen without
// the end message or the failure's, the fault if it failed, and the values left.
struct TracedOutcome {
    std::vector<std::string> screen;
    std::optional<engine::Fault> failure;
    std::map<std::string, long long> values;
};

inline TracedOutcome traceToEnd(const engine::program::Program &program, std::string input = {}) {
    TracedRun run(program, 200, std::move(input));
    run.runToEnd();
    TracedOutcome outcome{run.display.screen, run.record.failure(), run.values()};
    if (!outcome.screen.empty())
        outcome.screen.pop_back();
    return outcome;
}
