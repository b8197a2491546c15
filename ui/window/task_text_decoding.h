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
    // Bytes that are not UTF-8 in a file that otherwise is, each read as U+FFFD; the learner is
    // to hear where the first stands (line and column from 1, as the editor counts them). No
    // bytes and no place where there are none.
    int strayBytes = 0;
    int strayLine = 0;
    int strayColumn = 0;
};

// Reads a task file's bytes. UTF-8, with a byte order mark or without one, is read as UTF-8,
// and so is a file whose letters are UTF-8 but for a few stray bytes (a word pasted from a
// page in another encoding, say); anything else was written on a school computer in
// Windows-1251 or, by an old DOS editor, in CP866, and is read in whichever of the two gives
// the more Russian letters.
TaskText decodeTaskFile(const QByteArray &bytes);

// "в строке 3, позиции 8 байт не в UTF-8 (всего таких байтов: 2)": where the stray bytes of a
// text read as UTF-8 are, for a notice; empty where there are none.
QString strayBytesWords(const TaskText &text);
