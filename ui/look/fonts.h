#pragma once

#include <QFont>

// Makes Tahoma available where Debian ships it outside fontconfig's path (fonts-wine), with its
// bold drawn heavier than Wine's file draws it, on that file's advances.
// Safe to call more than once; does nothing where the files are missing.
void registerTahoma();

// A font at a pixel size: the em height in pixels.
QFont pixelFont(const QString &family, int pixels, bool bold = false);

// The height of a line of text as the layout was measured: the font's ascent plus descent as
// the desktop's own metrics give them (29 px for Tahoma at 24 px), never less than Qt's own.
int lineHeight(const QFont &font);

// The width a one-line label needs for its text: the text's advance, which is what the label's
// own size hint comes to for plain text, without laying the text out a second time before
// it is painted.
int textWidth(const QString &text, const QFont &font);

// Whether `font` is drawn bold by Qt thickening the outlines of a face that has no bold of its
// own: bold Tahoma, once registerTahoma() has registered Wine's file. Qt does that only up to
// 64 pixels (see BevelPanel's captions).
bool isBoldThickenedByQt(const QFont &font);
