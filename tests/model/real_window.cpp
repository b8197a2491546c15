/*
 * Drives a real, shown MainWindow and reads back what it displays. The constructor looks up each
 * control once by object name; the pointers it keeps belong to the window that form_ owns. apply()
 * turns an event into a tab change, a direct call of the timeout handler or a synthetic click, and
 * view() then gathers the resulting state into a WindowView for comparison.
 */
#include "model/real_window.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "widgets/listing_line.h"
#include "widgets/memo_box.h"
#include "widgets/memory_cell.h"
#include "window/interval_timer.h"
#include "window/main_window.h"

template <class T>
T *RealWindow::control(const QString &name) const {
    // A wrong name and a wrong type both give null here and end the program, so callers need no
    // check of their own.
    T *found = form_->findChild<T *>(name);
    if (!found)
        qFatal("the window has no control named %s", qPrintable(name));
    return found;
}

RealWindow::RealWindow() : form_(std::make_unique<MainWindow>()) {
    for (std::size_t b = 0; b < buttons_.size(); ++b)
        buttons_[b] = control<QPushButton>(ButtonNames[b]);
    timer_ = control<IntervalTimer>(QStringLiteral("stepTimer"));
    pages_ = control<QTabWidget>(QStringLiteral("pages"));
    for (int n = 1; n <= ListingLines; ++n)
        lines_[std::size_t(n - 1)] = control<ListingLine>(QStringLiteral("listingLine%1").arg(n));
    for (const QString &name : cellVariables())
        cells_[name] = control<MemoryCell>(QStringLiteral("cell:") + name);
    screen_ = control<MemoBox>(QStringLiteral("screen"));
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qFatal("the window was never shown");
}

// Defined here because deleting form_ needs the complete MainWindow, which the header only
// declares.
RealWindow::~RealWindow() = default;

// Ticks come only from here: the driver never runs the event loop, so the real timer, though
// armed, never fires by itself.
bool RealWindow::apply(Event event) {
    if (const int page = pageOf(event); page >= 0) {
        pages_->setCurrentIndex(page);
        return true;
    }
    if (event == Event::Tick) {
        if (!timer_->isActive())
            return false;
        form_->onStepTimerTimeout();
        return true;
    }
    // A button on a hidden tab still takes a synthetic click, which no learner could give.
    if (pages_->currentIndex() != 0)
        return false;
    QTest::mouseClick(buttons_[std::size_t(buttonOf(event))], Qt::LeftButton);
    return true;
}

WindowView RealWindow::view() const {
    WindowView view;
    for (std::size_t b = 0; b < buttons_.size(); ++b) view.buttons[b] = buttons_[b]->isEnabled();
    view.timerArmed = timer_->isActive();
    view.automatic = form_->runControl().automatic();
    view.stepsTaken = form_->runControl().stepsTaken();
    view.page = pages_->currentIndex();
    view.highlighted = 0;
    // A new view starts with a non-empty block, which would otherwise mix with the lines found
    // below.
    view.block.clear();
    for (int n = 1; n <= ListingLines; ++n) {
        const ListingLine *line = lines_[std::size_t(n - 1)];
        if (line->isCurrent())
            view.highlighted = view.highlighted ? -1 : n;
        if (line->isInBlock())
            view.block.push_back(n);
    }
    for (auto &[name, cell] : view.cells)
        cell = CellView{cells_.at(name)->caption(), cells_.at(name)->state()};
    for (int j = 0; j < screen_->lineCount(); ++j) view.screen << screen_->line(j);
    return view;
}
