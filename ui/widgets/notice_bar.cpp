#include "widgets/notice_bar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

NoticeBar::NoticeBar(QWidget *parent)
    : QFrame(parent), text_(new QLabel(this)), hideTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("noticeBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setFocusPolicy(Qt::NoFocus);
    text_->setObjectName(QStringLiteral("noticeText"));
    text_->setForegroundRole(QPalette::ToolTipText);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("noticeClose"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip(QStringLiteral("Закрыть"));
    close->setAccessibleName(QStringLiteral("Закрыть уведомление"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(text_, 1);
    layout->addWidget(close);
    hideTimer_->setSingleShot(true);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void NoticeBar::showNotice(const QString &text, const QString &details, int milliseconds) {
    text_->setText(text);
    setToolTip(details);
    setAccessibleName(text);
    setAccessibleDescription(details);
    show();
    placeAgain();
    hideTimer_->start(milliseconds);
}

void NoticeBar::zoomTo(double /*factor*/, QPoint /*origin*/) {
    placeAgain();
}

// The tab widget places its corner by the notice's size, when it lays itself out; it centres a
// notice higher than its tabs on them, which at the smallest zoom would put its top above the
// window's.
void NoticeBar::placeAgain() {
    if (QWidget *tabs = parentWidget()) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(tabs, &request);
    }
    if (y() < 0)
        move(x(), 0);
}

QString NoticeBar::text() const {
    return text_->text();
}
