#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "display/display.h"
#include "run/run_control.h"
#include "run/run_recording.h"
#include "tasks/task_file.h"

class BevelPanel;
class ListingLine;
class QCheckBox;
class MemoBox;
class MemoryView;
class LabelLayer;
class QLabel;
class QPushButton;
class QComboBox;
class QScrollArea;
class QSlider;

// The first tab: the task's statement, the listing, the memory view, the screen and the button
// bar. It is made once and shows one task after another; a task's run is painted on it through
// the display primitives below (see PageDisplay).
class DemonstrationPage : public QWidget {
    Q_OBJECT

public:
    explicit DemonstrationPage(QWidget *parent = nullptr);

    // Shows a task in place of the one shown: its statement, its listing and its memory, and
    // an empty screen. `captions` are the longest the run will show in each variable's or
    // array's cells: the cells are made wide enough for them, or their font small enough.
    void showTask(const QString &statement, const QStringList &programLines,
                  const engine::MemoryLayout &memory, engine::CellPlacement placement,
                  const engine::CaptionsByName &captions, bool showsCalls = false,
                  const QString &input = QString());
    // The calls under way, under the memory's cells.
    void showFrames(const std::vector<engine::FrameShown> &frames);
    // The first `characters` of the input shown above the cells are read.
    void showInputRead(int characters);

    // Marks the task's hint, the lines that decide the answer, as the block before a run.
    void showHint(const engine::IndexSet &lines);

    // What the learner can do now: the buttons that are on. The focus goes with the run where
    // the focused button goes off.
    void showButtons(const engine::ButtonStates &buttons);
    void showPaused(bool paused);
    // Which step of how many the run shows, on the counter and the slider.
    void showStep(int shown, int length);
    void showPace(int milliseconds);
    void showAnnouncing(bool on);
    // The projector look: the grey captions dark and the small texts larger. Off, the page is
    // as laid out.
    void showProjectorLook(bool on);

Q_SIGNALS:
    void startClicked();
    void nextClicked();
    void stopClicked();
    void autoClicked();
    void pauseClicked();
    void backRequested();
    void firstStepRequested();
    void lastStepRequested();
    void stepChosen(int step);
    void paceChosen(int milliseconds);
    void announcingToggled(bool on);

public:
    // What engine::Display's primitives do on the page.
    int listingLineCount() const;
    void setLineCurrent(int index, bool current);
    void setLineInBlock(int index, bool inBlock);
    void setCellCaption(const engine::CellId &cell, const std::string &text);
    void setCellState(const engine::CellId &cell, engine::CellState state);
    void eraseScreen();
    int screenLineCount() const;
    std::string screenLineText(int index) const;
    void replaceScreenLine(int index, const std::string &text);
    void appendScreenLine(const std::string &text);
    void appendScreenLines(const std::vector<std::string> &lines);
    void truncateScreen(int count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createTaskStrip();
    void createButtonBar();
    void createStepControls(BevelPanel *bar);
    void showListing(const QStringList &programLines);
    void forgetListing();
    QColor lineNumberInk() const;
    void createMemoryView();
    void createScreen(BevelPanel *memoryPanel);
    // The screen shows what was printed last, and says where a line is wider than it.
    void followScreenEnd();
    void showWideLineSign(bool wide);
    void connectControls();
    void createShortcuts();
    void leaveKeypadToScreenReader();
    void chooseNextPace();
    QColor paneColour();
    void handFocusOn(const engine::ButtonStates &buttons);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPushButton *startButton_ = nullptr;
    QPushButton *nextButton_ = nullptr;
    QPushButton *stopButton_ = nullptr;
    QPushButton *autoButton_ = nullptr;
    QPushButton *pauseButton_ = nullptr;
    QLabel *stepCounter_ = nullptr;
    QLabel *statement_ = nullptr;
    std::vector<QLabel *> headings_;
    LabelLayer *lineNumbers_ = nullptr;
    QRect laidOutCounter_;  // where the counter stands in the default look
    QRect laidOutStatement_;
    QSlider *stepSlider_ = nullptr;
    QComboBox *paceBox_ = nullptr;
    QCheckBox *announceBox_ = nullptr;
    MemoBox *screen_ = nullptr;
    QLabel *wideLineSign_ = nullptr;
    BevelPanel *listingPanel_ = nullptr;
    QScrollArea *listingScroll_ = nullptr;  // only where the program is longer than the column
    int rowHeight_ = 0;
    std::vector<ListingLine *> lines_;
    MemoryView *memoryView_ = nullptr;
    bool projectorLook_ = false;
    // The colour the style fills a tab's pane with, for the palette it was read in.
    QColor paneColour_;
    qint64 paneColourPalette_ = -1;
};
