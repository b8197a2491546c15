// The third tab's layout: a heading, the list of tasks, and a button for a task file.
#include "pages/task_list_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "faults/source_error.h"
#include "look/fonts.h"
#include "tasks/task_file.h"
#include "widgets/language_choice.h"
#include "window/task_text_decoding.h"
#include "window/text_file.h"
#include "window/window_zoom.h"

namespace {

// The title a bundled task gives itself, or its file's name where it gives none.
QString titleOf(const QString &path) {
    // A refused file, a task without a title and a text that throws SourceError all fall through
    // to the file's name below.
    const TextFile file = readTextFile(path);
    if (file.refusal.isEmpty()) {
        try {
            const engine::Task task =
                engine::readTask(decodeTaskFile(file.bytes).text.toStdString(),
                                 engine::languageOfFile(QFileInfo(path).fileName().toStdString()));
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

// Whatever the setters were given before the first showing (language, recent files, projector
// look, zoom) waits in the fields and is put into the widgets here.
void TaskListPage::build() {
    auto *heading = new QLabel(QStringLiteral("Выберите задание (Enter — открыть):"), this);
    heading->setObjectName(QStringLiteral("taskListHeading"));
    heading->setFont(pixelFont(QStringLiteral("Tahoma"), 19));
    heading->setGeometry(10, 8, 640, 28);
    createLanguageChoice();

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("taskList"));
    list_->setAccessibleName(QStringLiteral("Задания"));
    list_->setFont(pixelFont(QStringLiteral("Tahoma"), 19));
    list_->setGeometry(10, 40, 1028, 500);
    // Row 0 is the built-in task. It carries no path, and chooseItem() knows it by that.
    list_->addItem(QStringLiteral("Встроенное задание: сдвиг массива на одну позицию"));
    // Only the Pascal files make rows; the same task in another language is looked up beside them
    // by bundledTaskIn().
    const QStringList files =
        QDir(bundledTasksFolder()).entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name);
    // The rows are made empty because listBundledTasks() only fills rows that exist. A change of
    // language can thus retitle them in place, without moving the current row.
    for (int n = 0; n < files.size(); ++n) new QListWidgetItem(list_);  // the list owns it
    listBundledTasks(files);
    // Recent files go below the bundled rows, so their coming and going never shifts the rows that
    // listBundledTasks() counts from the top.
    listRecentFiles();
    list_->setCurrentRow(0);
    connect(list_, &QListWidget::itemActivated, this, &TaskListPage::chooseItem);

    auto *open = new QPushButton(QStringLiteral("Открыть файл с заданием…"), this);
    open->setObjectName(QStringLiteral("openTaskFileButton"));
    open->setToolTip(QStringLiteral("Открыть задание из файла .pas, .py или .cpp"));
    open->setGeometry(10, 552, 260, 40);
    connect(open, &QPushButton::clicked, this, &TaskListPage::chooseFile);
    setTabOrder(list_, open);

    projectorBox_ = new QCheckBox(
        QStringLiteral("Для проектора: тёмные подписи, крупнее мелкий текст (F3)"), this);
    projectorBox_->setObjectName(QStringLiteral("projectorLookBox"));
    projectorBox_->setFont(pixelFont(QStringLiteral("Tahoma"), 15));
    // Ticked before the signal is connected, so that showing the kept state is not announced as
    // the pupil's choice.
    projectorBox_->setChecked(projectorLook_);
    projectorBox_->adjustSize();
    // Centred on the button beside it, whose middle is at 552 + 40 / 2 = 572; a box 20 high goes
    // to 562.
    projectorBox_->move(290, 572 - projectorBox_->height() / 2);
    connect(projectorBox_, &QCheckBox::toggled, this, &TaskListPage::projectorLookChosen);
    setTabOrder(open, projectorBox_);
    // Comes after the projector box, which the zoom box follows in the tab order.
    createZoomBox();
    list_->setFocus();
}

// On the heading's line, at its right: the language the bundled tasks are shown in.
void TaskListPage::createLanguageChoice() {
    auto *label = new QLabel(QStringLiteral("Язык заданий:"), this);
    label->setObjectName(QStringLiteral("taskLanguageLabel"));
    label->setFont(pixelFont(QStringLiteral("Tahoma"), 19));
    label->setGeometry(660, 8, 210, 28);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    languageChoice_ = addLanguageChoice(QStringLiteral("taskLanguageChoice"),
                                        QStringLiteral("Язык заданий"), this);
    languageChoice_->setFont(pixelFont(QStringLiteral("Tahoma"), 17));
    languageChoice_->setGeometry(878, 6, 160, 30);
    label->setBuddy(languageChoice_);
    showLanguageChosen(languageChoice_, language_);
    // The activated signal comes only from the user's own choice, so showLanguageChosen() does not
    // set this off.
    connect(languageChoice_, &QComboBox::activated, this, [this] {
        // The leading :: picks the free function, which the signal of the same name would
        // otherwise hide. The language is set first, so the rows are already retitled when the
        // signal goes out.
        setLanguage(::languageChosen(languageChoice_));
        Q_EMIT languageChosen(language_);
    });
}

// Emits nothing itself. Before the page is built it only keeps the language, which build() then
// shows.
void TaskListPage::setLanguage(engine::program::Language language) {
    language_ = language;
    if (languageChoice_) {
        showLanguageChosen(languageChoice_, language);
        listBundledTasks();
    }
}

// Each bundled task by its title in the language chosen; one that does not come in it by its
// Pascal title, with a word that it opens in Pascal.
void TaskListPage::listBundledTasks(const QStringList &files) {
    // Called without files on a change of language, it retitles the ones listed before.
    if (!files.isEmpty())
        bundledFiles_ = files;
    for (int n = 0; n < bundledFiles_.size(); ++n) {
        const QString path = bundledTasksFolder() + u'/' + bundledFiles_[n];
        const QString shown = bundledTaskIn(path, language_);
        QString title = QStringLiteral("%1. %2").arg(n + 1).arg(titleOf(shown));
        // An unchanged path means that no file in the chosen language was found, except under
        // Pascal, where it is the expected answer.
        if (shown == path && language_ != engine::program::Language::Pascal)
            title += QStringLiteral(" (только на Паскале)");
        // Row 0 is taken by the built-in task, so the first file, n = 0, is numbered 1 and fills
        // row 1.
        QListWidgetItem *item = list_->item(n + 1);
        item->setText(title);
        // The Pascal path is kept, not the one shown; chooseItem() finds the language's file anew
        // on opening.
        item->setData(Qt::UserRole, path);
    }
}

QString TaskListPage::bundledTaskIn(const QString &path, engine::program::Language language) {
    // A pupil's own file is opened as it is, never swapped for a neighbour of the same name in
    // another language.
    if (!path.startsWith(bundledTasksFolder()))
        return path;
    const QFileInfo file(path);
    // Only the last extension is replaced: with the suffix "py", "a.b.pas" becomes "a.b.py" in the
    // same folder.
    const QString other = file.path() + u'/' + file.completeBaseName() + u'.' +
                          QString::fromLatin1(programLanguage(language).suffix);
    return QFileInfo::exists(other) ? other : path;
}

// At the row's right end: the window's zoom, which the keys Ctrl+= and Ctrl+− step through too.
void TaskListPage::createZoomBox() {
    const QFont font = pixelFont(QStringLiteral("Tahoma"), 15);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    zoomBox_->setAccessibleName(QStringLiteral("Масштаб окна"));
    zoomBox_->setToolTip(QStringLiteral(
        "Масштаб окна: крупнее Ctrl+=, мельче Ctrl+−, обычный Ctrl+0; во весь экран F11"));
    zoomBox_->setFont(font);
    // The bare number goes along as the item's data: showZoom() finds the row by it, and
    // zoomChosen passes it on.
    for (int percent : WindowZoom::steps())
        zoomBox_->addItem(QStringLiteral("%1 %").arg(percent), percent);
    zoomBox_->setGeometry(948, 558, 90, 28);
    auto *label = new QLabel(QStringLiteral("Масштаб:"), this);
    label->setObjectName(QStringLiteral("zoomLabel"));
    label->setFont(font);
    label->setBuddy(zoomBox_);
    label->adjustSize();
    // Ends six pixels left of the box: a label 70 wide starts at 948 - 6 - 70 = 872.
    label->move(zoomBox_->x() - 6 - label->width(), 572 - label->height() / 2);
    showZoom(zoomPercent_, zoomChoosable_);
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { Q_EMIT zoomChosen(zoomBox_->itemData(index).toInt()); });
    setTabOrder(projectorBox_, zoomBox_);
}

void TaskListPage::showZoom(int percent, bool choosable) {
    zoomPercent_ = percent;
    zoomChoosable_ = choosable;
    if (!zoomBox_)
        return;
    const QSignalBlocker quiet(zoomBox_);
    // A percent that is not among the steps is not found, and the index -1 leaves the box with
    // nothing chosen.
    zoomBox_->setCurrentIndex(zoomBox_->findData(percent));
    zoomBox_->setEnabled(choosable);
}

// Empty also where the language's file does not exist; chooseItem() then falls back on the task
// built into the program.
QString TaskListPage::builtInTaskIn(engine::program::Language language) {
    const QString path = bundledTasksFolder() + QStringLiteral("/built-in.") +
                         QString::fromLatin1(programLanguage(language).suffix);
    return language != engine::program::Language::Pascal && QFileInfo::exists(path) ? path
                                                                                    : QString();
}

void TaskListPage::showProjectorLook(bool on) {
    projectorLook_ = on;
    if (projectorBox_) {
        // Without the blocker, setChecked() would emit toggled and send the look back out as
        // projectorLookChosen.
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
    // From the bottom up, so that taking a row out does not shift those still to be looked at. The
    // list gives up an item it hands over, hence the delete.
    for (int row = list_->count() - 1; row >= 0; --row)
        if (list_->item(row)->data(RecentRole).toBool())
            delete list_->takeItem(row);
    if (recentFiles_.isEmpty())
        return;
    auto *heading = new QListWidgetItem(QStringLiteral("Недавно открытые файлы:"), list_);
    heading->setFlags(Qt::ItemIsEnabled);  // read as the list's own text, but not chosen
    // Only the weight is the heading's own: its face and size are the list's, zoomed with it.
    QFont bold;
    bold.setBold(true);
    heading->setFont(bold);
    // The heading is marked too, so that it goes with its files when they are listed anew.
    heading->setData(RecentRole, true);
    for (const QString &path : std::as_const(recentFiles_)) {
        const QFileInfo file(path);
        auto *item = new QListWidgetItem(
            QStringLiteral("%1 — %2").arg(file.fileName(), QDir::toNativeSeparators(file.path())),
            list_);
        // The same role as in the bundled rows, so chooseItem() opens both kinds alike.
        item->setData(Qt::UserRole, path);
        item->setData(RecentRole, true);
        item->setToolTip(QDir::toNativeSeparators(path));
    }
}

void TaskListPage::chooseItem(QListWidgetItem *item) {
    // The heading of the recent files has no path either, and without this test would open the
    // built-in task.
    if (!(item->flags() & Qt::ItemIsSelectable))
        return;
    const QString path = item->data(Qt::UserRole).toString();
    if (path.isEmpty() && builtInTaskIn(language_).isEmpty())
        Q_EMIT builtInTaskChosen();
    else if (path.isEmpty())
        Q_EMIT taskFileChosen(builtInTaskIn(language_));
    else
        Q_EMIT taskFileChosen(bundledTaskIn(path, language_));
}

void TaskListPage::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть задание"), startFolder_,
        QStringLiteral("Задания (*.pas *.py *.cpp);;Программы на Паскале (*.pas);;"
                       "Программы на Python (*.py);;Программы на C++ (*.cpp);;Все файлы (*)"));
    // The path is empty when the dialog is cancelled, and the present task then stays.
    if (!path.isEmpty())
        Q_EMIT taskFileChosen(path);
}
