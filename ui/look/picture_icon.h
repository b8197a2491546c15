#pragma once

#include <QIcon>
#include <QString>

// One of the window's pictures (resources/NAME.svg) as an icon that stays sharp at any display
// scaling. Where it is drawn at a size that the build has drawn into raw pixels (the buttons'
// 24 and 48 pixels, the window icon's 16 to 128), those pixels are shown; any other size is
// drawn from the SVG by Qt's SVG icon engine, which is made only when first needed. Qt's engine
// would otherwise read each SVG when the icon is made and again for every size and look it
// draws, and loading it and the SVG renderer was most of what the pictures cost the first frame
// in time and memory.
QIcon pictureIcon(const QString &name);
