#pragma once

#include <QColor>
#include <QPalette>

#include "display/memory_layout.h"

// The window's colours, and what each state of a cell or a listing line looks like.
namespace colours {

inline const QColor White(255, 255, 255);
inline const QColor Black(0, 0, 0);
inline const QColor Yellow(255, 255, 0);
inline const QColor Blue(0, 0, 255);
inline const QColor Maroon(128, 0, 0);
inline const QColor Silver(192, 192, 192);
inline const QColor Cream(255, 251, 240);
inline const QColor LineNumberGrey(233, 233, 233);
inline const QColor ReadOrange(255, 194, 128);
// The projector look: captions drawn dark enough to read on a projected screen (6.5:1 on the
// headings' grey, 7.6:1 on white), where the desktop's disabled look gives 1.2:1 to 1.6:1.
inline const QColor ProjectorCaptionInk(80, 80, 80);
// The learner's editor: its line numbers, and a fault's line and place.
inline const QColor MarginInk(128, 128, 128);
inline const QColor FaultLine(255, 228, 228);
inline const QColor FaultInk(200, 0, 0);
// A checked prediction: right or wrong.
inline const QColor RightGreen(200, 240, 200);
inline const QColor WrongPink(255, 200, 200);

// A cell at rest takes the desktop's tooltip background, so it follows the desktop's theme.
inline constexpr QPalette::ColorRole IdleCellRole = QPalette::ToolTipBase;

inline QColor cellBackground(engine::CellState state, const QPalette &palette) {
    switch (state) {
        case engine::CellState::Read:
            return ReadOrange;
        case engine::CellState::Written:
            return Yellow;
        case engine::CellState::Idle:
            break;
    }
    return palette.color(IdleCellRole);
}

// A palette whose text is `ink` in every group: a label drawn so looks the same enabled or
// disabled, as themed desktops draw a disabled label.
inline QPalette inked(QPalette palette, const QColor &ink) {
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, ink);
    return palette;
}

inline QColor lineBackground(bool current) {
    return current ? Yellow : White;
}

inline QColor lineInk(bool inBlock) {
    return inBlock ? Blue : Black;
}

}  // namespace colours
