/*
 * Lays out a call count and three zoom buttons above the tree, and keeps the count in step with
 * it. The view is given the calls and is asked how many are made at the step shown, while the page
 * keeps just the total. Zoom clicks go straight to the view, and a call chosen there is passed on
 * as the page's own signal.
 */
#include "pages/call_tree_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/call_tree_view.h"

namespace {

// The hint doubles as the accessible name, since a caption such as "−" tells a screen reader
// little.
QPushButton *addZoomButton(const QString &name, const QString &text, const QString &hint,
                           QWidget *parent, QHBoxLayout *row) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    row->addWidget(button);
    return button;
}

}  // namespace

CallTreePage::CallTreePage(QWidget *parent)
    : QWidget(parent), view_(new CallTreeView(this)), count_(new QLabel(this)) {
    setObjectName(QStringLiteral("callTreePage"));
    count_->setObjectName(QStringLiteral("callCount"));
    QFont larger = font();
    larger.setPixelSize(17);
    count_->setFont(larger);
    auto *row = new QHBoxLayout;
    // The stretch of 1 gives the label the row's spare width, which keeps the buttons at the far
    // end.
    row->addWidget(count_, 1);
    connect(addZoomButton(QStringLiteral("callTreeZoomOut"), QStringLiteral("−"),
                          QStringLiteral("Мельче (Ctrl и колесо мыши)"), this, row),
            &QPushButton::clicked, view_, &CallTreeView::zoomOut);
    connect(addZoomButton(QStringLiteral("callTreeZoomIn"), QStringLiteral("+"),
                          QStringLiteral("Крупнее (Ctrl и колесо мыши)"), this, row),
            &QPushButton::clicked, view_, &CallTreeView::zoomIn);
    connect(addZoomButton(QStringLiteral("callTreeFit"), QStringLiteral("Всё дерево"),
                          QStringLiteral("Показать всё дерево целиком"), this, row),
            &QPushButton::clicked, view_, &CallTreeView::zoomToFit);
    auto *column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(view_, 1);
    connect(view_, &CallTreeView::callChosen, this, &CallTreePage::callChosen);
}

void CallTreePage::setCalls(std::vector<engine::CallRecord> calls) {
    // Counted before the move, after which the vector's size can no longer be relied on.
    total_ = int(calls.size());
    view_->setCalls(std::move(calls));
    showCount();
}

void CallTreePage::showStep(int step) {
    // The view goes first: showCount() reads callsMade() from it, and the other order would show
    // the count for the previous step.
    view_->showStep(step);
    showCount();
}

void CallTreePage::showCount() {
    count_->setText(
        QStringLiteral("Вызовов сделано: %1 из %2").arg(view_->callsMade()).arg(total_));
}
