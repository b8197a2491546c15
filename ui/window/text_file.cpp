#include "window/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "tasks/task_file.h"

namespace {

// A link whose chain of targets comes back on itself, as the system's "too many levels of
// symbolic links" says; a chain that ends at nothing is a link to a file that has gone.
QString reasonOfBrokenLink(const QString &path) {
    QSet<QString> seen;
    QFileInfo link(path);
    while (link.isSymLink()) {
        const QString target = link.symLinkTarget();
        if (seen.contains(target) || seen.size() > 40)
            return QStringLiteral("ссылки на файл замкнуты в круг");
        seen.insert(target);
        link = QFileInfo(target);
    }
    return QStringLiteral("файла, на который указывает ссылка, нет");
}

// Why a path does not name a file that can be read, or nothing where it does; the links are
// followed to what they name.
QString reasonNotReadable(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? reasonOfBrokenLink(path) : QStringLiteral("такого файла нет");
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    if (!info.isFile())
        return QStringLiteral(
            "это не обычный файл, а канал или устройство: читаются только "
            "обычные файлы");
    if (!info.isReadable())
        return QStringLiteral("нет прав на чтение этого файла");
    return {};
}

}  // namespace

TextFile readTextFile(const QString &path) {
    if (QString reason = reasonNotReadable(path); !reason.isEmpty())
        return {{}, reason};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                file.error() == QFileDevice::PermissionsError
                    ? QStringLiteral("нет прав на чтение этого файла")
                    : QStringLiteral("файл не читается (%1)").arg(file.errorString())};
    TextFile read{file.read(qint64(engine::MostTextBytes) + 1), {}};
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("файл не читается (%1)").arg(file.errorString())};
    return read;
}
