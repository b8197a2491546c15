#pragma once

#include "recording_display.h"
#include "recording_observer.h"
#include "run_control.h"
#include "tracer.h"

// A parsed program traced under run control on a recording display, as the window runs a task.
struct TracedRun {
    TracedRun(const engine::pascal::Program &program, int lines)
        : display(program.memory, lines), tracer(program, display) {}

    RecordingDisplay display;
    engine::Tracer tracer;
    RecordingObserver observer;
    engine::RunControl run{tracer, display, observer};

    // Start, then Next until the run is over; the steps it took, its first and last included.
    int runToEnd() {
        run.start();
        int steps = 1;
        for (; run.mode() != engine::RunMode::Idle && steps < 20000; ++steps) run.next();
        return steps;
    }
};
