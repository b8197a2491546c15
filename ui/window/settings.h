#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include "program/program.h"

// What the window remembers from one session to the next, in a settings file of its own: the
// task shown last, the pace and whether steps are spoken, the folder task files came from and
// the files opened last. A value that is missing, damaged or out of place reads as its default,
// so a settings file that cannot be read only costs what it remembered.
class Settings {
public:
    // The task shown when the window closed.
    enum class LastTask { BuiltIn, File, OwnProgram };

    // The settings in an INI file at `path`; the default place is the desktop's settings folder.
    explicit Settings(const QString &path = defaultPath());

    static QString defaultPath();
    // The most files the task list keeps.
    static constexpr int MostRecentFiles = 8;

    LastTask lastTask() const;
    QString lastTaskFile() const;  // a file that is there, or empty
    void rememberBuiltInTask();
    void rememberTaskFile(const QString &path);
    void rememberOwnProgram();

    int paceMilliseconds() const;
    void setPaceMilliseconds(int milliseconds);
    bool announcing() const;
    void setAnnouncing(bool on);
    bool projectorLook() const;
    void setProjectorLook(bool on);
    // The window's zoom in percent, one of the zoom's steps; 100 where none is kept.
    int zoomPercent() const;
    void setZoomPercent(int percent);

    // Where the dialogs for a file open: the folder of the file opened or saved last.
    QString lastFolder() const;
    void setLastFolder(const QString &folder);
    // Task files opened from outside the program, the last first, those that are still there.
    QStringList recentFiles() const;
    void addRecentFile(const QString &path);

    // The learner's own program as the editor last held it; empty where none was typed.
    QString ownProgram() const;
    void setOwnProgram(const QString &text);
    // What the box "Ввод" held: the input the own program reads.
    QString ownInput() const;
    void setOwnInput(const QString &text);
    // The file it was last saved to or opened from; none where it had none or the file is gone.
    QString ownProgramFile() const;
    void setOwnProgramFile(const QString &path);
    // The language it is in; Pascal where none is stored or the value is not one.
    engine::program::Language ownProgramLanguage() const;
    void setOwnProgramLanguage(engine::program::Language language);

    // The language the bundled tasks open in; Pascal by default.
    engine::program::Language taskLanguage() const;
    void setTaskLanguage(engine::program::Language language);

    // Writes what was changed to the file now, where a crash would otherwise lose it.
    void sync() { settings_.sync(); }

    // The paces the window offers, in milliseconds.
    static bool isPace(int milliseconds);

private:
    QSettings settings_;
};
