#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "display/keeping_display.h"
#include "run/run_control.h"

// Tells a screen reader what each command of a run did, wherever the focus is: the line a step
// performed and what it did to the memory, what it printed, and how the run ends, pauses or
// goes back. Screen readers ignore changes to objects away from the focus, and the focused
// button must not change its name, but they speak a notification as it appears; so the
// announcer is a notification that appears anew with each message. It has no size and draws
// nothing.
class StepAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit StepAnnouncer(QWidget *parent);

    bool isOn() const { return on_; }
    void setOn(bool on);
    // The program's lines, which name the line a step performed.
    void setListing(const QStringList &lines);
    // Remembers what the display and the run show before a command, to tell its change after.
    void noteBefore(const engine::KeepingDisplay &shown, const engine::RunControl &run);
    // Announces what the command changed, if it changed anything and announcing is on.
    void announceChange(engine::KeepingDisplay &shown, const engine::RunControl &run);
    // Says the words now, whether announcing is on or not.
    void say(const QString &words);

private:
    QString describeChange(engine::KeepingDisplay &shown, const engine::RunControl &run,
                           const QStringList &screenAfter) const;
    QString lineWords(int number) const;
    QString callWords(const std::vector<engine::FrameShown> &frames) const;

    QStringList listing_;

    bool on_ = true;
    QStringList screenBefore_;
    std::vector<engine::FrameShown> framesBefore_;
    int stepsBefore_ = 0;
    engine::RunMode modeBefore_ = engine::RunMode::Idle;
};
