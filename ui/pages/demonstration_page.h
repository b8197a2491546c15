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
// bar. It is the display a program paints its steps on.
class DemonstrationPage : public QWidget, public engine::Display {
    Q_OBJECT

public:
    // `captions` are the longest the run will show in each variable's or array's cells: the
    // cells are made wide enough for them, or their font small enough.
    DemonstrationPage(const QString &statement, const QStringList &programLines,
                      const engine::MemoryLayout &memory, engine::CellPlacement placement,
                      const engine::CaptionsByName &captions, QWidget *parent = nullptr);

    // Marks the task's hint, the lines that decide the answer, as the block before a run.
    void showHint(const engine::IndexSet &lines);

    // What the learner can do now: the buttons that are on. The focus goes with the run where
    // the focused button goes off.
    void showButtons(const engine::ButtonStates &buttons);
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
    // Display primitives.
    int listingLineCount() const override;
    void setLineCurrent(int index, bool current) override;
    void setLineInBlock(int index, bool inBlock) override;
    void setCellCaption(const engine::CellId &cell, const std::string &text) override;
    void setCellState(const engine::CellId &cell, engine::CellState state) override;
    void eraseScreen() override;
    int screenLineCount() const override;
    std::string screenLineText(int index) const override;
    void replaceScreenLine(int index, const std::string &text) override;
    void appendScreenLine(const std::string &text) override;
    void truncateScreen(int count) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createTaskStrip(const QString &statement);
    void createButtonBar();
    void createStepControls(BevelPanel *bar);
    void createListing(const QStringList &programLines);
    void createMemoryView(engine::CellPlacement placement, const engine::CaptionsByName &captions);
    void createScreen(BevelPanel *memoryPanel);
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
    QScrollArea *listingScroll_ = nullptr;  // only where the program is longer than the column
    int rowHeight_ = 0;
    std::vector<ListingLine *> lines_;
    MemoryView *memoryView_ = nullptr;
    // The colour the style fills a tab's pane with, for the palette it was read in.
    QColor paneColour_;
    qint64 paneColourPalette_ = -1;
};
