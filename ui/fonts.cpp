/*
 * Loads Wine's Tahoma files into Qt, builds fonts sized in pixels and measures line height from a
 * font's OS/2 table.
 */
#include "fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <cmath>

void registerTahoma() {
    static bool registered = false;
    if (registered)
        return;
    // Set before loading, so missing files are not looked for again.
    registered = true;
    for (const char *file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
}

QFont pixelFont(const QString &family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

int lineHeight(const QFont &font) {
    const int qtHeight = QFontMetrics(font).height();
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    // Bytes 74 to 77 are read below; a font sized in points has pixel size -1 and gets Qt's
    // height.
    if (os2.size() < 78 || raw.unitsPerEm() <= 0 || font.pixelSize() <= 0)
        return qtHeight;
    // Font tables are big-endian: bytes 1 and 2 give 258.
    auto word = [&os2](int offset) {
        return (static_cast<unsigned char>(os2[offset]) << 8) |
               static_cast<unsigned char>(os2[offset + 1]);
    };
    // usWinAscent and usWinDescent, in font units.
    const double scale = font.pixelSize() / raw.unitsPerEm();
    // Each part is rounded by itself: 10.4 and 10.4 give 20, not 21.
    const int height = int(std::lround(word(74) * scale) + std::lround(word(76) * scale));
    return std::max(height, qtHeight);
}
