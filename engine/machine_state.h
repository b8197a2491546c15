#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The simulated machine: where the run is and what the traced variables hold.
struct MachineState {
    std::int32_t NextStep = 0;  // the step that the next ExecuteStep performs; 0 starts the program
    bool Auto = false;          // the run advances by itself, one step per timer tick
    std::int32_t x_i = 0;
    std::int32_t x_k = 0;
    std::array<std::int32_t, 11> A{};
};

}  // namespace engine
