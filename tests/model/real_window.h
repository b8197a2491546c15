#pragma once

#include <QStringList>
#include <array>
#include <map>
#include <memory>

#include "model/event.h"
#include "model/window_view.h"

class ListingLine;
class MainWindow;
class MemoBox;
class MemoryCell;
class QPushButton;
class QTabWidget;
class IntervalTimer;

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

    std::unique_ptr<MainWindow> form_;
    std::array<QPushButton *, 5> buttons_{};
    IntervalTimer *timer_ = nullptr;
    QTabWidget *pages_ = nullptr;
    std::array<ListingLine *, ListingLines> lines_{};
    std::map<QString, MemoryCell *> cells_;
    MemoBox *screen_ = nullptr;
};
