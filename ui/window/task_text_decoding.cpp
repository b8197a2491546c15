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

}  // namespace

TaskText decodeTaskFile(const QByteArray &bytes) {
    // The decoder drops a leading byte order mark by itself.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return {asUtf8, QStringLiteral("UTF-8"), false};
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
