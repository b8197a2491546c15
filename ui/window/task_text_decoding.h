#pragma once

#include <QByteArray>
#include <QString>

// A task file's text as the program reads it, and the encoding it was read in.
struct TaskText {
    QString text;
    QString encoding;  // as the learner knows it: "UTF-8", "Windows-1251", "CP866"
    // The file is not UTF-8, so its encoding was told from its Russian letters, and the
    // learner is to hear which one was taken.
    bool guessed = false;
};

// Reads a task file's bytes. UTF-8, with a byte order mark or without one, is read as UTF-8;
// anything else was written on a school computer in Windows-1251 or, by an old DOS editor, in
// CP866, and is read in whichever of the two gives the more Russian letters.
TaskText decodeTaskFile(const QByteArray &bytes);
