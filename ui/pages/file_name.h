#pragma once

#include <QString>

// A file name made from a task's title that every desktop accepts: the characters Windows
// refuses become "_", and a dot would be taken for the start of an extension.
inline QString fileNameFor(const QString &title, const QString &fallback) {
    QString name = title.simplified();
    for (QChar &c : name)
        if (QStringLiteral("\\/:*?\"<>|.").contains(c))
            c = u'_';
    return name.isEmpty() ? fallback : name;
}
