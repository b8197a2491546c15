#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file the learner names as a task or a program. Only a regular file is opened
// (a FIFO would hold the window up in open() until something wrote to it, and a device such as
// /dev/zero never ends), and no more of it is read than a program may hold and one byte, which
// tells that it is longer: a huge file costs no more than a small one.
struct TextFile {
    QByteArray bytes;
    // Why the file was not read, in Russian, for "Не удалось открыть файл …: <reason>"; empty
    // where it was.
    QString refusal;
};

TextFile readTextFile(const QString &path);
