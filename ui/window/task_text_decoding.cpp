#include "window/task_text_decoding.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

// The letters of Russian text: the wrong one of the two encodings turns many of them into box
// drawing, punctuation or Serbian and Ukrainian letters.
qsizetype russianLetterCount(const QString &text) {
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'А' && c <= u'я') || c == u'Ё' || c == u'ё';
    });
}

// What the bytes hold as UTF-8: its characters of more than one byte, and the bytes that
// belong to none.
struct Utf8Census {
    qsizetype sequences = 0;
    qsizetype strayBytes = 0;
    qsizetype firstStray = -1;  // the offset of the first stray byte
};

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// How long the well-formed UTF-8 character of more than one byte at `at` is, or 0 where none
// starts there (the ranges of Unicode's table 3-7, which leave out overlong forms and
// surrogates).
qsizetype sequenceAt(const QByteArray &bytes, qsizetype at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    if (second < low || second > high)
        return 0;
    for (qsizetype n = 2; n < length; ++n)
        if (!isContinuation(bytes[at + n]))
            return 0;
    return length;
}

Utf8Census censusOf(const QByteArray &bytes) {
    Utf8Census census;
    for (qsizetype at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
        } else if (const qsizetype length = sequenceAt(bytes, at); length > 0) {
            ++census.sequences;
            at += length;
        } else {
            if (census.strayBytes++ == 0)
                census.firstStray = at;
            ++at;
        }
    }
    return census;
}

// A text in one of the legacy encodings reads as UTF-8 with most of its letters stray: the
// Russian letters of Windows-1251 are all lead bytes, which the next letter does not continue,
// and CP866's mix leads with continuations that stand alone. A real UTF-8 text with a few
// stray bytes has many times as many characters that are whole.
constexpr qsizetype WholePerStray = 4;

bool isUtf8ButForAFewBytes(const Utf8Census &census) {
    return census.strayBytes > 0 && census.sequences >= WholePerStray * census.strayBytes;
}

TaskText utf8WithStrayBytes(const QByteArray &bytes, const QString &text,
                            const Utf8Census &census) {
    // The place as the editor counts it, in the characters of the text before the byte.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString before = utf8.decode(bytes.left(census.firstStray));
    const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
    TaskText read{text, QStringLiteral("UTF-8"), false};
    read.strayBytes = int(census.strayBytes);
    read.strayLine = int(before.count(u'\n')) + 1;
    read.strayColumn = int(before.size() - lineStart) + 1;
    return read;
}

}  // namespace

TaskText decodeTaskFile(const QByteArray &bytes) {
    // The decoder drops a leading byte order mark by itself.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return {asUtf8, QStringLiteral("UTF-8"), false};
    const Utf8Census census = censusOf(bytes);
    if (isUtf8ButForAFewBytes(census))
        return utf8WithStrayBytes(bytes, asUtf8, census);
    // Qt reads both through ICU; a toolkit built without it knows neither, and the task is then
    // read as UTF-8 with its stray bytes replaced rather than not at all.
    QStringDecoder windows("windows-1251");
    QStringDecoder dos("IBM866");
    if (!windows.isValid() || !dos.isValid())
        return {asUtf8, QStringLiteral("UTF-8"), true};
    const QString asWindows = windows.decode(bytes);
    const QString asDos = dos.decode(bytes);
    // On a tie Windows-1251, the encoding of today's school computers.
    if (russianLetterCount(asDos) > russianLetterCount(asWindows))
        return {asDos, QStringLiteral("CP866"), true};
    return {asWindows, QStringLiteral("Windows-1251"), true};
}

QString strayBytesWords(const TaskText &text) {
    if (text.strayBytes == 0)
        return {};
    const QString where = QStringLiteral("в строке %1, позиции %2 байт не в UTF-8")
                              .arg(text.strayLine)
                              .arg(text.strayColumn);
    return text.strayBytes == 1
               ? where
               : QStringLiteral("%1 (всего таких байтов: %2)").arg(where).arg(text.strayBytes);
}
