#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "display/memory_layout.h"

// The five buttons of the button bar, in their order on it.
inline const std::array<const char *, 5> ButtonNames{"startButton", "nextButton", "stopButton",
                                                     "autoButton", "pauseButton"};

inline constexpr int ListingLines = 17;
// The memory view's cells, by the variable each shows.
QStringList cellVariables();

struct CellView {
    QString caption = QStringLiteral("?!");
    engine::CellState state = engine::CellState::Idle;

    bool operator==(const CellView &other) const {
        return caption == other.caption && state == other.state;
    }
};

// Everything run control and the steps can change, as seen from outside the window.
struct WindowView {
    std::array<bool, 5> buttons{true, false, false, true, false};
    bool timerArmed = false;
    bool automatic = false;
    int stepsTaken = 0;
    int page = 0;
    int highlighted = 0;  // 0 for no line, -1 when several lines are current
    std::vector<int> block{4, 6, 7, 11, 12, 13, 14};
    std::map<QString, CellView> cells;  // by variable: "i", "A[3]"
    QStringList screen;

    WindowView();
};

// One observable of the window as a Qt Test comparison: QCOMPARE(expression, value).
struct Check {
    QString expression;
    QString value;
};

struct Mismatch {
    QString expression;
    QString expected;
    QString actual;
};

bool operator==(const WindowView &a, const WindowView &b);
QList<Check> checksOf(const WindowView &view);
QList<Mismatch> mismatches(const WindowView &expected, const WindowView &actual);
