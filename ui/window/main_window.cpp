#include "window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMoveEvent>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "look/fonts.h"
#include "look/picture_icon.h"
#include "pages/call_tree_page.h"
#include "pages/demonstration_page.h"
#include "pages/own_program_page.h"
#include "pages/prediction_page.h"
#include "pages/program_text_page.h"
#include "pages/task_list_page.h"
#include "pages/value_table_page.h"
#include "run/program_memory.h"
#include "tasks/built_in_task.h"
#include "widgets/memory_view.h"
#include "widgets/notice_bar.h"
#include "widgets/zoomable.h"
#include "window/help_dialog.h"
#include "window/interval_timer.h"
#include "window/page_control.h"
#include "window/settings.h"
#include "window/step_announcer.h"
#include "window/task_run.h"
#include "window/task_text_decoding.h"
#include "window/text_file.h"
#include "window/window_zoom.h"

namespace {

const QSize ClientSize(1056, 639);
const QSize PageSize(1048, 611);

}  // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent),
      taskListPage_(new TaskListPage(this)),
      ownProgramPage_(new OwnProgramPage(this)),
      valueTablePage_(new ValueTablePage(this)),
      predictionPage_(new PredictionPage(this)),

      stepAnnouncer_(new StepAnnouncer(this)),
      zoom_(new WindowZoom(this)) {
    setObjectName(QStringLiteral("mainWindow"));
    // Qt's painting hands a long fill (a tab frame's edge, a scroll bar) to as many threads as
    // the machine has CPUs. This window's frames are small: on its first frame, starting those
    // threads cost more time and memory than the fills they shared (3 to 4 ms and 0.2 MiB with
    // eight CPUs), so one thread does them.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    setWindowTitle(QStringLiteral("Обработка массивов. ЕГЭ 2011. A17-34."));
    setWindowIcon(pictureIcon(QStringLiteral("icon")));
    // A fixed dialog frame: no minimise or maximise box, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientSize);
    registerTahoma();
    // The window's font is the program's: a text box lays its document out in the
    // application's font before it takes its own, and another face would be loaded for that.
    QApplication::setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    setFont(QApplication::font());

    pages_ = new PageControl(QStringLiteral("pages"), PageSize, this);
    pages_->setGeometry(QRect(QPoint(0, 0), ClientSize));
    addNoticeBar();
    // One step a second, to the millisecond.
    stepTimer_ = new IntervalTimer(QStringLiteral("stepTimer"), 1000, this);
    connect(stepTimer_, &IntervalTimer::timeout, this, &MainWindow::onStepTimerTimeout);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            &MainWindow::toggleAnnouncing);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &MainWindow::toggleProjectorLook);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &MainWindow::showHelp);
    const std::array<std::pair<QKeySequence, void (MainWindow::*)()>, 5> zoomKeys{{
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), &MainWindow::zoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), &MainWindow::zoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), &MainWindow::zoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_0), &MainWindow::resetZoom},
        {QKeySequence(Qt::Key_F11), &MainWindow::toggleFullScreen},
    }};
    for (const auto &[key, command] : zoomKeys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, command);

    addTaskPages();
    pages_->addTab(taskListPage_, QStringLiteral("Задания"));
    connect(taskListPage_, &TaskListPage::builtInTaskChosen, this, [this] {
        showBuiltInTask();
        pages_->setCurrentIndex(0);
    });
    connect(taskListPage_, &TaskListPage::taskFileChosen, this, &MainWindow::openChosenTask);
    connect(taskListPage_, &TaskListPage::projectorLookChosen, this,
            &MainWindow::showProjectorLook);
    connect(taskListPage_, &TaskListPage::languageChosen, this, &MainWindow::showTasksIn);
    connect(taskListPage_, &TaskListPage::zoomChosen, this, &MainWindow::chooseZoom);
    pages_->addTab(ownProgramPage_, QStringLiteral("Своя программа"));
    connect(ownProgramPage_, &OwnProgramPage::showRequested, this, &MainWindow::showOwnProgram);
    connect(ownProgramPage_, &OwnProgramPage::fileCaptionChanged, this,
            &MainWindow::showOwnProgramFile);
    connect(ownProgramPage_, &OwnProgramPage::textSettled, this, &MainWindow::keepOwnProgram);
    connect(ownProgramPage_, &OwnProgramPage::inputChanged, this, &MainWindow::recordWithInput);
    connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::showOwnProgramFile);
    pages_->addTab(valueTablePage_, QStringLiteral("Таблица значений"));
    pages_->addTab(predictionPage_, QStringLiteral("Проверь себя"));
    connect(predictionPage_, &PredictionPage::showStepsRequested, this, [this] {
        pages_->setCurrentIndex(0);
        if (run_->control.mode() == engine::RunMode::Idle)
            onAutoClicked();
    });
    // A check's outcome is spoken as a step is, wherever the focus is.
    connect(predictionPage_, &PredictionPage::checked, this, [this](const QString &outcome) {
        if (stepAnnouncer_->isOn())
            stepAnnouncer_->say(outcome);
    });
    connect(valueTablePage_, &ValueTablePage::stepChosen, this, [this](int step) {
        goToStep(step);
        pages_->setCurrentIndex(0);
    });
    setAcceptDrops(true);

    showBuiltInTask();
    pages_->setCurrentIndex(0);
    centreOnScreen();
}

// In the free end of the tabs' row, where a notice covers none of the task.
void MainWindow::addNoticeBar() {
    noticeBar_ = new NoticeBar(pages_);
    pages_->setCornerWidget(noticeBar_, Qt::TopRightCorner);
}

// The tab of the tree of calls stands last, for a program that has routines only: the tabs of
// one without keep their look.
void MainWindow::showCallTree() {
    const bool hasRoutines = !task_->program.routines.empty();
    if (hasRoutines && !callTreePage_) {
        // A call chosen in the tree is shown at the step it began with; the tree stays in view.
        callTreePage_ = new CallTreePage(this);
        connect(callTreePage_, &CallTreePage::callChosen, this, &MainWindow::goToStep);
    }
    if (!callTreePage_)
        return;
    const int index = pages_->indexOf(callTreePage_);
    if (hasRoutines && index < 0)
        pages_->addTab(callTreePage_, QStringLiteral("Дерево вызовов"));
    else if (!hasRoutines && index >= 0)
        pages_->removeTab(index);
    callTreePage_->setCalls(hasRoutines ? run_->recording.calls()
                                        : std::vector<engine::CallRecord>());
}

// Made as the window's children once it has its font, so that they are laid out in it; the
// tabs then take them, and they take each task shown.
void MainWindow::addTaskPages() {
    demonstrationPage_ = new DemonstrationPage(this);
    programTextPage_ = new ProgramTextPage(this);
    pages_->addTab(demonstrationPage_, QStringLiteral("Демонстрация"));
    pages_->addTab(programTextPage_, QStringLiteral("Скопировать текст программы"));
    connectPage();
}

void MainWindow::showBuiltInTask() {
    showTask(std::make_unique<engine::Task>(engine::builtin::task()));
    setTaskTitle(QStringLiteral("Обработка массивов. ЕГЭ 2011. A17-34."));
    if (settings_)
        settings_->rememberBuiltInTask();
}

// What the settings hold is shown before they are kept, so showing it writes nothing back.
void MainWindow::keepSettingsIn(Settings &settings, bool showLastTask) {
    onPaceChosen(settings.paceMilliseconds());
    demonstrationPage_->showPace(paceMilliseconds_);
    stepAnnouncer_->setOn(settings.announcing());
    demonstrationPage_->showAnnouncing(settings.announcing());
    showProjectorLook(settings.projectorLook());
    zoomPercent_ = settings.zoomPercent();
    showZoom();
    taskListPage_->setRecentFiles(settings.recentFiles());
    taskListPage_->setLanguage(settings.taskLanguage());
    taskListPage_->setStartFolder(settings.lastFolder());
    ownProgramPage_->setRememberedText(settings.ownProgram());
    ownProgramPage_->setInputText(settings.ownInput());
    ownProgramPage_->setRememberedFile(settings.ownProgramFile());
    ownProgramPage_->setLanguage(settings.ownProgramLanguage());
    QString error;
    if (showLastTask && settings.lastTask() == Settings::LastTask::File &&
        !openTaskFile(settings.lastTaskFile(), &error))
        settings.rememberBuiltInTask();  // a file gone bad since: the built-in task it is
    if (showLastTask && settings.lastTask() == Settings::LastTask::OwnProgram)
        restoreOwnProgram(settings.ownProgram(), settings.ownProgramLanguage());
    settings_ = &settings;
}

void MainWindow::setTaskTitle(const QString &title) {
    taskTitle_ = title;
    showOwnProgramFile();
}

void MainWindow::showOwnProgramFile() {
    const QString caption = ownProgramPage_->fileCaption();
    const QString tab = QStringLiteral("Своя программа");
    pages_->setTabCaption(pages_->indexOf(ownProgramPage_),
                          caption.isEmpty() ? tab
                          : caption == u'*' ? tab + caption
                                            : tab + QStringLiteral(" — ") + caption);
    const bool named = !ownProgramPage_->filePath().isEmpty();
    setWindowTitle(pages_->currentWidget() == ownProgramPage_ && named
                       ? QStringLiteral("%1 — Своя программа — Обработка массивов").arg(caption)
                       : taskTitle_);
}

// The desktop is ending the session: there is no one to answer a question, and the text not
// saved to its file is kept in the settings, where the next start finds it changed.
void MainWindow::closeKeepingText() {
    closingAtOnce_ = true;
    close();
    QApplication::quit();  // a dialog left open would keep the application going
}

void MainWindow::closeEvent(QCloseEvent *event) {
    if (closingAtOnce_ || !ownProgramPage_->holdsUnsavedEdits()) {
        rememberOwnProgram();
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    pages_->setCurrentWidget(ownProgramPage_);
    ownProgramPage_->askAboutUnsavedEdits([this] { close(); });
}

const engine::RunControl &MainWindow::runControl() const {
    return run_->control;
}

const engine::RunRecording &MainWindow::recording() const {
    return run_->recording;
}

void MainWindow::showStepCounter() {
    const int shown = run_->control.shownStep();
    demonstrationPage_->showStep(shown, run_->recording.length());
    // After Stop the table keeps the rows of the run it stopped; a new run begins a new table.
    if (shown > 0)
        valueTablePage_->showSteps(shown);
    if (callTreePage_)
        callTreePage_->showStep(shown);
    markInputRead();
}

namespace {

// The box's lines as the program reads them: each ended by a line break, as a file's are.
std::string inputOfBox(const QString &box) {
    std::string input = box.toStdString();
    if (!input.empty() && input.back() != '\n')
        input += '\n';
    return input;
}

}  // namespace

// The input the box holds is the program's own; where it holds none, the input the task's
// heading gives goes into it.
void MainWindow::takeInputOf(engine::Task &task) {
    const QString box = ownProgramPage_->inputText();
    if (!box.isEmpty()) {
        task.input = inputOfBox(box);
        return;
    }
    QString given = QString::fromStdString(task.input);
    if (given.endsWith(QLatin1Char('\n')))
        given.chop(1);
    ownProgramPage_->setInputText(given);
}

// A change of the input records the run of the task shown again, as if it were opened anew.
void MainWindow::recordWithInput() {
    if (settings_)
        settings_->setOwnInput(ownProgramPage_->inputText());
    if (!task_ || task_->placement == engine::CellPlacement::BuiltInLayout)
        return;
    // A run that came to no read went the same way whatever the input: it is left as it stands.
    if (!run_->recording.reads())
        return;
    const QString file = taskFile_;
    const QString title = taskTitle_;
    task_->input = inputOfBox(ownProgramPage_->inputText());
    showTask(std::move(task_));
    taskFile_ = file;
    setTaskTitle(title);
}

// What the run has read by the step shown, marked beside the run, and in the box where the box
// holds the input the run reads.
void MainWindow::markInputRead() {
    const std::string &input = task_->input;
    const std::size_t taken =
        std::min(run_->recording.inputReadAfter(run_->control.shownStep()), input.size());
    const int characters = int(QString::fromUtf8(input.data(), qsizetype(taken)).size());
    demonstrationPage_->showInputRead(characters);
    const bool boxHoldsIt = !input.empty() && inputOfBox(ownProgramPage_->inputText()) == input;
    ownProgramPage_->markInputRead(boxHoldsIt ? characters : 0);
}

// The bundled task shown, where it comes in the language, is shown in it at once.
void MainWindow::showTasksIn(engine::program::Language language) {
    if (settings_)
        settings_->setTaskLanguage(language);
    const bool builtIn = task_->placement == engine::CellPlacement::BuiltInLayout ||
                         (!taskFile_.isEmpty() &&
                          QFileInfo(taskFile_).completeBaseName() == QStringLiteral("built-in") &&
                          taskFile_.startsWith(TaskListPage::bundledTasksFolder()));
    const QString other = builtIn ? TaskListPage::builtInTaskIn(language)
                                  : TaskListPage::bundledTaskIn(taskFile_, language);
    if (builtIn && other.isEmpty()) {
        if (task_->placement != engine::CellPlacement::BuiltInLayout)
            showBuiltInTask();
        return;
    }
    QString error;
    if (other != taskFile_ && !openTaskFile(other, &error))
        QMessageBox::warning(this, QStringLiteral("Задание не открыто"), error);
}

void MainWindow::openChosenTask(const QString &path) {
    QString error;
    if (openTaskFile(path, &error))
        pages_->setCurrentIndex(0);
    else
        QMessageBox::warning(this, QStringLiteral("Задание не открыто"), error);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    openChosenTask(urls.front().toLocalFile());
}

// The table reads the run's record as its view asks, and the view still asks while the window's
// children are taken down, after the record has gone with the window's members.
MainWindow::~MainWindow() {
    valueTablePage_->setRecordSource({});
}

// The pages lay a task out in laid-out pixels, so a zoomed window is taken back to them while
// they do.
void MainWindow::showTask(std::unique_ptr<engine::Task> task) {
    WindowZoom::whileLaidOut(this, [&] { showTaskAsLaidOut(std::move(task)); });
}

void MainWindow::showTaskAsLaidOut(std::unique_ptr<engine::Task> task) {
    taskFile_.clear();
    QStringList lines;
    for (const std::string &line : task->lines) lines << QString::fromStdString(line);
    // The run of the task shown before runs its program, and goes before it; the pages stay.
    stepTimer_->stop();
    valueTablePage_->setRecordSource({});
    run_.reset();
    task_ = std::move(task);
    engine::RunObserver &observer = *this;
    run_ = std::make_unique<TaskRun>(task_->program, int(lines.size()), *demonstrationPage_,
                                     observer, task_->input);
    const std::string statement =
        task_->statement.empty()
            ? engine::defaultStatement(task_->program, run_->recording.printedAnything())
            : task_->statement;
    showTaskOnPages(QString::fromStdString(statement), lines);
    // Run control is idle, its buttons as it says; the counter shows the run's length.
    demonstrationPage_->showButtons(run_->control.buttons());
    showStepCounter();
}

void MainWindow::showTaskOnPages(const QString &statement, const QStringList &lines) {
    const engine::MemoryLayout memory = engine::memoryOf(task_->program);
    // The input shows beside the run where the run reads it.
    demonstrationPage_->showTask(
        statement, lines, memory, task_->placement, run_->recording.longestCaptions(),
        !task_->program.routines.empty(),
        run_->recording.reads() ? QString::fromStdString(task_->input) : QString());
    demonstrationPage_->showHint(task_->hintBlock);
    programTextPage_->showLines(lines);
    stepAnnouncer_->setListing(lines);
    ownProgramPage_->setOpenTask(QString::fromStdString(task_->title), lines.join('\n'),
                                 task_->program.language);
    valueTablePage_->setTask(QString::fromStdString(task_->title), statement, lines);
    showCallTree();
    const engine::RecordSource record = [this]() -> const engine::RunRecording & {
        return run_->recording;
    };
    valueTablePage_->setRecordSource(record);
    const std::vector<const engine::program::Symbol *> arrays = task_->program.arrays();
    std::vector<engine::program::ValueType> elementTypes(arrays.size());
    std::transform(arrays.begin(), arrays.end(), elementTypes.begin(),
                   [](const engine::program::Symbol *array) { return array->type; });
    predictionPage_->setTask(statement, lines, memory, elementTypes, task_->answerOptions, record);
}

namespace {

// A task read from its text, or, where the text holds none, why and where: the place by the
// listing's numbers, which are the ones a message names, and the place in the text itself,
// which an editor holding the text marks.
struct TaskReading {
    std::unique_ptr<engine::Task> task;
    QString fault;
    engine::Place place;
    engine::Place inText;
};

TaskReading refusal(const engine::Fault &fault, engine::Place inText) {
    return {nullptr, QString::fromStdString(engine::describe(fault)), fault.place, inText};
}

// The memory view shows so many cells, and no more: a program whose variables and elements,
// counted in the order they became cells, pass that is refused where the one that passes it is
// declared.
std::optional<TaskReading> refusalOfMemory(const engine::Task &task) {
    const engine::program::Program &program = task.program;
    long long cells = 0;
    std::optional<engine::Place> passing;
    for (int number : program.shown) {
        const engine::program::Symbol &symbol = program.symbols.at(std::size_t(number));
        cells += symbol.size();
        if (cells > MemoryView::MostCells && !passing)
            passing = symbol.place;
    }
    if (!passing)
        return std::nullopt;
    return refusal({engine::FaultKind::TooManyCells,
                    *passing,
                    {std::to_string(cells), std::to_string(MemoryView::MostCells)}},
                   {passing->line + task.firstLine - 1, passing->column});
}

TaskReading readTaskText(const QByteArray &text, engine::program::Language language) {
    TaskReading reading;
    try {
        reading.task =
            std::make_unique<engine::Task>(engine::readTask(text.toStdString(), language));
    } catch (const engine::TaskError &error) {
        return refusal(error.fault, error.inText);
    }
    if (std::optional<TaskReading> refused = refusalOfMemory(*reading.task))
        return std::move(*refused);
    return reading;
}

}  // namespace

bool MainWindow::openTaskFile(const QString &path, QString *error) {
    const QString name = QFileInfo(path).fileName();
    const TextFile file = readTextFile(path);
    if (!file.refusal.isEmpty()) {
        *error = QStringLiteral("Не удалось открыть файл %1: %2").arg(name, file.refusal);
        return false;
    }
    const TaskText decoded = decodeTaskFile(file.bytes);
    TaskReading reading =
        readTaskText(decoded.text.toUtf8(), engine::languageOfFile(name.toStdString()));
    if (!reading.task) {
        *error = QStringLiteral("%1, строка %2, позиция %3: %4")
                     .arg(name)
                     .arg(reading.place.line)
                     .arg(reading.place.column)
                     .arg(reading.fault);
        return false;
    }
    // A task that gives its input puts it in the box; one that gives none reads the box's.
    if (!reading.task->input.empty())
        ownProgramPage_->setInputText(QString());
    takeInputOf(*reading.task);
    showTask(std::move(reading.task));
    taskFile_ = path;
    setTaskTitle(QStringLiteral("%1 — Обработка массивов").arg(name));
    rememberTaskFile(path);
    if (decoded.guessed)
        tellEncodingAssumed(name, decoded.encoding);
    if (decoded.strayBytes > 0)
        tellStrayBytes(name, strayBytesWords(decoded));
    return true;
}

// A file from outside the program joins the recent files, and its folder is where the next
// file is looked for; a bundled task is listed already.
void MainWindow::rememberTaskFile(const QString &path) {
    if (!settings_)
        return;
    settings_->rememberTaskFile(path);
    if (path.startsWith(TaskListPage::bundledTasksFolder()))
        return;
    settings_->addRecentFile(path);
    settings_->setLastFolder(QFileInfo(path).absolutePath());
    taskListPage_->setRecentFiles(settings_->recentFiles());
    taskListPage_->setStartFolder(settings_->lastFolder());
}

// Beside the tabs, and spoken, without holding up whoever opened the file: the task is already
// shown, and the notice only says how its letters were read.
void MainWindow::tellEncodingAssumed(const QString &fileName, const QString &encoding) {
    const QString text = QStringLiteral("Файл прочитан в кодировке %1.").arg(encoding);
    const QString details = QStringLiteral(
                                "Файл «%1» сохранён не в UTF-8. Если буквы в задании "
                                "выглядят неверно, сохраните файл в UTF-8.")
                                .arg(fileName);
    noticeBar_->showNotice(text, details);
    stepAnnouncer_->say(text + QLatin1Char(' ') + details);
}

// As the encoding is told: beside the tabs, and spoken; the task is shown already.
void MainWindow::tellStrayBytes(const QString &fileName, const QString &where) {
    const QString text = QStringLiteral("Файл прочитан в UTF-8, но %1.").arg(where);
    const QString details =
        QStringLiteral("В файле «%1» такой байт показан знаком «\uFFFD».").arg(fileName);
    noticeBar_->showNotice(text, details);
    stepAnnouncer_->say(text + QLatin1Char(' ') + details);
}

// The own program shown last, as it was left: where it no longer reads (it was edited after it
// was shown), the built-in task stays, and the editor keeps the text to mend.
void MainWindow::restoreOwnProgram(const QString &text, engine::program::Language language) {
    TaskReading reading = readTaskText(text.toUtf8(), language);
    if (!reading.task)
        return;
    takeInputOf(*reading.task);
    showTask(std::move(reading.task));
    setTaskTitle(QStringLiteral("Своя программа — Обработка массивов"));
}

void MainWindow::showOwnProgram(const QString &text, engine::program::Language language) {
    TaskReading reading = readTaskText(text.toUtf8(), language);
    if (!reading.task) {
        // The editor holds the whole text, and numbers its lines from the text's first.
        ownProgramPage_->showFault(reading.inText.line, reading.inText.column, reading.fault,
                                   engine::otherLanguageThatReads(text.toStdString(), language));
        return;
    }
    takeInputOf(*reading.task);
    showTask(std::move(reading.task));
    setTaskTitle(QStringLiteral("Своя программа — Обработка массивов"));
    if (settings_) {
        settings_->rememberOwnProgram();
        settings_->setOwnProgram(text);
        settings_->setOwnProgramLanguage(language);
    }
    pages_->setCurrentIndex(0);
}

// The page says what the learner asked for; the window gives run control the command.
void MainWindow::connectPage() {
    const DemonstrationPage *page = demonstrationPage_;
    using Command = void (MainWindow::*)();
    const std::array<std::pair<void (DemonstrationPage::*)(), Command>, 8> commands{{
        {&DemonstrationPage::startClicked, &MainWindow::onStartClicked},
        {&DemonstrationPage::nextClicked, &MainWindow::onNextClicked},
        {&DemonstrationPage::stopClicked, &MainWindow::onStopClicked},
        {&DemonstrationPage::autoClicked, &MainWindow::onAutoClicked},
        {&DemonstrationPage::pauseClicked, &MainWindow::onPauseClicked},
        {&DemonstrationPage::backRequested, &MainWindow::onBackPressed},
        {&DemonstrationPage::firstStepRequested, &MainWindow::goToFirstStep},
        {&DemonstrationPage::lastStepRequested, &MainWindow::goToLastStep},
    }};
    for (const auto &[signal, command] : commands) connect(page, signal, this, command);
    connect(page, &DemonstrationPage::stepChosen, this, &MainWindow::goToStep);
    connect(page, &DemonstrationPage::paceChosen, this, &MainWindow::onPaceChosen);
    connect(page, &DemonstrationPage::announcingToggled, this, [this](bool on) {
        stepAnnouncer_->setOn(on);
        if (settings_)
            settings_->setAnnouncing(on);
    });
    demonstrationPage_->showPace(paceMilliseconds_);
}

// Qt would take a keypad arrow for the arrow's shortcut before the screen reader sees it.
bool MainWindow::event(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = dynamic_cast<const QKeyEvent *>(event);
        if (key != nullptr && key->modifiers().testFlag(Qt::KeypadModifier)) {
            event->accept();  // a key press, then, which the screen reader may take
            return true;
        }
    }
    return QWidget::event(event);
}

void MainWindow::centreOnScreen() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(ClientSize.width() / 2, ClientSize.height() / 2));
        wantedPlace_ = placedAt_ = pos();
    }
}

void MainWindow::perform(const std::function<void(engine::RunControl &)> &command) {
    stepAnnouncer_->noteBefore(run_->shown, run_->control);
    command(run_->control);
    stepAnnouncer_->announceChange(run_->shown, run_->control);
    showStepCounter();
}

void MainWindow::onStartClicked() {
    perform(&engine::RunControl::start);
}

void MainWindow::onNextClicked() {
    perform(&engine::RunControl::next);
}

void MainWindow::onStopClicked() {
    perform(&engine::RunControl::stop);
}

void MainWindow::onAutoClicked() {
    perform(&engine::RunControl::startAutomatic);
}

void MainWindow::onPauseClicked() {
    perform(&engine::RunControl::togglePause);
}

void MainWindow::onStepTimerTimeout() {
    perform(&engine::RunControl::tick);
}

void MainWindow::onBackPressed() {
    if (!run_->control.canGoBack())
        return;
    perform(&engine::RunControl::back);
}

void MainWindow::goToStep(int step) {
    if (step < 1 || step == run_->control.shownStep()) {
        showStepCounter();
        return;
    }
    perform([step](engine::RunControl &run) { run.goToStep(step); });
}

void MainWindow::goToLastStep() {
    goToStep(run_->recording.length());
}

// The pace holds for every task until it is chosen again.
void MainWindow::onPaceChosen(int milliseconds) {
    paceMilliseconds_ = milliseconds;
    stepTimer_->setInterval(milliseconds);
    if (settings_)
        settings_->setPaceMilliseconds(milliseconds);
}

void MainWindow::toggleAnnouncing() {
    const bool on = !stepAnnouncer_->isOn();
    demonstrationPage_->showAnnouncing(on);
    stepAnnouncer_->say(on ? QStringLiteral("Шаги озвучиваются.")
                           : QStringLiteral("Шаги не озвучиваются."));
}

// The program typed is kept for the next session whether or not it went to a file.
void MainWindow::rememberOwnProgram() {
    if (settings_ && ownProgramPage_->isBuilt()) {
        settings_->setOwnProgram(ownProgramPage_->textToKeep());
        settings_->setOwnProgramFile(ownProgramPage_->filePath());
        settings_->setOwnProgramLanguage(ownProgramPage_->language());
    }
}

// On the disk at once: what a crash leaves of the settings is what was last written there.
void MainWindow::keepOwnProgram() {
    rememberOwnProgram();
    if (settings_)
        settings_->sync();
}

void MainWindow::showProjectorLook(bool on) {
    if (on == projectorLook_)
        return;
    WindowZoom::whileLaidOut(this, [this, on] { showProjectorLookAsLaidOut(on); });
}

void MainWindow::showProjectorLookAsLaidOut(bool on) {
    projectorLook_ = on;
    demonstrationPage_->showProjectorLook(on);
    QFont tabs = font();
    if (on)
        tabs.setBold(true);
    pages_->tabBar()->setFont(tabs);
    taskListPage_->showProjectorLook(on);
    if (settings_)
        settings_->setProjectorLook(on);
}

void MainWindow::showHelp() {
    auto *help = findChild<HelpDialog *>(QStringLiteral("helpDialog"), Qt::FindDirectChildrenOnly);
    if (help == nullptr)
        help = new HelpDialog(this);
    zoomHelp();
    help->show();
    help->raise();
    help->activateWindow();
}

// The help takes the window's zoom, full screen's included, wherever it is open.
void MainWindow::zoomHelp() {
    auto *help = findChild<HelpDialog *>(QStringLiteral("helpDialog"), Qt::FindDirectChildrenOnly);
    const QScreen *screen = this->screen();
    if (help != nullptr)
        help->showAtZoom(zoom_->factor(),
                         screen != nullptr ? screen->availableGeometry() : QRect());
}

// A step from the zoom shown, which on a small screen is below the one chosen.
void MainWindow::zoomIn() {
    if (shownFullScreen_)
        return;
    const int shown = fittingPercent(zoomPercent_);
    const int above = WindowZoom::stepAbove(shown);
    if (above == shown)
        refuseZoom(QStringLiteral("Крупнее нельзя: это наибольший масштаб"));
    else if (fittingPercent(above) < above)
        refuseZoom(QStringLiteral("Крупнее нельзя: окно не поместится на экране"));
    else
        chooseZoom(above);
}

void MainWindow::zoomOut() {
    if (shownFullScreen_)
        return;
    const int shown = fittingPercent(zoomPercent_);
    const int below = WindowZoom::stepBelow(shown);
    if (below == shown)
        refuseZoom(QStringLiteral("Мельче нельзя: это наименьший масштаб"));
    else
        chooseZoom(below);
}

void MainWindow::refuseZoom(const QString &reason) {
    noticeBar_->showNotice(reason, QString(), NoticeBar::ShortNotice);
    stepAnnouncer_->say(reason);
}

void MainWindow::resetZoom() {
    chooseZoom(100);
}

void MainWindow::chooseZoom(int percent) {
    if (shownFullScreen_)
        return;
    zoomPercent_ = percent;
    if (settings_)
        settings_->setZoomPercent(percent);
    noticeBar_->hide();  // a step taken: the word on one refused no longer holds
    showZoom();
    if (const int shown = fittingPercent(percent); shown < percent)
        refuseZoom(QStringLiteral("%1 % не поместится на экране: окно показано в %2 %")
                       .arg(percent)
                       .arg(shown));
}

double MainWindow::zoomFactor() const {
    return zoom_->factor();
}

// The step chosen, or the largest step the screen has room for.
void MainWindow::showZoom() {
    const int percent = fittingPercent(zoomPercent_);
    const double factor = percent / 100.0;
    const QSize size = zoomedRect(QRect(QPoint(0, 0), ClientSize), factor).size();
    taskListPage_->showZoom(percent, true);
    if (factor != zoom_->factor() || size != this->size()) {
        zoom_->zoomTo(factor);
        zoomHelp();
        setFixedSize(size);
    }
    keepOnScreen();
}

int MainWindow::fittingPercent(int percent) const {
    const QScreen *screen = this->screen();
    if (screen == nullptr || screen->availableGeometry().isEmpty())
        return percent;
    const QSize room = screen->availableGeometry().size().shrunkBy(frameMargins());
    return std::min(percent, WindowZoom::largestStepFitting(ClientSize, room));
}

// Known once the window manager has framed the shown window; none before.
QMargins MainWindow::frameMargins() const {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The frame where the learner put it, moved only as far as the screen's free area needs: a
// zoom in and out brings the window back to its place.
void MainWindow::keepOnScreen() {
    const QScreen *screen = this->screen();
    if (screen == nullptr || screen->availableGeometry().isEmpty())
        return;
    const QRect room = screen->availableGeometry();
    const QSize framed = size().grownBy(frameMargins());
    const QPoint place(std::clamp(wantedPlace_.x(), room.left(),
                                  std::max(room.left(), room.right() + 1 - framed.width())),
                       std::clamp(wantedPlace_.y(), room.top(),
                                  std::max(room.top(), room.bottom() + 1 - framed.height())));
    placedAt_ = place;
    if (place != pos())
        move(place);
}

// The largest factor at which the layout fits the screen, centred on it.
void MainWindow::fitToScreen() {
    const double factor =
        std::min(double(width()) / ClientSize.width(), double(height()) / ClientSize.height());
    const QSize laidOut = zoomedRect(QRect(QPoint(0, 0), ClientSize), factor).size();
    zoom_->zoomTo(factor,
                  QPoint((width() - laidOut.width()) / 2, (height() - laidOut.height()) / 2));
    zoomHelp();
}

void MainWindow::toggleFullScreen() {
    if (shownFullScreen_) {
        shownFullScreen_ = false;
        const QPoint place = wantedPlace_;
        showNormal();
        wantedPlace_ = place;  // the way back from full screen is not the learner's move
        showZoom();
        return;
    }
    shownFullScreen_ = true;
    taskListPage_->showZoom(zoomPercent_, false);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Where no window manager makes the window full screen, it covers the screen itself.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->geometry());
    showFullScreen();
    fitToScreen();
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (shownFullScreen_)
        fitToScreen();
}

void MainWindow::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    if (shownFullScreen_ || isFullScreen())
        return;
    // The frame, once the window manager has put it on, may take the window's foot off the
    // screen's free area. The zoom stays: the next step is chosen with the frame counted.
    if (const QMargins frame = frameMargins(); frame != knownFrame_) {
        knownFrame_ = frame;
        keepOnScreen();
        return;
    }
    if (pos() != placedAt_)
        wantedPlace_ = placedAt_ = pos();
}

// The window manager may take the window out of full screen itself.
void MainWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && shownFullScreen_ && !isFullScreen() &&
        !isMinimized()) {
        shownFullScreen_ = false;
        showZoom();
    }
}

void MainWindow::buttonsChanged(const engine::ButtonStates &buttons) {
    demonstrationPage_->showButtons(buttons);
    demonstrationPage_->showPaused(run_ && run_->control.mode() == engine::RunMode::Paused);
}

void MainWindow::timerArmedChanged(bool armed) {
    if (armed)
        stepTimer_->start();
    else
        stepTimer_->stop();
}
