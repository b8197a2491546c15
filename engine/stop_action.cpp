#include "stop_action.h"

namespace engine {

void PerformStopAction(MachineState &state, Display &display,
                       const std::function<void()> &disableTimer,
                       const std::function<void()> &showIdleButtons) {
    disableTimer();
    state.Auto = false;
    state.NextStep = 0;
    display.HighlightLine(0);
    showIdleButtons();
    // ShowValue without a mark keeps the colour, so each variable cell is set idle after it.
    display.ShowValue(Cell::z_i, "?!", false);
    display.MarkIdle(Cell::z_i);
    display.ShowValue(Cell::z_k, "?!", false);
    display.MarkIdle(Cell::z_k);
    display.MarkBlock({});
    display.ClearArrayMarks();
    for (int j = 0; j < ArrayCellCount; ++j) display.setCellCaption(ZA(j), "?!");
    display.AddLine(EndMessage);
}

}  // namespace engine
