#include "run/run_control.h"

namespace engine {

namespace {

// The buttons in each kind of run: {start, next, stop, automatic, pause}.
constexpr ButtonStates IdleButtons{true, false, false, true, false};
constexpr ButtonStates ByHandButtons{false, true, true, false, true};
constexpr ButtonStates AutomaticButtons{false, false, true, false, true};

}  // namespace

RunControl::RunControl(Stepper &program, Display &display, RunObserver &observer)
    : program_(program), display_(display), observer_(observer), buttons_(IdleButtons) {
    program_.Rewind();
}

void RunControl::start() {
    if (!buttons_.start)
        return;
    display_.HighlightLine(0);
    beginRun(RunMode::ByHand, ByHandButtons);
}

void RunControl::startAutomatic() {
    if (!buttons_.automatic)
        return;
    beginRun(RunMode::Automatic, AutomaticButtons);  // the first step arms the timer itself
    armTimer();
}

// A run from the program's first step, which it performs at once.
void RunControl::beginRun(RunMode mode, const ButtonStates &buttons) {
    mode_ = mode;  // before the buttons, whose observer may ask for it
    setButtons(buttons);
    display_.ShowCellsUnset();  // a failed run leaves its values in view
    endedInFailure_ = false;
    rewind();
    performStep();
}

void RunControl::next() {
    if (buttons_.next)
        performStep();
}

void RunControl::togglePause() {
    if (!buttons_.pause)
        return;
    if (mode_ == RunMode::Automatic) {
        mode_ = RunMode::Paused;
        disarmTimer();
        setNextEnabled(true);
    } else {
        mode_ = RunMode::Automatic;
        setNextEnabled(false);
        armTimer();  // the next step comes one full interval from now
    }
}

void RunControl::stop() {
    if (!buttons_.stop)
        return;
    shownStep_ = 0;
    performStopAction();
}

void RunControl::tick() {
    if (!timerArmed_)
        return;  // a tick that was on its way when the timer was disarmed
    // Disarmed first: the step re-arms it, so each step comes a full interval after the last.
    disarmTimer();
    performStep();
}

bool RunControl::canGoBack() const {
    if (mode_ == RunMode::Idle)
        return shownStep_ >= 2;
    return (mode_ == RunMode::ByHand || mode_ == RunMode::Paused) && stepsTaken_ >= 2;
}

// From the step that ended a run, the run by hand begins again at the step before it.
void RunControl::back() {
    if (!canGoBack())
        return;
    if (mode_ == RunMode::Idle)
        goToStep(shownStep_ - 1);
    else
        replayTo(stepsTaken_ - 1);
}

void RunControl::goToStep(int step) {
    if (step < 1)
        return;
    if (mode_ == RunMode::Idle)
        start();
    else if (mode_ == RunMode::Automatic)
        togglePause();
    if (mode_ != RunMode::Idle && !replayTo(step))
        performStep();  // the step past the last one a replay reaches ends the run
}

// The run again from its start, on the same display, without ending it. False where the run
// ends before that step: the replay then stands at the run's last step, ready for what ends it.
bool RunControl::replayTo(int step) {
    if (step == stepsTaken_)
        return true;
    const int reached = replayFromStart(step);
    if (reached < step) {
        // The program has ended or failed in the replay, which the run has not: replayed
        // again to the last step, it stands before its end.
        replayFromStart(reached);
        return false;
    }
    return true;
}

// The display shows the run as it stood after `steps` steps; how many were reached.
int RunControl::replayFromStart(int steps) {
    stepsTaken_ = program_.PerformFromStart(steps, display_);
    shownStep_ = stepsTaken_;
    return stepsTaken_;
}

void RunControl::rewind() {
    program_.Rewind();
    stepsTaken_ = 0;
}

void RunControl::performStep() {
    switch (program_.ExecuteStep()) {
        case StepOutcome::Performed:
            shownStep_ = ++stepsTaken_;
            if (mode_ == RunMode::Automatic)
                armTimer();
            break;
        case StepOutcome::ProgramEnded:
            shownStep_ = stepsTaken_ + 1;
            performStopAction();
            break;
        case StepOutcome::Failed:
            shownStep_ = stepsTaken_ + 1;
            endFailedRun();
            break;
        case StepOutcome::NotAStep:
            break;
    }
}

// Ends a run, from the Stop button or from the end of the program: the listing and every cell
// go to rest, and the screen keeps the run's output, under which the end message is added. The
// variables keep their values; the cells hide them behind "?!".
void RunControl::performStopAction() {
    disarmTimer();
    mode_ = RunMode::Idle;
    rewind();
    display_.HighlightLine(0);
    setButtons(IdleButtons);
    display_.MarkBlock({});
    display_.ShowCellsUnset();
    display_.AddLine(EndMessage);
}

// A run the program could not go on with: the failing line stays highlighted and the cells
// keep what they held, so the learner can see why; the screen says what went wrong.
void RunControl::endFailedRun() {
    const std::string message = program_.failureMessage();
    endedInFailure_ = true;
    disarmTimer();
    mode_ = RunMode::Idle;
    rewind();
    setButtons(IdleButtons);
    display_.AddLine(message);
}

void RunControl::setButtons(const ButtonStates &buttons) {
    if (buttons == buttons_)
        return;
    buttons_ = buttons;
    observer_.buttonsChanged(buttons_);
}

void RunControl::setNextEnabled(bool enabled) {
    ButtonStates changed = buttons_;
    changed.next = enabled;
    setButtons(changed);
}

// Arming an armed timer changes nothing: its interval keeps running.
void RunControl::armTimer() {
    if (timerArmed_)
        return;
    timerArmed_ = true;
    observer_.timerArmedChanged(true);
}

void RunControl::disarmTimer() {
    if (!timerArmed_)
        return;
    timerArmed_ = false;
    observer_.timerArmedChanged(false);
}

}  // namespace engine
