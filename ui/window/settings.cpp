/*
 * Keeps the window's state in an INI file through one QSettings object, with a text key for each
 * value. Checking is done on the reading side: paces, zoom steps, languages, files and folders are
 * tested when they are read, because the file can be edited by hand or name things deleted since.
 * A setter for a pace or a zoom therefore stores its argument untested, and a bad value shows up
 * only as the default at the next read. Enumerations go to the file as words, so reordering an
 * enum does not change what a stored file means.
 */
#include "window/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <utility>

#include "window/window_zoom.h"

namespace {

// The part before the slash becomes the INI section. Renaming a key orphans the value already
// stored under it, which then reads as missing.
const QString LastTaskKey = QStringLiteral("task/last");
const QString LastTaskFileKey = QStringLiteral("task/file");
const QString PaceKey = QStringLiteral("run/pace");
const QString AnnouncingKey = QStringLiteral("run/announce");
const QString ProjectorKey = QStringLiteral("view/projector");
const QString ZoomKey = QStringLiteral("view/zoom");
const QString OwnProgramKey = QStringLiteral("own/text");
const QString OwnInputKey = QStringLiteral("own/input");
const QString OwnLanguageKey = QStringLiteral("own/language");
const QString OwnFileKey = QStringLiteral("own/file");
const QString TaskLanguageKey = QStringLiteral("tasks/language");
const QString FolderKey = QStringLiteral("files/folder");
const QString RecentKey = QStringLiteral("files/recent");

constexpr int DefaultPace = 1000;

// A language as the settings file names it; anything else reads as Pascal.
const std::pair<engine::program::Language, QLatin1String> LanguageNames[] = {
    {engine::program::Language::Pascal, QLatin1String("pascal")},
    {engine::program::Language::Python, QLatin1String("python")},
    {engine::program::Language::Cpp, QLatin1String("cpp")},
};

// Searches the same table as languageOf, so a language listed there comes back unchanged from a
// write and a read.
QString keyOf(engine::program::Language language) {
    for (const auto &[known, name] : LanguageNames)
        if (known == language)
            return QString(name);
    return QStringLiteral("pascal");
}

// The comparison is exact and case-sensitive: "python" gives Python, but "Python" matches no entry
// and gives Pascal.
engine::program::Language languageOf(const QString &key) {
    for (const auto &[language, name] : LanguageNames)
        if (key == name)
            return language;
    return engine::program::Language::Pascal;
}

bool isExistingFile(const QString &path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

Settings::Settings(const QString &path) : settings_(path, QSettings::IniFormat) {}

// The generic location carries no application name of its own, so the folder is spelled out here.
QString Settings::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/arraydemo/arraydemo.ini");
}

Settings::LastTask Settings::lastTask() const {
    const QString last = settings_.value(LastTaskKey).toString();
    // A task file deleted since the last session falls through to BuiltIn, so a caller that gets
    // File had an existing file at the time of the check.
    if (last == QLatin1String("file") && !lastTaskFile().isEmpty())
        return LastTask::File;
    if (last == QLatin1String("own"))
        return LastTask::OwnProgram;
    return LastTask::BuiltIn;
}

QString Settings::lastTaskFile() const {
    const QString path = settings_.value(LastTaskFileKey).toString();
    return isExistingFile(path) ? path : QString();
}

void Settings::rememberBuiltInTask() {
    // The stored file path is left in place; only the key for the kind of task decides what
    // lastTask returns.
    settings_.setValue(LastTaskKey, QStringLiteral("builtin"));
}

void Settings::rememberTaskFile(const QString &path) {
    // A bundled task's path names it inside the program, wherever the program runs from.
    const bool bundled = path.startsWith(QLatin1Char(':'));
    settings_.setValue(LastTaskKey, QStringLiteral("file"));
    // A relative path would depend on the next session's working directory, so it is made
    // absolute. A path starting with a colon is a Qt resource path and is kept as it is.
    settings_.setValue(LastTaskFileKey, bundled ? path : QFileInfo(path).absoluteFilePath());
}

void Settings::addRecentFile(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Starting from the filtered list also drops vanished files from the store. With eight files
    // kept, a new one makes nine and the last falls off; one already listed moves to the front
    // instead.
    QStringList recent = recentFiles();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    settings_.setValue(RecentKey, recent.mid(0, MostRecentFiles));
}

void Settings::rememberOwnProgram() {
    settings_.setValue(LastTaskKey, QStringLiteral("own"));
}

bool Settings::isPace(int milliseconds) {
    constexpr std::array<int, 4> Paces{500, 1000, 2000, 3000};
    return std::find(Paces.begin(), Paces.end(), milliseconds) != Paces.end();
}

int Settings::paceMilliseconds() const {
    bool number = false;
    const int pace = settings_.value(PaceKey).toInt(&number);
    // A missing or non-numeric value fails the conversion, and a number such as 1500 fails isPace;
    // both give 1000.
    return number && isPace(pace) ? pace : DefaultPace;
}

void Settings::setPaceMilliseconds(int milliseconds) {
    settings_.setValue(PaceKey, milliseconds);
}

bool Settings::announcing() const {
    const QVariant on = settings_.value(AnnouncingKey);
    const QString text = on.toString();
    // Compared as text because an INI file gives a boolean back as a word. A missing value is
    // empty text, hence on.
    return text != QLatin1String("false");  // on unless turned off: a blind pupil needs it first
}

void Settings::setAnnouncing(bool on) {
    settings_.setValue(AnnouncingKey, on);
}

bool Settings::projectorLook() const {
    // The opposite default to announcing: only the exact word "true" turns it on, so a missing
    // value means off.
    return settings_.value(ProjectorKey).toString() == QLatin1String("true");
}

void Settings::setProjectorLook(bool on) {
    settings_.setValue(ProjectorKey, on);
}

int Settings::zoomPercent() const {
    bool number = false;
    const int percent = settings_.value(ZoomKey).toInt(&number);
    const std::vector<int> &steps = WindowZoom::steps();
    // The steps come from WindowZoom, so a stored percentage that is no longer among them reads as
    // 100.
    return number && std::find(steps.begin(), steps.end(), percent) != steps.end() ? percent : 100;
}

void Settings::setZoomPercent(int percent) {
    settings_.setValue(ZoomKey, percent);
}

QString Settings::ownProgram() const {
    return settings_.value(OwnProgramKey).toString();
}

void Settings::setOwnProgram(const QString &text) {
    settings_.setValue(OwnProgramKey, text);
}

QString Settings::ownInput() const {
    return settings_.value(OwnInputKey).toString();
}

void Settings::setOwnInput(const QString &text) {
    settings_.setValue(OwnInputKey, text);
}

QString Settings::ownProgramFile() const {
    const QString path = settings_.value(OwnFileKey).toString();
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void Settings::setOwnProgramFile(const QString &path) {
    settings_.setValue(OwnFileKey, path);
}

engine::program::Language Settings::ownProgramLanguage() const {
    return languageOf(settings_.value(OwnLanguageKey).toString());
}

void Settings::setOwnProgramLanguage(engine::program::Language language) {
    settings_.setValue(OwnLanguageKey, keyOf(language));
}

engine::program::Language Settings::taskLanguage() const {
    return languageOf(settings_.value(TaskLanguageKey).toString());
}

void Settings::setTaskLanguage(engine::program::Language language) {
    settings_.setValue(TaskLanguageKey, keyOf(language));
}

QString Settings::lastFolder() const {
    const QString folder = settings_.value(FolderKey).toString();
    // Falls back to the home folder when nothing is stored or the folder is gone.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void Settings::setLastFolder(const QString &folder) {
    settings_.setValue(FolderKey, folder);
}

QStringList Settings::recentFiles() const {
    QStringList files;
    const QStringList kept = settings_.value(RecentKey).toStringList();
    // Missing files are skipped before the limit is counted, so they take no place from later
    // ones. The stored list itself is not changed here.
    for (const QString &path : kept)
        if (isExistingFile(path) && !files.contains(path) && files.size() < MostRecentFiles)
            files << path;
    return files;
}
