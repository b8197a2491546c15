#include "real_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include "interval_timer.h"

#include "bevel_panel.h"
#include "memo_box.h"
#include "tform1.h"

namespace {

const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);

}  // namespace

template <class T>
T *RealWindow::control(const QString &name) const {
    T *found = form_->findChild<T *>(name);
    if (!found)
        qFatal("the window has no control named %s", qPrintable(name));
    return found;
}

RealWindow::RealWindow() : form_(std::make_unique<TForm1>()) {
    for (std::size_t b = 0; b < buttons_.size(); ++b)
        buttons_[b] = control<QPushButton>(ButtonNames[b]);
    timer_ = control<IntervalTimer>(QStringLiteral("Timer1"));
    pages_ = control<QTabWidget>(QStringLiteral("PageControl1"));
    for (int n = 1; n <= ListingLines; ++n)
        lines_[n - 1] = control<QLabel>(QStringLiteral("CodeLine%1").arg(n));
    for (int c = 0; c < int(cells_.size()); ++c) cells_[c] = control<BevelPanel>(cellName(c));
    screen_ = control<MemoBox>(QStringLiteral("mOut"));
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qFatal("the window was never shown");
}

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
        form_->Timer1Timer();
        return true;
    }
    // A button on a hidden tab still takes a synthetic click, which no learner could give.
    if (pages_->currentIndex() != 0)
        return false;
    QTest::mouseClick(buttons_[buttonOf(event)], Qt::LeftButton);
    return true;
}

WindowView RealWindow::view() const {
    WindowView view;
    for (std::size_t b = 0; b < buttons_.size(); ++b) view.buttons[b] = buttons_[b]->isEnabled();
    view.timerArmed = timer_->isActive();
    const engine::MachineState &state = form_->state();
    view.automatic = state.Auto;
    view.nextStep = state.NextStep;
    view.x_i = state.x_i;
    view.x_k = state.x_k;
    std::copy(state.A.begin(), state.A.end(), view.a.begin());
    view.page = pages_->currentIndex();
    view.highlighted = highlightedLine();
    view.blue = blueLines();
    for (std::size_t c = 0; c < cells_.size(); ++c)
        view.cells[c] = CellView{cells_[c]->caption(), cells_[c]->colour()};
    view.screen.clear();
    for (int j = 0; j < screen_->lineCount(); ++j) view.screen << screen_->line(j);
    return view;
}

int RealWindow::highlightedLine() const {
    int found = 0;
    for (int n = 1; n <= ListingLines; ++n)
        if (lines_[n - 1]->palette().color(QPalette::Window) == Yellow)
            found = found ? -1 : n;
    return found;
}

std::vector<int> RealWindow::blueLines() const {
    std::vector<int> lines;
    for (int n = 1; n <= ListingLines; ++n)
        if (lines_[n - 1]->palette().color(QPalette::WindowText) == Blue)
            lines.push_back(n);
    return lines;
}
