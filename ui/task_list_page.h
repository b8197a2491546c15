#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;

// The third tab: the tasks to choose from, the built-in one first and the bundled ones after
// it, and a way to open a task file. Its contents are made when it is first shown, so the
// window's first frame does not wait for them.
class TaskListPage : public QWidget {
    Q_OBJECT

public:
    explicit TaskListPage(QWidget *parent = nullptr);

    // Where the program keeps its bundled tasks.
    static QString bundledTasksFolder() { return QStringLiteral(":/tasks"); }

Q_SIGNALS:
    void builtInTaskChosen();
    void taskFileChosen(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void chooseItem(QListWidgetItem *item);
    void chooseFile();

    QListWidget *list_ = nullptr;
};
