#pragma once

#include <QMargins>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "run/run_control.h"
#include "run/run_recording.h"
#include "tasks/task_file.h"

class DemonstrationPage;
class Settings;
class CallTreePage;
class IntervalTimer;
class NoticeBar;
class OwnProgramPage;
class PageControl;
class PredictionPage;
class ProgramTextPage;
class StepAnnouncer;
struct TaskRun;
class TaskListPage;
class ValueTablePage;
class WindowNotice;
class WindowZoom;

// The one window: the demonstration on the first tab, the program text on the second, the
// tasks to choose from on the third, the learner's own program on the fourth and the table of
// values of the run on the fifth, predictions to check on the sixth. It owns
// the task's program and its run control, forwards the learner's presses and keys and the
// timer's ticks to run control, and shows on its buttons and timer what run control tells it.
// It opens with the built-in task; a task from a file replaces it. The tabs are made once, and
// each takes the task shown.
class MainWindow : public QWidget, private engine::RunObserver {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;
    MainWindow(MainWindow &&) = delete;
    MainWindow &operator=(MainWindow &&) = delete;

    // Opens the task in a file and shows it; where the file cannot be read or holds no task of
    // the exam's Pascal, says why in `error` (in Russian, with the line) and keeps the task
    // that is shown. A file not in UTF-8 is read in the Russian encoding its letters suggest,
    // and a notice over the window names it; one in UTF-8 but for a few stray bytes stays
    // UTF-8, and a notice names where the first stray byte stands. Only a regular file is read,
    // and no more of it than a task may hold and a byte.
    bool openTaskFile(const QString &path, QString *error);
    // Shows the built-in task again, in place of a task from a file.
    void showBuiltInTask();
    // Takes the pace, the spoken steps and the recent files from the settings, and the task
    // shown last where `showLastTask`; from now on what the learner chooses is kept there.
    void keepSettingsIn(Settings &settings, bool showLastTask);
    // Closes the window and ends the program without asking about unsaved text, as the end of
    // the session needs: the text is kept in the settings, not lost.
    void closeKeepingText();

    const engine::RunControl &runControl() const;
    // The record of the task's whole run, made as the task opens, from which every step is
    // shown.
    const engine::RunRecording &recording() const;

    // What the buttons, the keys and the timer do; each step is announced to screen readers.
    void onStartClicked();
    void onNextClicked();
    void onStopClicked();
    void onAutoClicked();
    void onPauseClicked();
    void onStepTimerTimeout();
    void onBackPressed();
    void goToStep(int step);
    void goToFirstStep() { goToStep(1); }
    void goToLastStep();
    void onPaceChosen(int milliseconds);
    // Turns the announcing of steps on or off, and says which.
    void toggleAnnouncing();
    // The projector look, for a class that reads the window on a wall: dark captions, larger
    // small texts.
    void showProjectorLook(bool on);
    void toggleProjectorLook() { showProjectorLook(!projectorLook_); }
    // Opens the help on the colours, the keys and task files, or brings it forward.
    void showHelp();
    // The whole window larger or smaller, a step at a time from 75 % to 250 %, or as laid out
    // (100 %); the window takes the zoomed size, and keeps its place where the screen's free
    // area lets it. On a screen too small for the step chosen, the largest step that fits is
    // shown. A step the keys cannot take is refused, and the window and the screen reader say
    // why. In full screen the screen decides, and these wait.
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void chooseZoom(int percent);
    int zoomPercent() const { return zoomPercent_; }
    // The factor the controls are zoomed by now, in a window or on the full screen.
    double zoomFactor() const;
    // Full screen, the layout zoomed to fit the screen and centred on it; again, the window.
    void toggleFullScreen();

protected:
    // Keypad keys are the screen reader's: its review of the window, never the program's keys.
    bool event(QEvent *event) override;
    // Typed text not saved is not lost with the window: the learner is asked first.
    void closeEvent(QCloseEvent *event) override;
    // Full screen, the layout follows the screen's size.
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Where the learner puts the window, it comes back to after a zoom moved it.
    void moveEvent(QMoveEvent *event) override;
    // A task file dropped on the window is opened.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void zoomHelp();
    // The demonstration and the program text, the tabs that show the task.
    void addTaskPages();
    void showCallTree();
    void addNoticeBar();
    void openChosenTask(const QString &path);
    void rememberTaskFile(const QString &path);
    void rememberOwnProgram();
    void keepOwnProgram();
    void restoreOwnProgram(const QString &text, engine::program::Language language);
    void tellEncodingAssumed(const QString &fileName, const QString &encoding);
    void tellStrayBytes(const QString &fileName, const QString &where);
    void showOwnProgram(const QString &text, engine::program::Language language);
    void takeInputOf(engine::Task &task);
    void recordWithInput();
    void markInputRead();
    void showTasksIn(engine::program::Language language);
    // The title names the task shown, or, on the own program's tab, the program's file.
    void setTaskTitle(const QString &title);
    void showOwnProgramFile();
    // Shows a task, built in, read from a file or typed, in place of the one shown: its
    // statement, listing, memory and answer options, and its program, run by the tracer.
    void showTask(std::unique_ptr<engine::Task> task);
    // The task shown on every tab that shows it.
    void showTaskOnPages(const QString &statement, const QStringList &lines);
    void showStepCounter();
    // Gives run control a command and tells screen readers what it did.
    void perform(const std::function<void(engine::RunControl &)> &command);
    void connectPage();
    void centreOnScreen();
    void showTaskAsLaidOut(std::unique_ptr<engine::Task> task);
    void showProjectorLookAsLaidOut(bool on);
    void showZoom();
    // The step chosen, or the largest step at which the window, framed, fits the screen's
    // free area.
    int fittingPercent(int percent) const;
    // The title bar and edges the window manager puts around the window.
    QMargins frameMargins() const;
    void keepOnScreen();
    void refuseZoom(const QString &reason);
    void fitToScreen();

    void buttonsChanged(const engine::ButtonStates &buttons) override;
    void timerArmedChanged(bool armed) override;

    PageControl *pages_ = nullptr;
    CallTreePage *callTreePage_ = nullptr;
    NoticeBar *noticeBar_ = nullptr;
    DemonstrationPage *demonstrationPage_ = nullptr;
    ProgramTextPage *programTextPage_ = nullptr;
    TaskListPage *taskListPage_ = nullptr;
    OwnProgramPage *ownProgramPage_ = nullptr;
    ValueTablePage *valueTablePage_ = nullptr;
    PredictionPage *predictionPage_ = nullptr;
    IntervalTimer *stepTimer_ = nullptr;
    StepAnnouncer *stepAnnouncer_ = nullptr;
    std::unique_ptr<engine::Task> task_;  // the task shown
    QString taskFile_;                    // the file it came from; empty for any other
    std::unique_ptr<TaskRun> run_;        // its run, played on the demonstration page
    int paceMilliseconds_ = 1000;
    bool projectorLook_ = false;
    WindowZoom *zoom_ = nullptr;
    int zoomPercent_ = 100;  // the step chosen for the window
    bool shownFullScreen_ = false;
    QPoint wantedPlace_;  // of the frame: where the learner put the window, or where it opened
    QPoint placedAt_;     // where the program moved it last
    QMargins knownFrame_;
    bool closingAtOnce_ = false;    // the session ends: no question about unsaved text
    Settings *settings_ = nullptr;  // none: nothing is remembered
    QString taskTitle_;
};
