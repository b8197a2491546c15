#pragma once

#include <QMap>
#include <QString>

#include "event.h"
#include "model_display.h"
#include "window_view.h"

// Run control and the step machine, written from their description rather than from the
// window's code: what the window should show after each click, tick and change of tab.
class WindowModel {
public:
    WindowModel() = default;
    WindowModel(const WindowModel &) = delete;  // its display refers to its own view
    WindowModel &operator=(const WindowModel &) = delete;

    // Whether the event could happen: a tick needs an armed timer, a click the first tab.
    bool apply(Event event);

    const WindowView &view() const { return view_; }
    // How often each notable situation came up, to tell whether the events reached them all.
    const QMap<QString, int> &coverage() const { return coverage_; }

private:
    void click(int button);
    void clickStart();
    void clickAuto();
    void clickPause();
    void tick();

    void executeStep();
    int performStep(int step);
    void stopAction();
    void showI(int value);
    void showK(int value);
    void setButtons(bool start, bool next, bool stop, bool automatic, bool pause);
    void note(const QString &situation) { ++coverage_[situation]; }

    WindowView view_;
    ModelDisplay display_{view_};
    QMap<QString, int> coverage_;
    bool byTick_ = false;
};
