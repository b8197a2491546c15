#pragma once

#include "run/run_control.h"

// What run control told its window: the buttons as they stand, the timer, and how often it
// was armed.
struct RecordingObserver : engine::RunObserver {
    engine::ButtonStates buttons;
    bool timerArmed = false;
    int timerArms = 0;

    void buttonsChanged(const engine::ButtonStates &b) override { buttons = b; }
    void timerArmedChanged(bool armed) override {
        timerArmed = armed;
        if (armed)
            ++timerArms;
    }
};
