/*
 * Maps engine colours to Qt ones, plain colours channel by channel.
 */
#include "colours.h"

QColor toQColor(engine::Colour colour, const QPalette &palette) {
    if (!engine::isSystemColour(colour))
        return QColor(engine::redOf(colour), engine::greenOf(colour), engine::blueOf(colour));
    switch (colour) {
        case engine::clInfoBk:
            return palette.color(QPalette::ToolTipBase);
        case engine::clWindowText:
            return palette.color(QPalette::WindowText);
        case engine::clBtnFace:
        // A system colour without a case of its own is shown as the button face.
        default:
            return palette.color(QPalette::Button);
    }
}
