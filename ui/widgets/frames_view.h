#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

#include "display/display.h"

class QLabel;

// The calls under way, under the program's own cells: a line for each, the call as written and
// its parameters and locals ("F(3):  n = 3   F = ?!", a var parameter with the cell it stands
// for: "x → A[2]"), the innermost last, its call marked as the current line is; each cell is
// marked as the program's cells are, read or written by the step. A deep recursion folds the calls
// between its first and its last few into a line that counts them, so that the view stays readable
// however deep it goes.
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
    QString markedLineOf(const engine::FrameShown &frame, bool current) const;
    void showLine(QLabel *line, const QString &text, const QString &marked, bool current);

    QLabel *heading_ = nullptr;
    std::vector<QLabel *> lines_;  // the first calls, the fold, the last calls
    std::vector<QString> texts_;   // what each line says, unmarked
    QLabel *current_ = nullptr;
};
