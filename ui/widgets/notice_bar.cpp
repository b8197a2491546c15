#include "widgets/notice_bar.h"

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
    hideTimer_->setInterval(ShownMilliseconds);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void NoticeBar::showNotice(const QString &text, const QString &details) {
    text_->setText(text);
    setToolTip(details);
    setAccessibleName(text);
    setAccessibleDescription(details);
    show();
    hideTimer_->start();
}

QString NoticeBar::text() const {
    return text_->text();
}
