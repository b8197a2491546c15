// The third tab's layout: a heading, the list of tasks, and a button for a task file.
#include "task_list_page.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "fonts.h"
#include "source_error.h"
#include "task_file.h"
#include "task_text_decoding.h"

namespace {

// The title a bundled task gives itself, or its file's name where it gives none.
QString titleOf(const QString &path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        try {
            const engine::Task task =
                engine::readTask(decodeTaskFile(file.readAll()).text.toStdString());
            if (!task.title.empty())
                return QString::fromStdString(task.title);
        } catch (const engine::SourceError &) {
            // A bundled task that does not read is still listed; opening it says why.
        }
    }
    return QFileInfo(path).fileName();
}

// Marks the rows of the recent files, which are listed anew when they change.
constexpr int RecentRole = Qt::UserRole + 1;

}  // namespace

TaskListPage::TaskListPage(QWidget *parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("taskListPage"));
}

void TaskListPage::build() {
    auto *heading = new QLabel(QStringLiteral("Выберите задание (Enter — открыть):"), this);
    heading->setObjectName(QStringLiteral("taskListHeading"));
    heading->setFont(pixelFont(QStringLiteral("Tahoma"), 19));
    heading->setGeometry(10, 8, 1028, 28);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("taskList"));
    list_->setAccessibleName(QStringLiteral("Задания"));
    list_->setFont(pixelFont(QStringLiteral("Tahoma"), 19));
    list_->setGeometry(10, 40, 1028, 500);
    list_->addItem(QStringLiteral("Встроенное задание: сдвиг массива на одну позицию"));
    const QStringList files =
        QDir(bundledTasksFolder()).entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString path = bundledTasksFolder() + '/' + name;
        auto *item = new QListWidgetItem(
            QStringLiteral("%1. %2").arg(list_->count()).arg(titleOf(path)), list_);
        item->setData(Qt::UserRole, path);
    }
    listRecentFiles();
    list_->setCurrentRow(0);
    connect(list_, &QListWidget::itemActivated, this, &TaskListPage::chooseItem);

    auto *open = new QPushButton(QStringLiteral("Открыть файл с заданием…"), this);
    open->setObjectName(QStringLiteral("openTaskFileButton"));
    open->setToolTip(QStringLiteral("Открыть задание из файла .pas или .py"));
    open->setGeometry(10, 552, 260, 40);
    connect(open, &QPushButton::clicked, this, &TaskListPage::chooseFile);
    setTabOrder(list_, open);

    projectorBox_ = new QCheckBox(
        QStringLiteral("Для проектора: тёмные подписи, крупнее мелкий текст (F3)"), this);
    projectorBox_->setObjectName(QStringLiteral("projectorLookBox"));
    projectorBox_->setFont(pixelFont(QStringLiteral("Tahoma"), 15));
    projectorBox_->setChecked(projectorLook_);
    projectorBox_->adjustSize();
    projectorBox_->move(290, 572 - projectorBox_->height() / 2);
    connect(projectorBox_, &QCheckBox::toggled, this, &TaskListPage::projectorLookChosen);
    setTabOrder(open, projectorBox_);
    list_->setFocus();
}

void TaskListPage::showProjectorLook(bool on) {
    projectorLook_ = on;
    if (projectorBox_) {
        const QSignalBlocker quiet(projectorBox_);
        projectorBox_->setChecked(on);
    }
}

void TaskListPage::setRecentFiles(const QStringList &paths) {
    recentFiles_ = paths;
    if (list_)
        listRecentFiles();
}

// Under a heading that cannot be chosen, each file by its name and its folder.
void TaskListPage::listRecentFiles() {
    for (int row = list_->count() - 1; row >= 0; --row)
        if (list_->item(row)->data(RecentRole).toBool())
            delete list_->takeItem(row);
    if (recentFiles_.isEmpty())
        return;
    auto *heading = new QListWidgetItem(QStringLiteral("Недавно открытые файлы:"), list_);
    heading->setFlags(Qt::ItemIsEnabled);  // read as the list's own text, but not chosen
    QFont bold = list_->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setData(RecentRole, true);
    for (const QString &path : std::as_const(recentFiles_)) {
        const QFileInfo file(path);
        auto *item = new QListWidgetItem(
            QStringLiteral("%1 — %2").arg(file.fileName(), QDir::toNativeSeparators(file.path())),
            list_);
        item->setData(Qt::UserRole, path);
        item->setData(RecentRole, true);
        item->setToolTip(QDir::toNativeSeparators(path));
    }
}

void TaskListPage::chooseItem(QListWidgetItem *item) {
    if (!(item->flags() & Qt::ItemIsSelectable))
        return;
    const QString path = item->data(Qt::UserRole).toString();
    if (path.isEmpty())
        Q_EMIT builtInTaskChosen();
    else
        Q_EMIT taskFileChosen(path);
}

void TaskListPage::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть задание"), startFolder_,
        QStringLiteral("Задания (*.pas *.py *.cpp);;Программы на Паскале (*.pas);;"
                       "Программы на Python (*.py);;Программы на C++ (*.cpp);;Все файлы (*)"));
    if (!path.isEmpty())
        Q_EMIT taskFileChosen(path);
}
