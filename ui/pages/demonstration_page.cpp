// The first tab's layout: every control, its place and size (x, y, width, height relative to
// its parent, in pixels), its captions, fonts and colours, and the display primitives on them.
// The memory view lays out its own cells.
#include "pages/demonstration_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "look/colours.h"
#include "look/fonts.h"
#include "look/picture_icon.h"
#include "widgets/bevel_panel.h"
#include "widgets/label_layer.h"
#include "widgets/listing_line.h"
#include "widgets/memo_box.h"
#include "widgets/memory_cell.h"
#include "widgets/memory_view.h"
#include "widgets/run_button.h"
#include "window/idle_server_sync.h"

namespace {

const QString Tahoma = QStringLiteral("Tahoma");
const QString CourierNew = QStringLiteral("Courier New");
// The screen's panel, at the foot of the memory panel.
constexpr int ScreenPanelHeight = 266;
// Rows kept in view above and below the current line of a listing that scrolls.
constexpr int RowsAroundCurrentLine = 3;

BevelPanel *addPanel(const QString &name, QWidget *parent, const QRect &geometry,
                     BevelPanel::Bevel bevel = BevelPanel::Bevel::Raised) {
    auto *panel = new BevelPanel(name, parent);
    panel->setGeometry(geometry);
    panel->setOuterBevel(bevel);
    return panel;
}

BevelPanel *addWhiteColumn(const QString &name, QWidget *parent, const QRect &geometry) {
    BevelPanel *panel = addPanel(name, parent, geometry, BevelPanel::Bevel::None);
    panel->setColour(colours::White);
    panel->setOpaque(true);
    return panel;
}

// A label's text in one colour, enabled or disabled.
void paintInk(QLabel *label, const QColor &ink) {
    label->setPalette(colours::inked(label->palette(), ink));
}

// A label drawn in its own font colour even where it is disabled, as themed desktops draw a
// disabled label; screen readers still learn that it is disabled. Its height is the desktop's
// line height and its text sits on the bottom, which puts the baseline where the layout has it.
QLabel *addLabel(const QString &name, QWidget *parent, const QString &text, const QFont &font,
                 const QColor &ink = QColor(), bool disabled = false) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    paintInk(label, ink.isValid() ? ink : palette.color(QPalette::Active, QPalette::WindowText));
    label->setEnabled(!disabled);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->resize(textWidth(text, font), lineHeight(font));
    return label;
}

// A label at a fixed place. Where a stand-in font is wider than the one it was laid out for,
// it grows rather than clip its text.
QLabel *addLabelAt(const QString &name, QWidget *parent, const QRect &geometry, const QString &text,
                   const QFont &font, const QColor &ink = QColor(), bool disabled = false) {
    QLabel *label = addLabel(name, parent, text, font, ink, disabled);
    label->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(label->size())));
    return label;
}

// A heading docked to the top of its parent's client area, inset by the margins
// 3 left and 1 top, right and bottom.
QLabel *addHeading(const QString &name, BevelPanel *parent, const QString &text) {
    const QRect client = parent->clientRect();
    return addLabelAt(name, parent, {client.left() + 3, client.top() + 1, client.width() - 4, 23},
                      text, pixelFont(Tahoma, 19), colours::Silver, true);
}

QPushButton *addButton(const QString &name, QWidget *parent, const QRect &geometry,
                       const QString &text, const QString &picture) {
    auto *button = new RunButton(pictureIcon(picture), text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setIconSize(QSize(24, 24));
    return button;
}

// The width of the column of line numbers: room for the widest number's ink, right-aligned.
int numbersWidth(const QFont &font, int lineCount) {
    constexpr int NarrowestNumbers = 30;
    const QString widest = QString::number(lineCount);
    const QFontMetrics metrics(font);
    return std::max(NarrowestNumbers,
                    metrics.horizontalAdvance(widest) - metrics.boundingRect(widest).left());
}

// The rows each of the program's lines takes, each row `width` pixels wide.
std::vector<int> rowsOfLines(const QStringList &lines, const QFont &font, int width) {
    std::vector<int> rows(std::size_t(lines.size()));
    std::transform(lines.begin(), lines.end(), rows.begin(),
                   [&](const QString &line) { return ListingLine::rowsNeeded(line, font, width); });
    return rows;
}

}  // namespace

DemonstrationPage::DemonstrationPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("demonstrationPage"));
    // The page fills itself with its tab's colour, so that a step's repaint stops at it rather
    // than painting the tab widget, its stack of pages and the window under each changed control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    createTaskStrip();
    createButtonBar();
    listingPanel_ = addPanel(QStringLiteral("listingPanel"), this, {0, 27, 387, 542});
    listingPanel_->setCaption(QStringLiteral("Panel8"));  // covered by the three columns
    createMemoryView();
    connectControls();
    createShortcuts();
    leaveKeypadToScreenReader();
}

// The controls of the run stay, and keep the focus they have; the screen is emptied for the
// task's run.
void DemonstrationPage::showTask(const QString &statement, const QStringList &programLines,
                                 const engine::MemoryLayout &memory,
                                 engine::CellPlacement placement,
                                 const engine::CaptionsByName &captions, bool showsCalls,
                                 const QString &input) {
    statement_->setText(statement);
    showListing(programLines);
    memoryView_->showMemory(memory, captions, placement, showsCalls, input);
    screen_->clearLines();
}

void DemonstrationPage::showInputRead(int characters) {
    memoryView_->showInputRead(characters);
}

void DemonstrationPage::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), paneColour());
}

// Read from the style, which paints a tab's pane in one colour inside its frame: a sample of
// the pane, painted once for each palette, gives it.
QColor DemonstrationPage::paneColour() {
    if (palette().cacheKey() == paneColourPalette_)
        return paneColour_;
    QStyleOptionTabWidgetFrame pane;
    pane.initFrom(this);
    pane.rect = QRect(0, 0, 32, 32);
    QImage sample(pane.rect.size(), QImage::Format_RGB32);
    sample.fill(palette().color(QPalette::Window));
    QPainter painter(&sample);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &pane, &painter, this);
    painter.end();
    paneColour_ = sample.pixelColor(pane.rect.center());
    paneColourPalette_ = palette().cacheKey();
    return paneColour_;
}

void DemonstrationPage::createTaskStrip() {
    BevelPanel *strip = addPanel(QStringLiteral("taskStrip"), this, {0, 0, 1048, 27});
    statement_ = addLabel(QStringLiteral("taskStatement"), strip, QString(), font());
    const QRect client = strip->clientRect();
    statement_->setGeometry(client.left(), client.top(), client.width(), statement_->height());
    statement_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    laidOutStatement_ = statement_->geometry();
}

void DemonstrationPage::createButtonBar() {
    BevelPanel *bar = addPanel(QStringLiteral("buttonBar"), this, {0, 569, 1048, 42});
    new IdleServerSync(bar);
    startButton_ = addButton(QStringLiteral("startButton"), bar, {0, 1, 81, 40}, "Start", "start");
    nextButton_ = addButton(QStringLiteral("nextButton"), bar, {81, 1, 75, 40}, "Next", "next");
    stopButton_ = addButton(QStringLiteral("stopButton"), bar, {156, 1, 75, 40}, "Stop", "stop");
    autoButton_ = addButton(QStringLiteral("autoButton"), bar, {249, 1, 81, 40}, "Auto", "auto");
    pauseButton_ =
        addButton(QStringLiteral("pauseButton"), bar, {330, 1, 81, 40}, "Pause", "pause");
    pauseButton_->setCheckable(true);
    QWidget::setTabOrder(startButton_, nextButton_);
    QWidget::setTabOrder(nextButton_, stopButton_);
    QWidget::setTabOrder(stopButton_, autoButton_);
    QWidget::setTabOrder(autoButton_, pauseButton_);
    createStepControls(bar);

    // Each step is spoken for a pupil who follows the run by ear; a sighted class may turn it off.
    announceBox_ = new QCheckBox(QStringLiteral("Озвучивать шаги"), bar);
    announceBox_->setObjectName(QStringLiteral("announceBox"));
    announceBox_->setChecked(true);
    announceBox_->adjustSize();
    announceBox_->move(420, (bar->height() - announceBox_->height()) / 2);
    QWidget::setTabOrder(pauseButton_, announceBox_);
    QWidget::setTabOrder(announceBox_, stepSlider_);
    QWidget::setTabOrder(stepSlider_, paceBox_);

    // The credit line keeps to the right edge, growing to the left if its text needs more room.
    const QRect credit(865, 25, 180, 13);
    QLabel *creditLine = addLabelAt(QStringLiteral("creditLine"), bar, credit,
                                    QStringLiteral("Учебная демонстрация, ЕГЭ 2011"), font());
    creditLine->move(credit.right() + 1 - creditLine->width(), credit.top());
    creditLine->setAlignment(Qt::AlignRight | Qt::AlignBottom);
}

// In the bar's free space between Pause and the credit line: which step is shown, a slider to
// go to any step, and the pause between automatic steps.
void DemonstrationPage::createStepControls(BevelPanel *bar) {
    stepCounter_ = addLabelAt(QStringLiteral("stepCounter"), bar, {570, 13, 112, 16},
                              QStringLiteral("Шаг 0 из 0"), font());
    laidOutCounter_ = stepCounter_->geometry();

    stepSlider_ = new QSlider(Qt::Horizontal, bar);
    stepSlider_->setObjectName(QStringLiteral("stepSlider"));
    stepSlider_->setGeometry(686, 10, 100, 22);
    stepSlider_->setAccessibleName(QStringLiteral("Шаг прогона"));
    stepSlider_->setToolTip(
        QStringLiteral("Перейти к любому шагу (Home — к первому, End — к последнему)"));
    stepSlider_->setPageStep(10);

    paceBox_ = new QComboBox(bar);
    paceBox_->setObjectName(QStringLiteral("paceBox"));
    paceBox_->setGeometry(792, 9, 66, 24);
    paceBox_->setAccessibleName(QStringLiteral("Пауза между шагами"));
    paceBox_->setToolTip(QStringLiteral("Пауза между шагами автоматического прогона (S)"));
    const std::pair<const char *, int> paces[] = {
        {"0,5 с", 500}, {"1 с", 1000}, {"2 с", 2000}, {"3 с", 3000}};
    for (const auto &[text, milliseconds] : paces)
        paceBox_->addItem(QString::fromUtf8(text), milliseconds);
    paceBox_->setCurrentIndex(1);
}

// The listing: a column of line numbers, a gap, and the program's lines, each row as high as
// the font so that every number stands level with its line. A line too long for the column
// goes on in the rows under it. A program whose rows are more than the column holds has them
// drawn smaller, down to a size still read from the back of a classroom; one longer still
// scrolls, and the current line is kept in view. The listing shown before goes.
void DemonstrationPage::showListing(const QStringList &programLines) {
    constexpr int GapWidth = 15;
    constexpr int LargestRowFont = 24;
    constexpr int SmallestRowFont = 16;
    forgetListing();
    BevelPanel *panel = listingPanel_;
    const QRect client = panel->clientRect();
    const int lineCount = int(programLines.size());

    QFont font = this->font();
    font.setBold(true);
    int numberWidth = 0;
    int codeWidth = 0;
    int rows = 0;
    std::vector<int> lineRows;  // each line's, as counted for the size chosen
    const auto layOutAt = [&](int pixels, int scrollBarWidth) {
        font.setPixelSize(pixels);
        numberWidth = numbersWidth(font, lineCount);
        codeWidth = client.width() - numberWidth - GapWidth - scrollBarWidth;
        lineRows = rowsOfLines(programLines, font, codeWidth);
        rows = std::accumulate(lineRows.begin(), lineRows.end(), 0);
        return rows * lineHeight(font) <= client.height();
    };
    bool fits = false;
    for (int pixels = LargestRowFont; !fits && pixels >= SmallestRowFont; --pixels)
        fits = layOutAt(pixels, 0);

    QWidget *rowsParent = panel;
    QRect area = client;
    if (!fits) {
        listingScroll_ = new QScrollArea(panel);
        listingScroll_->setObjectName(QStringLiteral("listingScroll"));
        listingScroll_->setGeometry(client);
        listingScroll_->setFrameShape(QFrame::NoFrame);
        listingScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        listingScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        layOutAt(SmallestRowFont, listingScroll_->verticalScrollBar()->sizeHint().width());
        rowsParent = new QWidget;
        rowsParent->setObjectName(QStringLiteral("listingRows"));
        area = QRect(0, 0, numberWidth + GapWidth + codeWidth, rows * lineHeight(font));
        rowsParent->resize(area.size());
        listingScroll_->setWidget(rowsParent);
    }
    BevelPanel *numbers = addWhiteColumn(QStringLiteral("lineNumberColumn"), rowsParent,
                                         {area.left(), area.top(), numberWidth, area.height()});
    addWhiteColumn(QStringLiteral("listingGap"), rowsParent,
                   {area.left() + numberWidth, area.top(), GapWidth, area.height()});
    BevelPanel *code = addWhiteColumn(
        QStringLiteral("listingColumn"), rowsParent,
        {area.left() + numberWidth + GapWidth, area.top(), codeWidth, area.height()});

    rowHeight_ = lineHeight(font);
    // Each number stands right-aligned on its line's first row, light grey on the white column.
    lineNumbers_ = new LabelLayer(QStringLiteral("lineNumbers"), font, lineNumberInk(),
                                  Qt::AlignRight | Qt::AlignBottom, numbers);
    lineNumbers_->setAccessibleName(QStringLiteral("Номера строк"));
    int top = 0;
    for (int j = 0; j < lineCount; ++j) {
        auto *line =
            new ListingLine(QStringLiteral("listingLine%1").arg(j + 1), programLines[j], code);
        line->setFont(font);
        line->placeInRows(top, code->width(), rowHeight_, lineRows[std::size_t(j)]);
        lines_.push_back(line);
        lineNumbers_->addLabel(QString::number(j + 1), {0, top, numbers->width(), rowHeight_});
        top += line->height();
    }
    // Made after the page was shown, the columns are shown as showing the page would show them.
    for (QWidget *part : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) part->show();
}

void DemonstrationPage::forgetListing() {
    qDeleteAll(listingPanel_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    lines_.clear();
    lineNumbers_ = nullptr;
    listingScroll_ = nullptr;
}

QColor DemonstrationPage::lineNumberInk() const {
    return projectorLook_ ? colours::ProjectorCaptionInk : colours::LineNumberGrey;
}

// The memory view takes the panel's room between its heading and the screen.
void DemonstrationPage::createMemoryView() {
    BevelPanel *panel = addPanel(QStringLiteral("memoryPanel"), this, {387, 27, 661, 542});
    panel->setOpaque(true);
    QLabel *heading = addHeading(QStringLiteral("memoryHeading"), panel, QStringLiteral("Память:"));
    headings_.push_back(heading);
    const QRect client = panel->clientRect();
    const int top = heading->geometry().bottom() + 1;
    memoryView_ = new MemoryView(panel);
    memoryView_->setGeometry(client.left(), top, client.width(),
                             client.bottom() + 1 - ScreenPanelHeight - top);
    createScreen(panel);
}

void DemonstrationPage::createScreen(BevelPanel *memoryPanel) {
    const QRect client = memoryPanel->clientRect();
    BevelPanel *panel = addPanel(
        QStringLiteral("screenPanel"), memoryPanel,
        {client.left(), client.bottom() + 1 - ScreenPanelHeight, client.width(), ScreenPanelHeight},
        BevelPanel::Bevel::None);
    QLabel *heading = addHeading(QStringLiteral("screenHeading"), panel, QStringLiteral("Экран:"));
    headings_.push_back(heading);

    screen_ = new MemoBox(QStringLiteral("screen"), panel);
    const int top = heading->geometry().bottom() + 2;  // below the heading's bottom margin
    screen_->setGeometry(0, top, panel->width(), panel->height() - top);
    screen_->setAccessibleName(QStringLiteral("Экран"));
    screen_->setFont(pixelFont(CourierNew, 27, true));
    screen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A line is shown as the program printed it: a line wrapped by the box reads as a writeln.
    // A line wider than the box scrolls sideways, and the sign over the box says so.
    screen_->setLineWrapMode(QPlainTextEdit::NoWrap);
    wideLineSign_ =
        addLabelAt(QStringLiteral("wideLineSign"), panel, {355, 1, 301, 23},
                   QStringLiteral("строка шире экрана"), pixelFont(Tahoma, 19), colours::Maroon);
    wideLineSign_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    wideLineSign_->setAccessibleName(wideLineSign_->text());
    wideLineSign_->setToolTip(
        QStringLiteral("Строка шире экрана: её конец — за правым краем, прокрутите вправо"));
    wideLineSign_->hide();
    connect(screen_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int, int maximum) { showWideLineSign(maximum > 0); });
    QPalette palette = screen_->palette();
    palette.setColor(QPalette::Base, colours::Cream);
    screen_->setPalette(palette);
    QWidget::setTabOrder(paceBox_, screen_);
}

void DemonstrationPage::showHint(const engine::IndexSet &lines) {
    for (std::size_t j = 0; j < lines_.size(); ++j)
        lines_[j]->setBlock(lines.contains(int(j) + 1) ? ListingLine::Block::Hint
                                                       : ListingLine::Block::None);
}

int DemonstrationPage::listingLineCount() const {
    return int(lines_.size());
}

void DemonstrationPage::setLineCurrent(int index, bool current) {
    ListingLine *line = lines_.at(std::size_t(index));
    line->setCurrent(current);
    // A few rows on either side of the current line are in view too, as many as the listing
    // has room for: the learner sees where the step came from and where it goes.
    if (current && listingScroll_) {
        const int spareRows = (listingScroll_->viewport()->height() - line->height()) / rowHeight_;
        const int rowsAround = std::clamp(spareRows / 2, 0, RowsAroundCurrentLine);
        listingScroll_->ensureVisible(0, line->y() + line->height() / 2, 0,
                                      (line->height() + 1) / 2 + rowsAround * rowHeight_);
    }
}

void DemonstrationPage::setLineInBlock(int index, bool inBlock) {
    lines_.at(std::size_t(index))
        ->setBlock(inBlock ? ListingLine::Block::Loop : ListingLine::Block::None);
}

void DemonstrationPage::setCellCaption(const engine::CellId &cell, const std::string &text) {
    if (MemoryCell *shown = memoryView_->cell(cell))
        shown->setValue(QString::fromStdString(text));
}

void DemonstrationPage::setCellState(const engine::CellId &cell, engine::CellState state) {
    memoryView_->setCellState(cell, state);
}

void DemonstrationPage::eraseScreen() {
    screen_->clearLines();
}

int DemonstrationPage::screenLineCount() const {
    return screen_->lineCount();
}

std::string DemonstrationPage::screenLineText(int index) const {
    return screen_->line(index).toStdString();
}

void DemonstrationPage::replaceScreenLine(int index, const std::string &text) {
    screen_->setLine(index, QString::fromStdString(text));
    followScreenEnd();
}

void DemonstrationPage::truncateScreen(int count) {
    screen_->truncateLines(count);
    followScreenEnd();
}

void DemonstrationPage::appendScreenLine(const std::string &text) {
    screen_->addLine(QString::fromStdString(text));
    followScreenEnd();
}

void DemonstrationPage::appendScreenLines(const std::vector<std::string> &lines) {
    QStringList added;
    added.reserve(qsizetype(lines.size()));
    for (const std::string &line : lines) added.append(QString::fromStdString(line));
    screen_->addLines(added);
    followScreenEnd();
}

// Where the program prints, as a terminal follows it: the end of the last line.
void DemonstrationPage::followScreenEnd() {
    screen_->showLineEnd(screen_->lineCount() - 1);
}

void DemonstrationPage::showWideLineSign(bool wide) {
    wideLineSign_->setVisible(wide);
    screen_->setAccessibleDescription(wide ? wideLineSign_->text() : QString());
}

// The page's controls say what the learner asked for; what it does to the run is the window's.
void DemonstrationPage::connectControls() {
    connect(startButton_, &QPushButton::clicked, this, &DemonstrationPage::startClicked);
    connect(nextButton_, &QPushButton::clicked, this, &DemonstrationPage::nextClicked);
    connect(stopButton_, &QPushButton::clicked, this, &DemonstrationPage::stopClicked);
    connect(autoButton_, &QPushButton::clicked, this, &DemonstrationPage::autoClicked);
    connect(pauseButton_, &QPushButton::clicked, this, &DemonstrationPage::pauseClicked);
    connect(stepSlider_, &QSlider::valueChanged, this, &DemonstrationPage::stepChosen);
    connect(paceBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Q_EMIT paceChosen(paceBox_->itemData(index).toInt()); });
    connect(announceBox_, &QCheckBox::toggled, this, &DemonstrationPage::announcingToggled);
}

// Keys for the buttons, while the demonstration is shown: the shortcuts belong to this page,
// and a hidden page's shortcuts do not fire. Space and Enter stay with the focused button; a
// text box keeps the keys that move its caret. The window ignores a command whose button is
// off.
void DemonstrationPage::createShortcuts() {
    const struct {
        QPushButton *button;
        QKeySequence key;
        QString hint;
        void (DemonstrationPage::*signal)();
    } keys[] = {
        {startButton_, QKeySequence(Qt::CTRL | Qt::Key_R),
         QStringLiteral("Начать прогон по шагам (Ctrl+R)"), &DemonstrationPage::startClicked},
        {nextButton_, QKeySequence(Qt::Key_Right),
         QStringLiteral("Следующий шаг (→); шаг назад (←)"), &DemonstrationPage::nextClicked},
        {stopButton_, QKeySequence(Qt::Key_Escape), QStringLiteral("Остановить прогон (Esc)"),
         &DemonstrationPage::stopClicked},
        {autoButton_, QKeySequence(Qt::Key_A), QStringLiteral("Автоматический прогон (A)"),
         &DemonstrationPage::autoClicked},
        {pauseButton_, QKeySequence(Qt::Key_P), QStringLiteral("Пауза и продолжение (P)"),
         &DemonstrationPage::pauseClicked},
    };
    for (const auto &k : keys) {
        k.button->setToolTip(k.hint);
        connect(new QShortcut(k.key, this), &QShortcut::activated, this, k.signal);
    }
    using Signal = void (DemonstrationPage::*)();
    const std::array<std::pair<Qt::Key, Signal>, 5> moreKeys{{
        {Qt::Key_Left, &DemonstrationPage::backRequested},
        {Qt::Key_Backspace, &DemonstrationPage::backRequested},
        {Qt::Key_Home, &DemonstrationPage::firstStepRequested},
        {Qt::Key_End, &DemonstrationPage::lastStepRequested},
        {Qt::Key_S, &DemonstrationPage::chooseNextPace},
    }};
    for (const auto &[key, signal] : moreKeys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, signal);
    announceBox_->setToolTip(
        QStringLiteral("Программа чтения с экрана проговаривает каждый шаг прогона (F2)"));
}

// A screen reader takes the keypad's keys before the program sees them, but Qt waits for its
// answer only a tenth of a second: a busy machine's screen reader answers later, and the key
// comes to the focused control as well. There a keypad arrow would move the focus from a
// button to its neighbour (Next to Stop, then past the disabled Auto to Pause), or move the
// slider or the pace box. The text boxes keep the keypad, as they keep the arrows.
void DemonstrationPage::leaveKeypadToScreenReader() {
    const std::array<QWidget *, 8> controls{startButton_, nextButton_,  stopButton_, autoButton_,
                                            pauseButton_, announceBox_, stepSlider_, paceBox_};
    for (QWidget *control : controls) control->installEventFilter(this);
}

bool DemonstrationPage::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = dynamic_cast<const QKeyEvent *>(event);
        if (key != nullptr && key->modifiers().testFlag(Qt::KeypadModifier))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DemonstrationPage::showFrames(const std::vector<engine::FrameShown> &frames) {
    memoryView_->showFrames(frames);
}

// Pause stays pressed while the run is paused, and a screen reader hears it as pressed.
void DemonstrationPage::showPaused(bool paused) {
    pauseButton_->setChecked(paused);
}

void DemonstrationPage::chooseNextPace() {
    paceBox_->setCurrentIndex((paceBox_->currentIndex() + 1) % paceBox_->count());
}

// The buttons that come on first, so that the focus can go to one of them before the focused
// button goes off: Qt would hand it on to the next control that takes it, the screen.
void DemonstrationPage::showButtons(const engine::ButtonStates &buttons) {
    const std::array<std::pair<QPushButton *, bool>, 5> states{{{startButton_, buttons.start},
                                                                {nextButton_, buttons.next},
                                                                {stopButton_, buttons.stop},
                                                                {autoButton_, buttons.automatic},
                                                                {pauseButton_, buttons.pause}}};
    for (const auto &[button, on] : states)
        if (on)
            button->setEnabled(true);
    const QWidget *focused = window()->focusWidget();
    if (std::any_of(states.begin(), states.end(),
                    [focused](const auto &s) { return s.first == focused && !s.second; }))
        handFocusOn(buttons);
    for (const auto &[button, on] : states)
        if (!on)
            button->setEnabled(false);
}

// To the button that carries the run on: Next in a run by hand, Pause in an automatic run,
// Start when the run is over.
void DemonstrationPage::handFocusOn(const engine::ButtonStates &buttons) {
    if (buttons.next)
        nextButton_->setFocus();
    else if (buttons.pause)
        pauseButton_->setFocus();
    else
        startButton_->setFocus();
}

void DemonstrationPage::showStep(int shown, int length) {
    stepCounter_->setText(QStringLiteral("Шаг %1 из %2").arg(shown).arg(length));
    const QSignalBlocker quiet(stepSlider_);  // the slider follows the run here, not leads it
    stepSlider_->setRange(0, length);
    stepSlider_->setValue(shown);
}

void DemonstrationPage::showPace(int milliseconds) {
    const int index = paceBox_->findData(milliseconds);
    if (index >= 0)
        paceBox_->setCurrentIndex(index);
}

void DemonstrationPage::showAnnouncing(bool on) {
    announceBox_->setChecked(on);
}

void DemonstrationPage::showProjectorLook(bool on) {
    projectorLook_ = on;
    for (QLabel *heading : headings_)
        paintInk(heading, on ? colours::ProjectorCaptionInk : colours::Silver);
    if (lineNumbers_ != nullptr)
        lineNumbers_->setInk(lineNumberInk());
    // The strip and the counter have room for text a third larger, in their own places.
    QFont small = font();
    if (on) {
        small.setPixelSize(15);
        small.setBold(true);
    }
    statement_->setFont(small);
    stepCounter_->setFont(small);
    if (on) {
        statement_->resize(statement_->width(), lineHeight(small));
        stepCounter_->setGeometry(566, 10, 118, lineHeight(small));
    } else {
        statement_->setGeometry(laidOutStatement_);
        stepCounter_->setGeometry(laidOutCounter_);
    }
}
