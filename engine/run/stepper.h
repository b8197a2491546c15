#pragma once

#include <string>

#include "display/display.h"

namespace engine {

// What performing one step came to.
enum class StepOutcome {
    Performed,     // a line of the program was performed and shown
    ProgramEnded,  // the program had already finished: the run is to end now
    NotAStep,      // there was nothing to perform; nothing changed
    Failed,        // the program failed at this step (see failureMessage): the run is over
};

// A program that can be performed one step at a time, from its first step again at any time.
// Run control drives it; it paints what each step does on its display.
class Stepper {
public:
    virtual ~Stepper() = default;

    // The next step is the program's first. The variables keep their values: the run that
    // follows writes each one before it shows it.
    virtual void Rewind() = 0;
    virtual StepOutcome ExecuteStep() = 0;
    // Shows on `display` what stepping to step `steps` from the first shows, in the run going
    // on there, and says how many steps that is (fewer where the program ends or fails
    // first). Here the display goes back to rest and the program performs the steps again; a
    // program that knows its whole run shows the step at once.
    virtual int PerformFromStart(int steps, Display &display) {
        display.ShowCellsUnset();
        display.HighlightLine(0);
        Rewind();
        int performed = 0;
        while (performed < steps && ExecuteStep() == StepOutcome::Performed) ++performed;
        return performed;
    }
    // Why the last step failed, for the screen; empty where no step has failed.
    virtual std::string failureMessage() const { return {}; }
};

}  // namespace engine
