#pragma once

#include <QMap>
#include <QString>

#include "model/event.h"
#include "model/window_view.h"
#include "oracle/step_machine.h"
#include "recording_display.h"
#include "recording_observer.h"
#include "run/run_control.h"

// What the window should show after each click, tick and change of tab. The listing, the
// cells and the screen are what the engine paints on a recording display; what run control
// decides (the buttons, the timer, how many steps the run has taken, when it ends) comes from
// an oracle of its own, written from the button table rather than from the engine's code.
class ExpectedWindow {
public:
    ExpectedWindow();
    ExpectedWindow(const ExpectedWindow &) = delete;  // the engine refers to its own parts
    ExpectedWindow &operator=(const ExpectedWindow &) = delete;

    // Whether the event could happen: a tick needs an armed timer, a click the first tab.
    bool apply(Event event);

    WindowView view() const;
    // How often each notable situation came up, to tell whether the events reached them all.
    const QMap<QString, int> &coverage() const { return coverage_; }

private:
    enum class Mode { Idle, ByHand, Automatic, Paused };

    void click(int button);
    void stepOnce(bool byTick);
    void note(const QString &situation) { ++coverage_[situation]; }
    // The engine's own name for the step it performs next; a rewound run starts at 0.
    void noteComingStep() { note(QStringLiteral("step %1").arg(int(machine_.nextStep()))); }

    // The engine, painting on a recording display.
    RecordingDisplay display_;
    oracle::StepMachine machine_{display_};
    RecordingObserver observer_;
    engine::RunControl run_{machine_, display_, observer_};

    // The oracle.
    Mode mode_ = Mode::Idle;
    bool timerArmed_ = false;
    int steps_ = 0;
    int page_ = 0;
    QMap<QString, int> coverage_;
};
