#include "window/idle_server_sync.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

IdleServerSync::IdleServerSync(QWidget *repaintedOften)
    : QObject(repaintedOften), watched_(repaintedOften) {
    // A timer of no interval fires once the events already queued, the frame among them, are
    // handled.
    afterFrame_.setSingleShot(true);
    afterFrame_.setInterval(0);
    connect(&afterFrame_, &QTimer::timeout, this, &IdleServerSync::catchUp);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        watched_->installEventFilter(this);
}

bool IdleServerSync::eventFilter(QObject *watched, QEvent *event) {
    // The paint goes out with the rest of its frame; the catching up waits until the frame
    // has been handed over.
    if (watched == watched_ && event->type() == QEvent::Paint && !afterFrame_.isActive())
        afterFrame_.start();
    return false;
}

void IdleServerSync::catchUp() {
    QWidget *window = watched_->window();
    QBackingStore *store = window->backingStore();
    // A translucent window's paint starts by clearing the area, which nothing would paint again.
    if (store == nullptr || !watched_->isVisible() ||
        window->testAttribute(Qt::WA_TranslucentBackground))
        return;
    const QRect area(watched_->mapTo(window, QPoint(0, 0)), watched_->size());
    store->beginPaint(QRegion(area));
    store->endPaint();
}
