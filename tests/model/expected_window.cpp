#include "model/expected_window.h"

#include "tasks/built_in_task.h"

namespace {

// A whole run of the built-in program is 94 steps; the last one ends it.
constexpr int StepsInRun = 94;

}  // namespace

ExpectedWindow::ExpectedWindow() {
    display_.MarkBlock(engine::builtin::HintBlock);
}

bool ExpectedWindow::apply(Event event) {
    if (const int page = pageOf(event); page >= 0) {
        page_ = page;
        return true;
    }
    if (event == Event::Tick) {
        if (!timerArmed_)
            return false;
        note(page_ == 0 ? "tick" : "tick on the hidden tab");
        timerArmed_ = false;
        noteComingStep();
        run_.tick();
        stepOnce(true);
        return true;
    }
    // The button bar is on the first tab; while the second is shown nobody can click it.
    if (page_ != 0)
        return false;
    click(buttonOf(event));
    return true;
}

// The button table: which buttons each kind of run leaves enabled, and what each press does.
void ExpectedWindow::click(int button) {
    const WindowView shown = view();
    const QString name = ButtonNames[std::size_t(button)];
    if (!shown.buttons[std::size_t(button)]) {
        note(name + " clicked while disabled");
        return;
    }
    note(name + " clicked");
    switch (button) {
        case 0:  // Start
            noteComingStep();
            run_.start();
            mode_ = Mode::ByHand;
            steps_ = 0;
            stepOnce(false);
            break;
        case 1:  // Next
            noteComingStep();
            run_.next();
            stepOnce(false);
            break;
        case 2:  // Stop
            run_.stop();
            mode_ = Mode::Idle;
            timerArmed_ = false;
            steps_ = 0;
            break;
        case 3:  // Auto
            noteComingStep();
            run_.startAutomatic();
            mode_ = Mode::Automatic;
            steps_ = 0;
            stepOnce(false);
            break;
        default:  // Pause
            note(mode_ == Mode::Automatic ? "pause while automatic" : "pause while by hand");
            run_.togglePause();
            mode_ = mode_ == Mode::Automatic ? Mode::Paused : Mode::Automatic;
            timerArmed_ = mode_ == Mode::Automatic;
            break;
    }
}

// One step of the run: the last one ends it; in an automatic run every other one re-arms the
// timer.
void ExpectedWindow::stepOnce(bool byTick) {
    ++steps_;
    if (steps_ == StepsInRun) {
        note(byTick ? "run ended by a tick" : "run ended by Next");
        mode_ = Mode::Idle;
        timerArmed_ = false;
        steps_ = 0;
        return;
    }
    if (mode_ == Mode::Automatic)
        timerArmed_ = true;
}

WindowView ExpectedWindow::view() const {
    WindowView view;
    switch (mode_) {
        case Mode::Idle:
            view.buttons = {true, false, false, true, false};
            break;
        case Mode::ByHand:
        case Mode::Paused:
            view.buttons = {false, true, true, false, true};
            break;
        case Mode::Automatic:
            view.buttons = {false, false, true, false, true};
            break;
    }
    view.timerArmed = timerArmed_;
    view.automatic = mode_ == Mode::Automatic;
    view.stepsTaken = steps_;
    view.page = page_;
    view.highlighted = display_.currentLine();
    view.block = display_.blockLines();
    for (auto &[name, cell] : view.cells) {
        const RecordingDisplay::CellView &painted = display_.cell(name.toStdString());
        cell = CellView{QString::fromStdString(painted.caption), painted.state};
    }
    for (const std::string &line : display_.screen) view.screen << QString::fromStdString(line);
    return view;
}
