#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "colour.h"

// The colours a memory cell can take, as the window is meant to show them.
namespace cellcolour {
inline constexpr engine::Colour Read = 0x0080C2FF;
inline constexpr engine::Colour Written = 0x0000FFFF;
inline constexpr engine::Colour Idle = 0xFF000018;
}  // namespace cellcolour

// The five buttons of the button bar, in their order on it.
inline const std::array<const char *, 5> ButtonNames{"bbStart", "bbNext", "bbStop", "bbAuto",
                                                     "bbPauseAuto"};

// The memory view: za0..za10, then the cells of i and k.
inline constexpr int ArrayCells = 11;
inline constexpr int CellI = 11;
inline constexpr int CellK = 12;
inline constexpr int ListingLines = 17;
QString cellName(int cell);

// The lines shown blue before the first run: the array, the loop that fills it, and the
// statements that save A[10], shift the array and store k.
inline const std::vector<int> HintBlock{4, 6, 7, 11, 12, 13, 14};

struct CellView {
    QString caption = QStringLiteral("?!");
    engine::Colour colour = cellcolour::Idle;

    bool operator==(const CellView &other) const {
        return caption == other.caption && colour == other.colour;
    }
};

// Everything run control and the step machine can change, as seen from outside the window.
struct WindowView {
    std::array<bool, 5> buttons{true, false, false, true, false};
    bool timerArmed = false;
    bool automatic = false;
    int nextStep = 0;
    int x_i = 0;
    int x_k = 0;
    std::array<int, ArrayCells> a{};
    int page = 0;
    int highlighted = 0;  // 0 for no line, -1 when several lines are yellow
    std::vector<int> blue = HintBlock;
    std::array<CellView, 13> cells{};
    QStringList screen;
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
