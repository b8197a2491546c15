#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFileDevice;
class QSaveFile;

// Why a file could not be written, in the learner's words: the common causes (no room left
// on the disk, no right to write there, a disk that may only be read) by their own names, and
// the system's own words for the rest.
QString saveFailureReason(const QFileDevice &file);

// Puts what was written to `file` in the old file's place, once it is known to be wholly on
// the disk: the buffered bytes are flushed and their error checked before the commit, since
// the commit alone takes a write that found the disk full for a whole one. Where anything
// failed the old file stays as it was. The reason it failed, or none where it was saved.
std::optional<QString> commitSave(QSaveFile &file);

// Writes `bytes` as the whole of the file at `path`, or leaves the old file as it was.
std::optional<QString> saveWhole(const QString &path, const QByteArray &bytes);
