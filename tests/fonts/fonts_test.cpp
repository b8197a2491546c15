// Bold Tahoma, as the window asks for it: drawn heavier than the regular, on the advances and
// heights of the bold face the layout was measured with.
#include "look/fonts.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtTest>

#include "tasks/built_in_task.h"

namespace {

const QString Tahoma = QStringLiteral("Tahoma");
const QString BoldFile = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");

// The pixels darker than mid-grey where the text is drawn black on white.
int darkPixels(const QFont &font, const QString &text) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 5 + metrics.ascent(), text);
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

}  // namespace

class FontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        registerTahoma();
        if (!QFile::exists(BoldFile) || QFontInfo(pixelFont(Tahoma, 24, true)).family() != Tahoma)
            QSKIP("Tahoma from fonts-wine is not installed");
    }

    void boldLooksBold_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("text");
        QTest::newRow("listing line") << 24 << QString("  A: array[0..10] of integer;");
        QTest::newRow("array heading") << 24 << QString("Массив \u0410:");
        QTest::newRow("cell values") << 40 << QString("0123456789?!");
        QTest::newRow("indices") << 19 << QString("012345678910");
    }
    // Real bold faces drawn this way darken 1.39 to 1.50 times the pixels of their regular
    // (Liberation Sans) or 1.63 to 1.71 times (DejaVu Sans) at these sizes; a bold that is the
    // regular outline on wider advances darkens the same pixels, 1.00 times.
    void boldLooksBold() {
        QFETCH(int, pixels);
        QFETCH(QString, text);
        const int regular = darkPixels(pixelFont(Tahoma, pixels), text);
        const int bold = darkPixels(pixelFont(Tahoma, pixels, true), text);
        QVERIFY2(bold >= 1.3 * regular,
                 qPrintable(QString("bold %1, regular %2").arg(bold).arg(regular)));
    }

    void boldKeepsTheBoldFaceMetrics_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("text");
        for (std::size_t j = 0; j < engine::builtin::ProgramLines.size(); ++j) {
            // A tab advances to the next tab stop, not by its glyph.
            const std::string_view line = engine::builtin::ProgramLines[j];
            const QString text = QString::fromUtf8(line.data(), int(line.size())).remove('\t');
            QTest::addRow("line %zu", j + 1) << 24 << text;
        }
        QTest::newRow("array heading") << 24 << QString("Массив \u0410:");
        QTest::newRow("I") << 24 << QString("I:");
        QTest::newRow("K") << 24 << QString("K:");
        QTest::newRow("line numbers") << 24 << QString("1234567890");
        QTest::newRow("indices") << 19 << QString("012345678910");
        QTest::newRow("cell values") << 40 << QString("0123456789?!");
    }
    // Against the bold face read from its file on its own, glyph by glyph.
    void boldKeepsTheBoldFaceMetrics() {
        QFETCH(int, pixels);
        QFETCH(QString, text);
        QFont font = pixelFont(Tahoma, pixels, true);
        font.setKerning(false);  // the face's advances below are the glyphs' own
        const QFontMetricsF metrics(font);
        const QRawFont face(BoldFile, pixels);
        const QList<quint32> glyphs = face.glyphIndexesForString(text);
        qreal advance = 0;
        for (const QPointF &glyph : face.advancesForGlyphIndexes(glyphs)) advance += glyph.x();
        QCOMPARE(metrics.horizontalAdvance(text), advance);
        QCOMPARE(metrics.ascent(), face.ascent());
        QCOMPARE(metrics.descent(), face.descent());
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
