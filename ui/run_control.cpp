// Run control: the five buttons and the timer turn clicks and ticks into steps.
#include <QPushButton>
#include <QShortcut>

#include "interval_timer.h"
#include "stop_action.h"
#include "tform1.h"

void TForm1::bbStartClick() {
    setButtons(false, true, true, false, true);
    HighlightLine(0);
    state().Auto = false;
    rewindRun();
    ExecuteStep();
}

void TForm1::bbNextClick() {
    ExecuteStep();
}

void TForm1::bbAutoClick() {
    setButtons(false, false, true, false, true);
    state().Auto = true;
    rewindRun();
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

void TForm1::ExecuteStep() {
    ++stepsInRun_;
    machine_.ExecuteStep();
}

// The next step is the program's first; the count of steps taken, which stepping back replays,
// starts again with it.
void TForm1::rewindRun() {
    state().NextStep = 0;
    stepsInRun_ = 0;
}

// The program is deterministic, so the state one step back is the state after replaying the
// run from its start to there. The cells first go back to "?!", as they were when it began.
void TForm1::stepBack() {
    if (!bbNext->isEnabled() || state().Auto || stepsInRun_ < 2)
        return;
    const int target = stepsInRun_ - 1;
    setUpdatesEnabled(false);  // the replay is painted once, when it is done
    showCellsUnwritten();
    HighlightLine(0);
    rewindRun();
    while (stepsInRun_ < target) ExecuteStep();
    setUpdatesEnabled(true);
}

void TForm1::showCellsUnwritten() {
    for (auto cell = 0; cell < engine::CellCount; ++cell) {
        ShowValue(engine::Cell(cell), "?!", false);
        MarkIdle(engine::Cell(cell));
    }
}

// Window-wide keys for the buttons. Each acts only while its button is enabled; Space and Enter
// stay with the focused button.
void TForm1::createShortcuts() {
    const struct {
        QPushButton *button;
        QKeySequence key;
        QString hint;
    } keys[] = {
        {bbStart, QKeySequence(Qt::CTRL | Qt::Key_R),
         QStringLiteral("Начать прогон по шагам (Ctrl+R)")},
        {bbNext, QKeySequence(Qt::Key_Right), QStringLiteral("Следующий шаг (→); шаг назад (←)")},
        {bbStop, QKeySequence(Qt::Key_Escape), QStringLiteral("Остановить прогон (Esc)")},
        {bbAuto, QKeySequence(Qt::Key_A),
         QStringLiteral("Автоматический прогон, шаг в секунду (A)")},
        {bbPauseAuto, QKeySequence(Qt::Key_P), QStringLiteral("Пауза и продолжение (P)")},
    };
    for (const auto &k : keys) {
        QPushButton *button = k.button;
        button->setToolTip(k.hint);
        connect(new QShortcut(k.key, this), &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
    for (const QKeySequence &back : {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Backspace)})
        connect(new QShortcut(back, this), &QShortcut::activated, this, &TForm1::stepBack);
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
