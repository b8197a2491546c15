#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "display.h"
#include "step_machine.h"

class BevelPanel;
class MemoBox;
class PageControl;
class QLabel;
class QPushButton;
class IntervalTimer;

// The one window: the listing, the memory view, the screen and the button bar on the first
// tab, the program text on the second. It is the display the step machine paints on, and it
// holds run control: the five buttons and the timer.
class TForm1 : public QWidget, public engine::Display {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    engine::MachineState &state() { return machine_.state(); }

    // Run control.
    void bbStartClick();
    void bbNextClick();
    void bbStopClick();
    void bbAutoClick();
    void bbPauseAutoClick();
    void Timer1Timer();
    // Goes back one step in a run driven by hand, by replaying it from its start.
    void stepBack();

    // Display primitives.
    int listingLineCount() const override;
    void setListingLineBackground(int index, engine::Colour colour) override;
    void setListingLineFontColour(int index, engine::Colour colour) override;
    void setCellCaption(engine::Cell cell, const std::string &text) override;
    void setCellBackground(engine::Cell cell, engine::Colour colour) override;
    void eraseScreen() override;
    int screenLineCount() const override;
    std::string screenLineText(int index) const override;
    void replaceScreenLine(int index, const std::string &text) override;
    void appendScreenLine(const std::string &text) override;

private:
    // Window layout.
    void createControls();
    QWidget *createDemonstrationPage();
    void createButtonBar(QWidget *page);
    void createListingColumn(QWidget *page);
    void createMemoryView(QWidget *page);
    QWidget *createProgramTextPage();
    void centreOnScreen();

    // Listing construction and the idle state, once, before the window is first shown.
    void FormCreate();

    void createShortcuts();
    void ExecuteStep();
    void rewindRun();
    void showCellsUnwritten();
    void EnableTimer1();
    void DisableTimer1();
    void setButtons(bool start, bool next, bool stop, bool automatic, bool pause);
    BevelPanel *cellPanel(engine::Cell cell) const;

    engine::StepMachine machine_;
    int stepsInRun_ = 0;  // calls of ExecuteStep since the run began, step 0 included

    PageControl *PageControl1 = nullptr;
    BevelPanel *NPanel = nullptr;
    BevelPanel *CodePanel = nullptr;
    BevelPanel *z_i = nullptr;
    BevelPanel *z_k = nullptr;
    MemoBox *mOut = nullptr;
    MemoBox *Memo1 = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbNext = nullptr;
    QPushButton *bbStop = nullptr;
    QPushButton *bbAuto = nullptr;
    QPushButton *bbPauseAuto = nullptr;
    IntervalTimer *Timer1 = nullptr;

    std::array<BevelPanel *, engine::ArrayCellCount> ZA{};
    std::vector<QLabel *> ACodeString;
};
