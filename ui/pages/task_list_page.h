#pragma once

#include <QStringList>

#include "program/program.h"
#include "window/lazy_page.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;

// The third tab: the tasks to choose from, the built-in one first and the bundled ones after
// it, each in the language chosen above the list where it comes in that language, and a way to
// open a task file. Its contents are made when it is first shown, so the
// window's first frame does not wait for them.
class TaskListPage : public LazyPage {
    Q_OBJECT

public:
    explicit TaskListPage(QWidget *parent = nullptr);

    // Where the program keeps its bundled tasks.
    static QString bundledTasksFolder() { return QStringLiteral(":/tasks"); }

    // Task files opened before, listed after the bundled tasks, the last first.
    void setRecentFiles(const QStringList &paths);
    // Where the dialog for a task file opens.
    void setStartFolder(const QString &folder) { startFolder_ = folder; }
    // Whether the box for the projector look is ticked.
    void showProjectorLook(bool on);
    // The language the bundled tasks open in.
    engine::program::Language language() const { return language_; }
    void setLanguage(engine::program::Language language);
    // A bundled task's file in `language`, where the task comes in it; else `path` itself.
    static QString bundledTaskIn(const QString &path, engine::program::Language language);
    // The built-in task's file in `language`; empty for Pascal, in which it is built in.
    static QString builtInTaskIn(engine::program::Language language);
    // The window's zoom the box shows, in percent; off in full screen, where the screen decides.
    void showZoom(int percent, bool choosable);

Q_SIGNALS:
    void builtInTaskChosen();
    void taskFileChosen(const QString &path);
    void projectorLookChosen(bool on);
    void languageChosen(engine::program::Language language);
    void zoomChosen(int percent);

private:
    void build() override;
    void chooseItem(QListWidgetItem *item);
    void chooseFile();
    void listRecentFiles();
    void createLanguageChoice();
    void listBundledTasks(const QStringList &files = {});
    void createZoomBox();

    QListWidget *list_ = nullptr;
    QStringList recentFiles_;
    QStringList bundledFiles_;  // the bundled tasks' Pascal files, by name
    QString startFolder_;
    bool projectorLook_ = false;
    QCheckBox *projectorBox_ = nullptr;
    engine::program::Language language_ = engine::program::Language::Pascal;
    QComboBox *languageChoice_ = nullptr;
    int zoomPercent_ = 100;
    bool zoomChoosable_ = true;
    QComboBox *zoomBox_ = nullptr;
};
