#include "pages/file_saving.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

namespace {

struct KnownCause {
    int code;  // errno, or on Windows the system's error code
    const char *words;
};

// Qt gives the cause of a failed write only as the system's sentence for its error code, so the
// cause is known by that sentence.
#ifdef Q_OS_WIN
constexpr KnownCause KnownCauses[] = {
    {112, "на диске нет места"},                            // ERROR_DISK_FULL
    {39, "на диске нет места"},                             // ERROR_HANDLE_DISK_FULL
    {5, "нет прав на запись в эту папку или в этот файл"},  // ERROR_ACCESS_DENIED
    {19, "диск защищён от записи"},                         // ERROR_WRITE_PROTECT
};
#else
constexpr KnownCause KnownCauses[] = {
    {ENOSPC, "на диске нет места"},
    {EDQUOT, "на диске нет места, отведённого этому пользователю"},
    {EACCES, "нет прав на запись в эту папку или в этот файл"},
    {EPERM, "нет прав на запись в эту папку или в этот файл"},
    {EROFS, "диск только для чтения"},
};
#endif

}  // namespace

QString saveFailureReason(const QFileDevice &file) {
    const QString said = file.errorString();
    for (const KnownCause &cause : KnownCauses) {
        const QString sentence = qt_error_string(cause.code);
        if (!sentence.isEmpty() && said.contains(sentence, Qt::CaseInsensitive))
            return QString::fromUtf8(cause.words);
    }
    // A file that may not be written over is told of in Qt's own words, with no code.
    const QFileInfo info(file.fileName());
    if (QStorageInfo(info.absolutePath()).isReadOnly())
        return QStringLiteral("диск только для чтения");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("нет прав на запись в этот файл");
    switch (file.error()) {
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return QStringLiteral("в этой папке нельзя создать файл (%1)").arg(said);
        case QFileDevice::RenameError:
            return QStringLiteral("старый файл нельзя заменить (%1)").arg(said);
        default:
            return QStringLiteral("запись прервалась (%1)").arg(said);
    }
}

std::optional<QString> commitSave(QSaveFile &file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = saveFailureReason(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return saveFailureReason(file);
    return std::nullopt;
}

std::optional<QString> saveWhole(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailureReason(file);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = saveFailureReason(file);
        file.cancelWriting();
        return reason;
    }
    return commitSave(file);
}
