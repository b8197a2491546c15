#include "window/page_control.h"

#include <QEvent>
#include <QStackedWidget>

PageControl::PageControl(const QString &name, QSize pageSize, QWidget *parent)
    : QTabWidget(parent), laidOutPageSize_(pageSize), pageSize_(pageSize) {
    setObjectName(name);
}

bool PageControl::event(QEvent *event) {
    const bool handled = QTabWidget::event(event);
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::StyleChange:
        case QEvent::FontChange:
            placePages();  // the tab widget has just laid its pages out its own way
            break;
        default:
            break;
    }
    return handled;
}

void PageControl::setTabCaption(int index, const QString &text) {
    if (tabText(index) == text)
        return;
    setTabText(index, text);
    placePages();
}

void PageControl::zoomTo(double factor, QPoint /*origin*/) {
    pageSize_ = zoomedRect(QRect(QPoint(0, 0), laidOutPageSize_), factor).size();
    // The tab widget lays its bar and pages out for the bar's new size, and the pages are put
    // back in their place.
    QEvent request(QEvent::LayoutRequest);
    event(&request);
}

void PageControl::placePages() {
    auto *stack = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack)
        return;
    const QRect natural = stack->geometry();
    // Centred on the place the style gave the pages, so the tab frame stays around them.
    const QRect page(natural.x() + (natural.width() - pageSize_.width()) / 2,
                     natural.y() + (natural.height() - pageSize_.height()) / 2, pageSize_.width(),
                     pageSize_.height());
    if (stack->geometry() != page)
        stack->setGeometry(page);
}
