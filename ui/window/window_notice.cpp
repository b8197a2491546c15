#include "window/window_notice.h"

#include <QPalette>
#include <QTimer>

namespace {

// Long enough to read twice, short enough not to cover the screen's last line for long.
constexpr int ShownMilliseconds = 5000;

}  // namespace

WindowNotice::WindowNotice(const QString &name, const QRect &laidOut, QWidget *window)
    : QLabel(window), timer_(new QTimer(this)) {
    setObjectName(name);
    setGeometry(laidOut);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The tooltip's colours: a passing word, not a part of the window.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    setPalette(palette);
    timer_->setSingleShot(true);
    timer_->setInterval(ShownMilliseconds);
    connect(timer_, &QTimer::timeout, this, &WindowNotice::dismiss);
    hide();
}

void WindowNotice::tell(const QString &words) {
    setText(words);
    setAccessibleName(words);
    show();
    raise();
    timer_->start();
}

void WindowNotice::dismiss() {
    timer_->stop();
    hide();
}
