#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

#include "display/display.h"

class QLabel;

// The calls under way, under the program's own cells: a line for each, the call as written and
// its parameters and locals ("F(3):  n = 3   F = ?!"), the innermost last and marked as the
// current line is. A deep recursion folds the calls between its first and its last few into a
// line that counts them, so that the view stays readable however deep it goes.
class FramesView : public QWidget {
    Q_OBJECT

public:
    // The heading in `headingFont`, the calls in `font`.
    FramesView(const QFont &headingFont, const QFont &font, QWidget *parent = nullptr);

    void showFrames(const std::vector<engine::FrameShown> &frames);
    // What each line shown says, the heading first.
    QStringList lines() const;
    // The innermost call's line; none while no call is under way.
    QWidget *currentLine() const { return current_; }

private:
    static constexpr int FirstShown = 2;
    static constexpr int LastShown = 3;

    static QString lineOf(const engine::FrameShown &frame);
    void showLine(QLabel *line, const QString &text, bool current);

    QLabel *heading_ = nullptr;
    std::vector<QLabel *> lines_;  // the first calls, the fold, the last calls
    QLabel *current_ = nullptr;
};
