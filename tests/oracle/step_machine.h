#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "display/display.h"
#include "run/stepper.h"

namespace oracle {

using namespace engine;

// The steps of the built-in program. Each stands for one listing line: a statement, or a loop
// header on entry to its loop or after a pass of its body. The numbers leave room between
// neighbours, as the order of the program gives them.
enum class Step : std::int32_t {
    FillLoopEntry = 0,       // line 6:  for i := 0 to 10 do
    FillElement = 10,        // line 7:  A[i] := i;
    FillLoopNext = 20,       // line 6
    PrintLoopEntry = 30,     // line 8:  for i := 0 to 10 do
    PrintElement = 40,       // line 9:  write(A[i]:3);
    PrintLoopNext = 50,      // line 8
    EndFirstRow = 60,        // line 10: writeln;
    SaveLast = 65,           // line 11: k := A[10];
    ShiftLoopEntry = 70,     // line 12: for i := 0 to 9 do
    ShiftElement = 80,       // line 13: A[i] := A[i+1];
    ShiftLoopNext = 90,      // line 12
    StoreFirst = 95,         // line 14: A[0] := k;
    ReprintLoopEntry = 100,  // line 15: for i := 0 to 10 do
    ReprintElement = 110,    // line 16: write(A[i]:3);
    ReprintLoopNext = 120,   // line 15
    ProgramEnd = 170,        // past the last line: the run ends
};

// The variables of the built-in program.
struct MachineState {
    std::int32_t i = 0;
    std::int32_t k = 0;
    std::array<std::int32_t, 11> A{};
};

// Performs the built-in program one step at a time, by its step table.
class StepMachine : public Stepper {
public:
    explicit StepMachine(Display &display) : display_(display) {}

    void Rewind() override { nextStep_ = Step::FillLoopEntry; }
    StepOutcome ExecuteStep() override;

    const MachineState &state() const { return state_; }
    Step nextStep() const { return nextStep_; }
    // Sets the step the next ExecuteStep performs (NextStep): for tests and benchmarks that
    // start mid-run.
    void setNextStep(Step step) { nextStep_ = step; }
    void setState(const MachineState &state) { state_ = state; }

private:
    std::optional<Step> performStep(Step step);
    void showI(std::int32_t value);
    void showK(std::int32_t value);

    Display &display_;
    MachineState state_;
    Step nextStep_ = Step::FillLoopEntry;
};

std::string decimal(int value);
std::string formatted3(int value);  // "%3d": right-aligned in three characters

}  // namespace oracle
