/*
 * Predicts the window's state by working out each event on view_ alone, with no widget or real
 * timer involved. apply() passes ticks and clicks to run control, which calls executeStep() where
 * a step is due; that performs the step's actions from the step table and stores the step to do
 * next. Run control and the steps share view_, partly through display_, and note() counts the
 * situations met on the way.
 */
#include "window_model.h"

namespace {

const QString EndMessage = QStringLiteral("Программа закончена...");

}  // namespace

bool WindowModel::apply(Event event) {
    if (const int page = pageOf(event); page >= 0) {
        view_.page = page;
        return true;
    }
    if (event == Event::Tick) {
        if (!view_.timerArmed)
            return false;
        note(view_.page == 0 ? "tick" : "tick on the hidden tab");
        tick();
        return true;
    }
    // The button bar is on the first tab; while the second is shown nobody can click it.
    if (view_.page != 0)
        return false;
    click(buttonOf(event));
    return true;
}

void WindowModel::click(int button) {
    const QString name = ButtonNames[button];
    // A refused click still counts as an event that happened: apply() returns true, but view_
    // stays as it was.
    if (!view_.buttons[button]) {
        note(name + " clicked while disabled");
        return;
    }
    note(name + " clicked");
    switch (button) {
        case 0:
            clickStart();
            break;
        case 1:
            executeStep();
            break;
        case 2:
            stopAction();
            break;
        case 3:
            clickAuto();
            break;
        default:
            note(view_.automatic ? "pause while automatic" : "pause while by hand");
            clickPause();
    }
}

void WindowModel::clickStart() {
    setButtons(false, true, true, false, true);
    display_.highlightLine(0);
    view_.automatic = false;
    view_.nextStep = 0;
    executeStep();
}

void WindowModel::clickAuto() {
    setButtons(false, false, true, false, true);
    view_.automatic = true;
    view_.nextStep = 0;
    executeStep();
    view_.timerArmed = true;
}

void WindowModel::clickPause() {
    // nextStep is left alone both ways, so a paused run goes on where it stopped. Resuming only
    // arms the timer; the next step waits for its tick.
    if (view_.automatic) {
        view_.automatic = false;
        view_.timerArmed = false;
        view_.buttons[1] = true;
    } else {
        view_.buttons[1] = false;
        view_.automatic = true;
        view_.timerArmed = true;
    }
}

void WindowModel::tick() {
    // Disarmed first, because executeStep() arms it again only if the run is still automatic;
    // after step 170 it must stay off.
    view_.timerArmed = false;
    byTick_ = true;
    executeStep();
    byTick_ = false;
}

void WindowModel::executeStep() {
    const int step = view_.nextStep;
    if (step == 170) {
        note(QStringLiteral("step 170"));
        note(byTick_ ? "run ended by a tick" : "run ended by Next");
        stopAction();
        return;
    }
    const int next = performStep(step);
    if (next < 0)
        return;  // not a step of the table: nothing at all happens
    note(QStringLiteral("step %1").arg(step));
    view_.nextStep = next;
    if (view_.automatic)
        view_.timerArmed = true;
}

void WindowModel::stopAction() {
    view_.timerArmed = false;
    view_.automatic = false;
    view_.nextStep = 0;
    display_.highlightLine(0);
    setButtons(true, false, false, true, false);
    display_.showValue(CellI, QStringLiteral("?!"), false);
    display_.markIdle(CellI);
    display_.showValue(CellK, QStringLiteral("?!"), false);
    display_.markIdle(CellK);
    display_.markBlock({});
    display_.clearArrayMarks();
    for (int j = 0; j < ArrayCells; ++j) display_.setCaption(j, QStringLiteral("?!"));
    // The message joins what the run printed, which stays until step 0 of the next run clears the
    // screen.
    display_.addLine(EndMessage);
}

void WindowModel::showI(int value) {
    // performStep() holds a reference to x_i, so its loop test after showI(i + 1) sees the new
    // value: from 10 it sees 11, and step 20 goes on to 30.
    view_.x_i = value;
    display_.showValue(CellI, QString::number(value), true);
}

void WindowModel::showK(int value) {
    view_.x_k = value;
    display_.showValue(CellK, QString::number(value), true);
}

void WindowModel::setButtons(bool start, bool next, bool stop, bool automatic, bool pause) {
    view_.buttons = {start, next, stop, automatic, pause};
}
