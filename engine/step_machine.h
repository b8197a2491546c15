#pragma once

#include <functional>
#include <string>

#include "display.h"
#include "machine_state.h"

namespace engine {

// Performs the traced program one step at a time. Each step stands for one listing line: a
// statement, or the test-and-advance of a loop header. The owner supplies the two things that
// belong to run control: arming its timer, and the stop action that ends a run.
class StepMachine {
public:
    StepMachine(Display &display, std::function<void()> enableTimer,
                std::function<void()> stopAction);

    void ExecuteStep();

    MachineState &state() { return state_; }
    const MachineState &state() const { return state_; }

private:
    void showI(int value);
    void showK(int value);

    MachineState state_;
    Display &display_;
    std::function<void()> enableTimer_;
    std::function<void()> stopAction_;
};

std::string decimal(int value);
std::string formatted3(int value);  // "%3d": right-aligned in three characters

}  // namespace engine
