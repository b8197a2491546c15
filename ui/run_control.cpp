// Run control: the five buttons and the timer turn clicks and ticks into steps.
#include <QPushButton>
#include <QTimer>

#include "stop_action.h"
#include "tform1.h"

void TForm1::bbStartClick() {
    setButtons(false, true, true, false, true);
    HighlightLine(0);
    state().Auto = false;
    state().NextStep = 0;
    ExecuteStep();
}

void TForm1::bbNextClick() {
    ExecuteStep();
}

void TForm1::bbAutoClick() {
    setButtons(false, false, true, false, true);
    state().Auto = true;
    state().NextStep = 0;
    ExecuteStep();  // step 0 arms the timer itself
    EnableTimer1();
}

void TForm1::bbPauseAutoClick() {
    if (state().Auto) {
        state().Auto = false;
        DisableTimer1();
        bbNext->setEnabled(true);
    } else {
        bbNext->setEnabled(false);
        state().Auto = true;
        EnableTimer1();  // the next step comes one full interval from now
    }
}

void TForm1::Timer1Timer() {
    // Disarmed first: the step re-arms it, so each step starts a full interval after the last.
    DisableTimer1();
    ExecuteStep();
}

void TForm1::bbStopClick() {
    engine::PerformStopAction(
        state(), *this, [this] { DisableTimer1(); },
        [this] { setButtons(true, false, false, true, false); });
}

void TForm1::EnableTimer1() {
    if (!Timer1->isActive())
        Timer1->start();  // an armed timer keeps its interval running
}

void TForm1::DisableTimer1() {
    Timer1->stop();
}

void TForm1::setButtons(bool start, bool next, bool stop, bool automatic, bool pause) {
    bbStart->setEnabled(start);
    bbNext->setEnabled(next);
    bbStop->setEnabled(stop);
    bbAuto->setEnabled(automatic);
    bbPauseAuto->setEnabled(pause);
}
