#pragma once

#include "display/keeping_display.h"
#include "pages/page_display.h"
#include "program/program.h"
#include "run/run_control.h"
#include "run/run_recording.h"

class DemonstrationPage;

// A task's run on the demonstration page: its record, made once as the task opens, the record
// played on the page and kept as values for whoever tells what the page shows, and run control
// over it. The page outlives the run and takes the next task's; each part refers only to parts
// made before it, and so goes before them.
struct TaskRun {
    // The program reads `input`, its lines ended by line breaks.
    TaskRun(const engine::program::Program &program, int listingLines, DemonstrationPage &page,
            engine::RunObserver &observer, const std::string &input = {});

    engine::RunRecording recording;
    engine::KeepingDisplay shown;  // what the page shows, as values
    PageDisplay onPage;
    engine::MirroredDisplay display;  // the run told to both
    engine::RecordedRun played;
    engine::RunControl control;
};
