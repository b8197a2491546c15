#pragma once

#include <QWidget>
#include <memory>

#include "run_control.h"
#include "step_machine.h"

class DemonstrationPage;
class IntervalTimer;
class PageControl;
class ProgramTextPage;

// The one window: the demonstration on the first tab, the program text on the second. It owns
// the program and its run control, forwards the learner's presses and keys and the timer's
// ticks to run control, and shows on its buttons and timer what run control tells it.
class MainWindow : public QWidget, private engine::RunObserver {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;
    MainWindow(MainWindow &&) = delete;
    MainWindow &operator=(MainWindow &&) = delete;

    const engine::RunControl &runControl() const { return *runControl_; }
    const engine::StepMachine &stepMachine() const { return *stepMachine_; }
    DemonstrationPage *demonstrationPage() const { return demonstrationPage_; }

    // What the buttons, the keys and the timer do.
    void onStartClicked();
    void onNextClicked();
    void onStopClicked();
    void onAutoClicked();
    void onPauseClicked();
    void onStepTimerTimeout();
    void onBackPressed();

private:
    void createPages();
    void connectButtons();
    void createShortcuts();
    void centreOnScreen();

    void buttonsChanged(const engine::ButtonStates &buttons) override;
    void timerArmedChanged(bool armed) override;
    void showButtons(const engine::ButtonStates &buttons);

    PageControl *pages_ = nullptr;
    DemonstrationPage *demonstrationPage_ = nullptr;
    ProgramTextPage *programTextPage_ = nullptr;
    IntervalTimer *stepTimer_ = nullptr;
    std::unique_ptr<engine::StepMachine> stepMachine_;
    std::unique_ptr<engine::RunControl> runControl_;
};
