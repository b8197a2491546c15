#pragma once

#include <string>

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
    // Why the last step failed, for the screen; empty where no step has failed.
    virtual std::string failureMessage() const { return {}; }
};

}  // namespace engine
