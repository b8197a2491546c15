#pragma once

#include <string>

#include "display/display.h"
#include "run/stepper.h"

namespace engine {

// How a run is going. Paused differs from ByHand only in the way into it: in both, each press
// of Next performs one step.
enum class RunMode { Idle, ByHand, Automatic, Paused };

// Which of the five commands can be given now; the window enables its buttons to match.
struct ButtonStates {
    bool start = true;
    bool next = false;
    bool stop = false;
    bool automatic = true;
    bool pause = false;

    bool operator==(const ButtonStates &o) const {
        return start == o.start && next == o.next && stop == o.stop && automatic == o.automatic &&
               pause == o.pause;
    }
    bool operator!=(const ButtonStates &o) const { return !(*this == o); }
};

// Told by run control whenever what the learner can do, or the timer, changes.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void buttonsChanged(const ButtonStates &buttons) = 0;
    // Armed: one tick is to come a full interval from now. Disarmed: no tick is to come.
    virtual void timerArmedChanged(bool armed) = 0;
};

// An observer for a run nobody watches: one performed silently for its record or its length.
class SilentObserver : public RunObserver {
public:
    void buttonsChanged(const ButtonStates & /*buttons*/) override {}
    void timerArmedChanged(bool /*armed*/) override {}
};

inline const std::string EndMessage = "Программа закончена...";

// Turns the learner's commands and the timer's ticks into steps of a program. A command whose
// button is disabled does nothing, so keys and buttons can forward every press as it comes.
class RunControl {
public:
    RunControl(Stepper &program, Display &display, RunObserver &observer);

    void start();           // a run by hand, from the first step, which it performs at once
    void startAutomatic();  // an automatic run: the first step at once, then one a tick
    void next();
    void togglePause();  // pauses an automatic run; makes any other run automatic
    // Whenever the mode changes, the buttons change with it, and the observer that hears of
    // them finds the new mode.
    void stop();
    void tick();
    // One step back in a run by hand or paused: the program is deterministic, so the state
    // one step back is the state after replaying the run from its start to there. From the
    // step that ended a run (its end or its failure, not Stop), back to the last step before
    // it, in a run by hand.
    void back();
    // Shows step n of the run (from 1) exactly as stepping to it shows it, by the same replay.
    // From rest a run by hand begins; an automatic run is paused. The step that ends the run,
    // or any past it, ends it.
    void goToStep(int step);

    RunMode mode() const { return mode_; }
    bool automatic() const { return mode_ == RunMode::Automatic; }
    const ButtonStates &buttons() const { return buttons_; }
    bool timerArmed() const { return timerArmed_; }
    // Steps performed in this run, its first included.
    int stepsTaken() const { return stepsTaken_; }
    // The step the display shows, from 1: the one performed last, or the one that ended the
    // run, which comes after the last performed; 0 before a run and after Stop.
    int shownStep() const { return shownStep_; }
    bool canGoBack() const;
    // Whether the last run ended because the program failed, not at its end or by Stop.
    bool endedInFailure() const { return endedInFailure_; }

private:
    void beginRun(RunMode mode, const ButtonStates &buttons);
    void rewind();
    bool replayTo(int step);
    int replayFromStart(int steps);
    void performStep();
    void performStopAction();
    void endFailedRun();
    void setButtons(const ButtonStates &buttons);
    void setNextEnabled(bool enabled);
    void armTimer();
    void disarmTimer();

    Stepper &program_;
    Display &display_;
    RunObserver &observer_;
    RunMode mode_ = RunMode::Idle;
    ButtonStates buttons_;
    bool timerArmed_ = false;
    int stepsTaken_ = 0;
    int shownStep_ = 0;
    bool endedInFailure_ = false;
};

}  // namespace engine
