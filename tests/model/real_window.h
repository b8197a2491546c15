#pragma once

#include <array>
#include <memory>

#include "event.h"
#include "window_view.h"

class BevelPanel;
class MemoBox;
class QLabel;
class QPushButton;
class QTabWidget;
class IntervalTimer;
class TForm1;

// The program's window, shown, driven the way the learner and its timer drive it.
class RealWindow {
public:
    RealWindow();
    ~RealWindow();

    // Whether the event could happen: a tick needs an armed timer, a click the first tab.
    bool apply(Event event);
    WindowView view() const;

private:
    template <class T>
    T *control(const QString &name) const;
    int highlightedLine() const;
    std::vector<int> blueLines() const;

    std::unique_ptr<TForm1> form_;
    std::array<QPushButton *, 5> buttons_{};
    IntervalTimer *timer_ = nullptr;
    QTabWidget *pages_ = nullptr;
    std::array<QLabel *, ListingLines> lines_{};
    std::array<BevelPanel *, 13> cells_{};
    MemoBox *screen_ = nullptr;
};
