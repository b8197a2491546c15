#pragma once

#include <functional>
#include <string>

#include "display.h"
#include "machine_state.h"

namespace engine {

inline const std::string EndMessage = "Программа закончена...";

// Ends a run, from the Stop button or from the last step: the machine goes back to the start,
// the listing and every cell to rest, and the screen keeps the run's output under which the
// end message is added. The model values stay; the cells hide them behind "?!".
void PerformStopAction(MachineState &state, Display &display,
                       const std::function<void()> &disableTimer,
                       const std::function<void()> &showIdleButtons);

}  // namespace engine
