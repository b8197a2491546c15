#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

class QTimer;

// A line over the foot of the window that tells why a command did nothing, and goes by itself
// a few seconds later. A refused command asks nothing of the learner, so it gets no box to
// dismiss; the words go to the screen reader from the window's announcer.
class WindowNotice : public QLabel {
    Q_OBJECT

public:
    // `laidOut` is where it stands in the window as laid out; the zoom places it from there.
    WindowNotice(const QString &name, const QRect &laidOut, QWidget *window);

    void tell(const QString &words);
    void dismiss();

private:
    QTimer *timer_;
};
