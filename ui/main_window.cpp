#include "main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "built_in_task.h"
#include "demonstration_page.h"
#include "fonts.h"
#include "interval_timer.h"
#include "page_control.h"
#include "picture_icon.h"
#include "program_text_page.h"

namespace {

const QSize ClientSize(1056, 639);
const QSize PageSize(1048, 611);

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList builtInProgramLines() {
    QStringList lines;
    for (std::string_view line : engine::builtin::ProgramLines) lines << fromUtf8(line);
    return lines;
}

}  // namespace

MainWindow::MainWindow(QWidget *parent) : QWidget(parent) {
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

    createPages();
    // One step a second, to the millisecond.
    stepTimer_ = new IntervalTimer(QStringLiteral("stepTimer"), 1000, this);
    connect(stepTimer_, &IntervalTimer::timeout, this, &MainWindow::onStepTimerTimeout);

    stepMachine_ = std::make_unique<engine::StepMachine>(*demonstrationPage_);
    engine::RunObserver &observer = *this;
    runControl_ =
        std::make_unique<engine::RunControl>(*stepMachine_, *demonstrationPage_, observer);
    demonstrationPage_->MarkBlock(engine::builtin::HintBlock);
    showButtons(runControl_->buttons());

    connectButtons();
    createShortcuts();
    centreOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::createPages() {
    const QStringList lines = builtInProgramLines();
    pages_ = new PageControl(QStringLiteral("pages"), PageSize, this);
    pages_->setGeometry(QRect(QPoint(0, 0), ClientSize));
    // Made as the window's children, so they are laid out in its font; the tabs then take them.
    demonstrationPage_ = new DemonstrationPage(fromUtf8(engine::builtin::Statement), lines,
                                               engine::builtin::memoryLayout(), this);
    programTextPage_ = new ProgramTextPage(lines, this);
    pages_->addTab(demonstrationPage_, QStringLiteral("Демонстрация"));
    pages_->addTab(programTextPage_, QStringLiteral("Скопировать текст программы"));
    pages_->setCurrentIndex(0);
}

void MainWindow::connectButtons() {
    const DemonstrationPage *page = demonstrationPage_;
    connect(page->startButton(), &QPushButton::clicked, this, &MainWindow::onStartClicked);
    connect(page->nextButton(), &QPushButton::clicked, this, &MainWindow::onNextClicked);
    connect(page->stopButton(), &QPushButton::clicked, this, &MainWindow::onStopClicked);
    connect(page->autoButton(), &QPushButton::clicked, this, &MainWindow::onAutoClicked);
    connect(page->pauseButton(), &QPushButton::clicked, this, &MainWindow::onPauseClicked);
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
        {page->autoButton(), QKeySequence(Qt::Key_A),
         QStringLiteral("Автоматический прогон, шаг в секунду (A)"), &MainWindow::onAutoClicked},
        {page->pauseButton(), QKeySequence(Qt::Key_P), QStringLiteral("Пауза и продолжение (P)"),
         &MainWindow::onPauseClicked},
    };
    for (const auto &k : keys) {
        k.button->setToolTip(k.hint);
        connect(new QShortcut(k.key, demonstrationPage_), &QShortcut::activated, this, k.command);
    }
    for (const QKeySequence &back : {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Backspace)})
        connect(new QShortcut(back, demonstrationPage_), &QShortcut::activated, this,
                &MainWindow::onBackPressed);
}

void MainWindow::centreOnScreen() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(ClientSize.width() / 2, ClientSize.height() / 2));
    }
}

void MainWindow::onStartClicked() {
    runControl_->start();
}

void MainWindow::onNextClicked() {
    runControl_->next();
}

void MainWindow::onStopClicked() {
    runControl_->stop();
}

void MainWindow::onAutoClicked() {
    runControl_->startAutomatic();
}

void MainWindow::onPauseClicked() {
    runControl_->togglePause();
}

void MainWindow::onStepTimerTimeout() {
    runControl_->tick();
}

void MainWindow::onBackPressed() {
    if (!runControl_->canGoBack())
        return;
    demonstrationPage_->setUpdatesEnabled(false);  // the replay is painted once, when it is done
    runControl_->back();
    demonstrationPage_->setUpdatesEnabled(true);
}

void MainWindow::buttonsChanged(const engine::ButtonStates &buttons) {
    showButtons(buttons);
}

void MainWindow::showButtons(const engine::ButtonStates &buttons) {
    const DemonstrationPage *page = demonstrationPage_;
    page->startButton()->setEnabled(buttons.start);
    page->nextButton()->setEnabled(buttons.next);
    page->stopButton()->setEnabled(buttons.stop);
    page->autoButton()->setEnabled(buttons.automatic);
    page->pauseButton()->setEnabled(buttons.pause);
}

void MainWindow::timerArmedChanged(bool armed) {
    if (armed)
        stepTimer_->start();
    else
        stepTimer_->stop();
}
