#include "main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "built_in_task.h"
#include "demonstration_page.h"
#include "fonts.h"
#include "interval_timer.h"
#include "own_program_page.h"
#include "page_control.h"
#include "picture_icon.h"
#include "prediction_page.h"
#include "program_text_page.h"
#include "step_announcer.h"
#include "task_list_page.h"
#include "task_text_decoding.h"
#include "value_table_page.h"

namespace {

const QSize ClientSize(1056, 639);
const QSize PageSize(1048, 611);

// Each of the five buttons with whether it is to be on.
std::array<std::pair<QPushButton *, bool>, 5> buttonsAndStates(const DemonstrationPage &page,
                                                               const engine::ButtonStates &on) {
    return {{{page.startButton(), on.start},
             {page.nextButton(), on.next},
             {page.stopButton(), on.stop},
             {page.autoButton(), on.automatic},
             {page.pauseButton(), on.pause}}};
}

}  // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent),
      taskListPage_(new TaskListPage(this)),
      ownProgramPage_(new OwnProgramPage(this)),
      valueTablePage_(new ValueTablePage(this)),
      predictionPage_(new PredictionPage(this)),

      stepAnnouncer_(new StepAnnouncer(this)) {
    setObjectName(QStringLiteral("mainWindow"));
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
    // One step a second, to the millisecond.
    stepTimer_ = new IntervalTimer(QStringLiteral("stepTimer"), 1000, this);
    connect(stepTimer_, &IntervalTimer::timeout, this, &MainWindow::onStepTimerTimeout);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            &MainWindow::toggleAnnouncing);

    pages_->addTab(taskListPage_, QStringLiteral("Задания"));
    connect(taskListPage_, &TaskListPage::builtInTaskChosen, this, [this] {
        showBuiltInTask();
        pages_->setCurrentIndex(0);
    });
    connect(taskListPage_, &TaskListPage::taskFileChosen, this, &MainWindow::openChosenTask);
    pages_->addTab(ownProgramPage_, QStringLiteral("Своя программа"));
    connect(ownProgramPage_, &OwnProgramPage::showRequested, this, &MainWindow::showOwnProgram);
    pages_->addTab(valueTablePage_, QStringLiteral("Таблица значений"));
    pages_->addTab(predictionPage_, QStringLiteral("Проверь себя"));
    connect(predictionPage_, &PredictionPage::showStepsRequested, this, [this] {
        pages_->setCurrentIndex(0);
        if (runControl_->mode() == engine::RunMode::Idle)
            onAutoClicked();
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

void MainWindow::showBuiltInTask() {
    showTask(std::make_unique<engine::Task>(engine::builtin::task()));
    setWindowTitle(QStringLiteral("Обработка массивов. ЕГЭ 2011. A17-34."));
}

// The task's program on the page, and run control for it, idle, its buttons as it says; the
// counter shows the run's length. The record of every step, which the table and the check
// read, waits until one of them asks.
void MainWindow::runOnPage() {
    program_ = std::make_unique<engine::RecordedRun>(*recording_, *demonstrationPage_);
    engine::RunObserver &observer = *this;
    runControl_ = std::make_unique<engine::RunControl>(*program_, *demonstrationPage_, observer);
    showButtons(runControl_->buttons());
    showStepCounter();
}

void MainWindow::showStepCounter() {
    const int length = recording_->length();
    const int shown = runControl_->shownStep();
    demonstrationPage_->stepCounter()->setText(
        QStringLiteral("Шаг %1 из %2").arg(shown).arg(length));
    QSlider *slider = demonstrationPage_->stepSlider();
    const QSignalBlocker quiet(slider);  // the slider follows the run here, it does not lead it
    slider->setRange(0, length);
    slider->setValue(shown);
    // After Stop the table keeps the rows of the run it stopped; a new run begins a new table.
    if (shown > 0)
        valueTablePage_->showSteps(shown);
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

void MainWindow::showTask(std::unique_ptr<engine::Task> task) {
    QStringList lines;
    for (const std::string &line : task->lines) lines << QString::fromStdString(line);
    const QString statement = task->statement.empty()
                                  ? QStringLiteral(
                                        "Задание: определить, чему окажутся равны "
                                        "элементы массива.")
                                  : QString::fromStdString(task->statement);
    const engine::MemoryLayout &memory = task->program.memory;
    const int shown = pages_->currentIndex();
    // Run control and the program paint on the page about to go, and run the task shown
    // before, which goes only after them.
    stepTimer_->stop();
    valueTablePage_->setRecordSource({});
    runControl_.reset();
    program_.reset();
    delete demonstrationPage_;
    delete programTextPage_;
    recording_.reset();
    task_ = std::move(task);
    // The run is performed once, silently, as the task opens, and every step is shown from
    // its record: the cells are laid out for the widest value the run will show, and going to
    // any step is as quick as the next.
    const engine::pascal::Program *program = &task_->program;
    recording_ = std::make_unique<engine::RunRecording>(
        memory, int(lines.size()), [program](engine::Display &display) {
            return std::make_unique<engine::Tracer>(*program, display);
        });
    // Made as the window's children, so they are laid out in its font; the tabs then take them.
    demonstrationPage_ = new DemonstrationPage(statement, lines, memory, task_->placement,
                                               recording_->longestCaptions(), this);
    programTextPage_ = new ProgramTextPage(lines, this);
    pages_->insertTab(0, demonstrationPage_, QStringLiteral("Демонстрация"));
    pages_->insertTab(1, programTextPage_, QStringLiteral("Скопировать текст программы"));
    pages_->setCurrentIndex(std::max(0, shown));
    demonstrationPage_->showHint(task_->hintBlock);
    demonstrationPage_->announceBox()->setChecked(stepAnnouncer_->isOn());
    connect(demonstrationPage_->announceBox(), &QCheckBox::toggled, stepAnnouncer_,
            &StepAnnouncer::setOn);
    ownProgramPage_->setOpenTaskText(lines.join('\n'));
    connectButtons();
    createShortcuts();
    leaveKeypadToScreenReader();
    runOnPage();
    valueTablePage_->setTask(statement, lines);
    const engine::RecordSource record = [this]() -> const engine::RunRecording & {
        return *recording_;
    };
    valueTablePage_->setRecordSource(record);
    predictionPage_->setTask(statement, lines, memory, task_->program.elementTypes,
                             task_->answerOptions, record);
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

// A fault at a declaration of the program, which begins on the text's line `firstLine`.
TaskReading refusalInProgram(const engine::Fault &fault, int firstLine) {
    return refusal(fault, {fault.place.line + firstLine - 1, fault.place.column});
}

TaskReading readTaskText(const QByteArray &text) {
    TaskReading reading;
    try {
        reading.task = std::make_unique<engine::Task>(engine::readTask(text.toStdString()));
    } catch (const engine::TaskError &error) {
        return refusal(error.fault, error.inText);
    }
    // The memory view has room for so many variables and a row of so many cells, and no more.
    const engine::Task &task = *reading.task;
    const std::vector<std::string> &variables = task.program.memory.variables;
    if (int(variables.size()) > DemonstrationPage::MostVariables) {
        const engine::Place &at =
            task.program.variablePlaces.at(std::size_t(DemonstrationPage::MostVariables));
        return refusalInProgram(
            {engine::FaultKind::TooManyVariables,
             at,
             {std::to_string(variables.size()), std::to_string(DemonstrationPage::MostVariables)}},
            task.firstLine);
    }
    for (std::size_t a = 0; a < task.program.memory.arrays.size(); ++a) {
        const engine::ArrayShape &shape = task.program.memory.arrays[a];
        if (shape.size() <= DemonstrationPage::MostCellsInARow)
            continue;
        return refusalInProgram({engine::FaultKind::ArrayTooLarge,
                                 task.program.arrayPlaces[a],
                                 {shape.name, std::to_string(shape.size()),
                                  std::to_string(DemonstrationPage::MostCellsInARow)}},
                                task.firstLine);
    }
    return reading;
}

}  // namespace

bool MainWindow::openTaskFile(const QString &path, QString *error) {
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Не удалось открыть файл %1: %2").arg(name, file.errorString());
        return false;
    }
    const TaskText decoded = decodeTaskFile(file.readAll());
    TaskReading reading = readTaskText(decoded.text.toUtf8());
    if (!reading.task) {
        *error = QStringLiteral("%1, строка %2, позиция %3: %4")
                     .arg(name)
                     .arg(reading.place.line)
                     .arg(reading.place.column)
                     .arg(reading.fault);
        return false;
    }
    showTask(std::move(reading.task));
    setWindowTitle(QStringLiteral("%1 — Обработка массивов").arg(name));
    if (decoded.guessed)
        tellEncodingAssumed(name, decoded.encoding);
    return true;
}

// Over the window, without holding up whoever opened the file: the task is already shown, and
// the notice only says how its letters were read.
void MainWindow::tellEncodingAssumed(const QString &fileName, const QString &encoding) {
    delete findChild<QMessageBox *>(QStringLiteral("encodingNotice"), Qt::FindDirectChildrenOnly);
    auto *notice = new QMessageBox(QMessageBox::Information, QStringLiteral("Кодировка файла"),
                                   QStringLiteral("Файл прочитан в кодировке %1.").arg(encoding),
                                   QMessageBox::Ok, this);
    notice->setObjectName(QStringLiteral("encodingNotice"));
    notice->setInformativeText(
        QStringLiteral("Файл «%1» сохранён не в UTF-8. Если буквы в задании выглядят "
                       "неверно, сохраните файл в UTF-8.")
            .arg(fileName));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

void MainWindow::showOwnProgram(const QString &text) {
    TaskReading reading = readTaskText(text.toUtf8());
    if (!reading.task) {
        // The editor holds the whole text, and numbers its lines from the text's first.
        ownProgramPage_->showFault(reading.inText.line, reading.inText.column, reading.fault);
        return;
    }
    showTask(std::move(reading.task));
    setWindowTitle(QStringLiteral("Своя программа — Обработка массивов"));
    pages_->setCurrentIndex(0);
}

void MainWindow::connectButtons() {
    const DemonstrationPage *page = demonstrationPage_;
    connect(page->startButton(), &QPushButton::clicked, this, &MainWindow::onStartClicked);
    connect(page->nextButton(), &QPushButton::clicked, this, &MainWindow::onNextClicked);
    connect(page->stopButton(), &QPushButton::clicked, this, &MainWindow::onStopClicked);
    connect(page->autoButton(), &QPushButton::clicked, this, &MainWindow::onAutoClicked);
    connect(page->pauseButton(), &QPushButton::clicked, this, &MainWindow::onPauseClicked);
    connect(page->stepSlider(), &QSlider::valueChanged, this, &MainWindow::goToStep);
    connect(page->paceBox(), &QComboBox::currentIndexChanged, this, &MainWindow::onPaceChosen);
    page->paceBox()->setCurrentIndex(paceIndex_);
}

// Keys for the buttons, while the demonstration is shown: the shortcuts belong to its page, and
// a hidden page's shortcuts do not fire. Space and Enter stay with the focused button; a text
// box keeps the keys that move its caret. Run control ignores a command whose button is off.
void MainWindow::createShortcuts() {
    const DemonstrationPage *page = demonstrationPage_;
    const struct {
        QPushButton *button;
        QKeySequence key;
        QString hint;
        void (MainWindow::*command)();
    } keys[] = {
        {page->startButton(), QKeySequence(Qt::CTRL | Qt::Key_R),
         QStringLiteral("Начать прогон по шагам (Ctrl+R)"), &MainWindow::onStartClicked},
        {page->nextButton(), QKeySequence(Qt::Key_Right),
         QStringLiteral("Следующий шаг (→); шаг назад (←)"), &MainWindow::onNextClicked},
        {page->stopButton(), QKeySequence(Qt::Key_Escape),
         QStringLiteral("Остановить прогон (Esc)"), &MainWindow::onStopClicked},
        {page->autoButton(), QKeySequence(Qt::Key_A), QStringLiteral("Автоматический прогон (A)"),
         &MainWindow::onAutoClicked},
        {page->pauseButton(), QKeySequence(Qt::Key_P), QStringLiteral("Пауза и продолжение (P)"),
         &MainWindow::onPauseClicked},
    };
    for (const auto &k : keys) {
        k.button->setToolTip(k.hint);
        connect(new QShortcut(k.key, demonstrationPage_), &QShortcut::activated, this, k.command);
    }
    using Command = void (MainWindow::*)();
    const std::array<std::pair<Qt::Key, Command>, 5> moreKeys{{
        {Qt::Key_Left, &MainWindow::onBackPressed},
        {Qt::Key_Backspace, &MainWindow::onBackPressed},
        {Qt::Key_Home, &MainWindow::goToFirstStep},
        {Qt::Key_End, &MainWindow::goToLastStep},
        {Qt::Key_S, &MainWindow::chooseNextPace},
    }};
    for (const auto &[key, command] : moreKeys)
        connect(new QShortcut(QKeySequence(key), demonstrationPage_), &QShortcut::activated, this,
                command);
    page->announceBox()->setToolTip(
        QStringLiteral("Программа чтения с экрана проговаривает каждый шаг прогона (F2)"));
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

// A screen reader takes the keypad's keys before the program sees them, but Qt waits for its
// answer only a tenth of a second: a busy machine's screen reader answers later, and the key
// comes to the focused control as well. There a keypad arrow would move the focus from a
// button to its neighbour (Next to Stop, then past the disabled Auto to Pause), or move the
// slider or the pace box. The text boxes keep the keypad, as they keep the arrows.
void MainWindow::leaveKeypadToScreenReader() {
    const DemonstrationPage *page = demonstrationPage_;
    const std::array<QWidget *, 8> controls{
        page->startButton(), page->nextButton(),  page->stopButton(), page->autoButton(),
        page->pauseButton(), page->announceBox(), page->stepSlider(), page->paceBox()};
    for (QWidget *control : controls) control->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = dynamic_cast<const QKeyEvent *>(event);
        if (key != nullptr && key->modifiers().testFlag(Qt::KeypadModifier))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::centreOnScreen() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(ClientSize.width() / 2, ClientSize.height() / 2));
    }
}

void MainWindow::perform(const std::function<void(engine::RunControl &)> &command) {
    stepAnnouncer_->noteBefore(*demonstrationPage_, *runControl_);
    command(*runControl_);
    stepAnnouncer_->announceChange(*demonstrationPage_, *runControl_);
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
    if (!runControl_->canGoBack())
        return;
    perform(&engine::RunControl::back);
}

void MainWindow::goToStep(int step) {
    if (step < 1 || step == runControl_->shownStep()) {
        showStepCounter();
        return;
    }
    perform([step](engine::RunControl &run) { run.goToStep(step); });
}

void MainWindow::goToLastStep() {
    goToStep(recording_->length());
}

// The pace holds for every task until it is chosen again.
void MainWindow::onPaceChosen(int index) {
    paceIndex_ = index;
    stepTimer_->setInterval(demonstrationPage_->paceBox()->itemData(index).toInt());
}

void MainWindow::chooseNextPace() {
    QComboBox *pace = demonstrationPage_->paceBox();
    pace->setCurrentIndex((pace->currentIndex() + 1) % pace->count());
}

void MainWindow::toggleAnnouncing() {
    const bool on = !stepAnnouncer_->isOn();
    demonstrationPage_->announceBox()->setChecked(on);
    stepAnnouncer_->say(on ? QStringLiteral("Шаги озвучиваются.")
                           : QStringLiteral("Шаги не озвучиваются."));
}

void MainWindow::buttonsChanged(const engine::ButtonStates &buttons) {
    showButtons(buttons);
}

// The buttons that come on first, so that the focus can go to one of them before the focused
// button goes off: Qt would hand it on to the next control that takes it, the screen.
void MainWindow::showButtons(const engine::ButtonStates &buttons) {
    const auto states = buttonsAndStates(*demonstrationPage_, buttons);
    for (const auto &[button, on] : states)
        if (on)
            button->setEnabled(true);
    const QWidget *focused = focusWidget();
    if (std::any_of(states.begin(), states.end(),
                    [focused](const auto &s) { return s.first == focused && !s.second; }))
        handFocusOn(buttons);
    for (const auto &[button, on] : states)
        if (!on)
            button->setEnabled(false);
}

// To the button that carries the run on: Next in a run by hand, Pause in an automatic run,
// Start when the run is over.
void MainWindow::handFocusOn(const engine::ButtonStates &buttons) {
    const DemonstrationPage *page = demonstrationPage_;
    if (buttons.next)
        page->nextButton()->setFocus();
    else if (buttons.pause)
        page->pauseButton()->setFocus();
    else
        page->startButton()->setFocus();
}

void MainWindow::timerArmedChanged(bool armed) {
    if (armed)
        stepTimer_->start();
    else
        stepTimer_->stop();
}
