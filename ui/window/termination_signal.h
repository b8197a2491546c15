#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT, which the desktop's logout and a closed terminal send, as a Qt
// signal the window can close on; left to themselves they end the program on the spot and the
// typed text with it. The handler only writes a byte to a pipe, which is all a signal handler
// may safely do, and the event loop reads it. A system without these signals sends none.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal &) = delete;
    TerminationSignal &operator=(const TerminationSignal &) = delete;
    TerminationSignal(TerminationSignal &&) = delete;
    TerminationSignal &operator=(TerminationSignal &&) = delete;

Q_SIGNALS:
    void received();

private:
    void readSignal();

    QSocketNotifier *notifier_ = nullptr;
};
