#include "look/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <cmath>

namespace {

const QString WineFonts = QStringLiteral("/usr/share/wine/fonts/");

quint16 wordAt(const QByteArray &data, int at) {
    return quint16(static_cast<unsigned char>(data[at]) << 8 |
                   static_cast<unsigned char>(data[at + 1]));
}

void setWordAt(QByteArray &data, int at, unsigned value) {
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xffU);
}

// Where a 16-bit field of one sfnt table lies in the font's data, or -1 where it is missing.
int fieldOffset(const QByteArray &font, const char *tag, int field) {
    if (font.size() < 12)
        return -1;
    const int tables = wordAt(font, 4);
    for (int t = 0; t < tables && 12 + 16 * t + 16 <= font.size(); ++t) {
        const int record = 12 + 16 * t;
        if (font.mid(record, 4) != tag)
            continue;
        const qint64 at =
            (qint64(wordAt(font, record + 8)) << 16 | wordAt(font, record + 10)) + field;
        const qint64 length = qint64(wordAt(font, record + 12)) << 16 | wordAt(font, record + 14);
        return field + 2 <= length && at + 2 <= font.size() ? int(at) : -1;
    }
    return -1;
}

// Wine's Tahoma Bold carries Tahoma Regular's outlines on the wider bold advances, so bold text
// drawn with it looks regular. Qt's FreeType engine thickens the outlines itself, without
// touching the advances, but only for a face that calls itself lighter than bold (and only
// below 64 pixels). So the face goes in as a semibold one, with the bold bits of its style
// cleared: a request for bold Tahoma still finds it, as the heaviest Tahoma there is, and gets
// the same advances, drawn heavier.
QByteArray emboldenedByQt(QByteArray font) {
    const int weightClass = fieldOffset(font, "OS/2", 4);
    const int fsSelection = fieldOffset(font, "OS/2", 62);
    const int macStyle = fieldOffset(font, "head", 44);
    if (weightClass < 0 || fsSelection < 0 || macStyle < 0)
        return font;
    setWordAt(font, weightClass, 600);
    setWordAt(font, fsSelection, wordAt(font, fsSelection) & ~0x20U);  // bit 5: bold
    setWordAt(font, macStyle, wordAt(font, macStyle) & ~0x01U);        // bit 0: bold
    return font;
}

}  // namespace

namespace {

// Whether Wine's bold face went in as one that Qt thickens.
bool &boldTahomaThickened() {
    static bool thickened = false;
    return thickened;
}

}  // namespace

void registerTahoma() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    if (QFile::exists(WineFonts + QStringLiteral("tahoma.ttf")))
        QFontDatabase::addApplicationFont(WineFonts + QStringLiteral("tahoma.ttf"));
    QFile bold(WineFonts + QStringLiteral("tahomabd.ttf"));
    if (bold.open(QIODevice::ReadOnly))
        boldTahomaThickened() =
            QFontDatabase::addApplicationFontFromData(emboldenedByQt(bold.readAll())) >= 0;
}

bool isBoldThickenedByQt(const QFont &font) {
    return boldTahomaThickened() && font.bold() && font.family() == QLatin1String("Tahoma");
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
    if (os2.size() < 78 || raw.unitsPerEm() <= 0 || font.pixelSize() <= 0)
        return qtHeight;
    // usWinAscent and usWinDescent, in font units.
    const double scale = font.pixelSize() / raw.unitsPerEm();
    const int height =
        int(std::lround(wordAt(os2, 74) * scale) + std::lround(wordAt(os2, 76) * scale));
    return std::max(height, qtHeight);
}

int textWidth(const QString &text, const QFont &font) {
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}
