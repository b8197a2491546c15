#pragma once

#include <QColor>
#include <QPalette>

#include "colour.h"

// The look of an engine colour on this desktop: system colours come from the palette.
QColor toQColor(engine::Colour colour, const QPalette &palette);
