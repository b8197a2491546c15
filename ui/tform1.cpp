// The window's layout: every control, its place and size (x, y, width, height relative to its
// parent, in pixels), its captions, fonts and colours. The listing's lines are added by
// FormCreate; run control is in run_control.cpp.
#include "tform1.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "bevel_panel.h"
#include "colours.h"
#include "fonts.h"
#include "interval_timer.h"
#include "memo_box.h"
#include "memory_cell.h"
#include "page_control.h"
#include "program_text.h"

using engine::Colour;

namespace {

const QString Tahoma = QStringLiteral("Tahoma");
const QString CourierNew = QStringLiteral("Courier New");
// The tab control fills the client area, and a page in it is 8 pixels narrower and 28 lower.
// Positions on the pages are laid out for PageSize, so the two sizes have to change together.
const QSize ClientSize(1056, 639);
const QSize PageSize(1048, 611);

BevelPanel *addPanel(const QString &name, QWidget *parent, const QRect &geometry,
                     BevelPanel::Bevel bevel = BevelPanel::Bevel::Raised) {
    auto *panel = new BevelPanel(name, parent);
    panel->setGeometry(geometry);
    panel->setOuterBevel(bevel);
    return panel;
}

BevelPanel *addWhiteColumn(const QString &name, QWidget *parent, const QRect &geometry) {
    BevelPanel *panel = addPanel(name, parent, geometry, BevelPanel::Bevel::None);
    panel->setColour(engine::clWhite);
    panel->setOpaque(true);
    return panel;
}

// A label drawn in its own font colour even where it is disabled, as themed desktops draw a
// disabled label; screen readers still learn that it is disabled. Its height is the desktop's
// line height and its text sits on the bottom, which puts the baseline where the layout has it.
QLabel *addLabel(const QString &name, QWidget *parent, const QString &text, const QFont &font,
                 Colour colour = engine::clWindowText, bool disabled = false) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // Qt draws a disabled label from the palette's Disabled group, so the ink goes into all three
    // groups. The palette here is a copy and takes effect only when it is set on the label again.
    QPalette palette = label->palette();
    const QColor ink = toQColor(colour, palette);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, ink);
    label->setPalette(palette);
    label->setEnabled(!disabled);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The width comes from the text and is kept; only the height is then replaced by the font's
    // line height. Callers that merely move the label rely on this size.
    label->adjustSize();
    label->resize(label->width(), lineHeight(font));
    return label;
}

// A label at a fixed place. Where a stand-in font is wider than the one it was laid out for,
// it grows rather than clip its text.
QLabel *addLabelAt(const QString &name, QWidget *parent, const QRect &geometry, const QString &text,
                   const QFont &font, Colour colour = engine::clWindowText, bool disabled = false) {
    QLabel *label = addLabel(name, parent, text, font, colour, disabled);
    // expandedTo takes the larger width and the larger height separately: a place of 124 by 29 and
    // a hint of 130 by 27 give 130 by 29. The top left corner stays put, so the label grows to the
    // right and down.
    label->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(label->sizeHint())));
    return label;
}

// A heading docked to the top of its parent's client area, inset by the margins
// 3 left and 1 top, right and bottom.
QLabel *addHeading(const QString &name, BevelPanel *parent, const QString &text) {
    const QRect client = parent->clientRect();
    // The width loses 4 pixels, 3 for the left margin and 1 for the right. The bottom margin is
    // not part of the label: whatever is placed under a heading has to leave that pixel itself.
    return addLabelAt(name, parent, {client.left() + 3, client.top() + 1, client.width() - 4, 23},
                      text, pixelFont(Tahoma, 19), engine::clSilver, true);
}

MemoryCell *addCell(const QString &name, const QString &variable, QWidget *parent,
                    const QRect &geometry) {
    auto *cell = new MemoryCell(name, variable, parent);
    cell->setGeometry(geometry);
    return cell;
}

QPushButton *addButton(const QString &name, QWidget *parent, const QRect &geometry,
                       const QString &text, const QString &picture) {
    auto *button =
        new QPushButton(QIcon(QStringLiteral(":/pictures/%1.svg").arg(picture)), text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setIconSize(QSize(24, 24));
    return button;
}

}  // namespace

// The machine gets the form as its display, and two callbacks, while the form is still being
// built. The callbacks use Timer1 and the buttons, which exist only after createControls, so the
// machine must not take a step before then.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent),
      machine_(
          *this, [this] { EnableTimer1(); }, [this] { bbStopClick(); }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Обработка массивов. ЕГЭ 2011. A17-34."));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    // A fixed dialog frame: no minimise or maximise box, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientSize);
    registerTahoma();
    // Set before the controls are made, because Label4 and Label9 are given font() as it is at
    // that moment.
    setFont(pixelFont(Tahoma, 11));

    // The order matters: createShortcuts sets tooltips on the buttons and connects keys to them,
    // and FormCreate fills the listing, so both need the controls to exist.
    createControls();
    createShortcuts();
    FormCreate();
    centreOnScreen();
}

void TForm1::createControls() {
    PageControl1 = new PageControl(QStringLiteral("PageControl1"), PageSize, this);
    PageControl1->setGeometry(QRect(QPoint(0, 0), ClientSize));
    PageControl1->addTab(createDemonstrationPage(), QStringLiteral("Демонстрация"));
    PageControl1->addTab(createProgramTextPage(), QStringLiteral("Скопировать текст программы"));
    PageControl1->setCurrentIndex(0);

    // One step a second, to the millisecond.
    Timer1 = new IntervalTimer(QStringLiteral("Timer1"), 1000, this);
    // A timeout leads to Timer1Timer, which stops the timer before it takes the step, so a slow
    // step cannot have ticks pile up behind it.
    connect(Timer1, &IntervalTimer::timeout, this, &TForm1::Timer1Timer);
}

// The bands fill the page exactly: 27 for the task, 542 for the listing and the memory, 42 for the
// buttons, 611 in all. Across, the listing's 387 and the memory's 661 make 1048. A change to one
// band has to be taken from another. The page has no parent here; createControls hands it to the
// tab control.
QWidget *TForm1::createDemonstrationPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Демонстрация"));

    BevelPanel *Panel7 = addPanel(QStringLiteral("Panel7"), page, {0, 0, 1048, 27});
    QLabel *Label4 = addLabel(QStringLiteral("Label4"), Panel7,
                              QStringLiteral("Задание: определить чему окажутся равны "
                                             "элементы этого массива."),
                              font());
    const QRect strip = Panel7->clientRect();
    // addLabel made the label just as wide as its text, where centring would have no effect, so it
    // is stretched over the whole strip and keeps its line height.
    Label4->setGeometry(strip.left(), strip.top(), strip.width(), Label4->height());
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    createButtonBar(page);
    createListingColumn(page);
    createMemoryView(page);
    return page;
}

// The buttons of a run by hand stand edge to edge from 0 to 231, then after a gap of 18 pixels
// those of the automatic run from 249 to 411. Which of them are enabled is left to setButtons.
void TForm1::createButtonBar(QWidget *page) {
    BevelPanel *Panel6 = addPanel(QStringLiteral("Panel6"), page, {0, 569, 1048, 42});
    bbStart = addButton(QStringLiteral("bbStart"), Panel6, {0, 1, 81, 40}, "Start", "start");
    bbNext = addButton(QStringLiteral("bbNext"), Panel6, {81, 1, 75, 40}, "Next", "next");
    bbStop = addButton(QStringLiteral("bbStop"), Panel6, {156, 1, 75, 40}, "Stop", "stop");
    bbAuto = addButton(QStringLiteral("bbAuto"), Panel6, {249, 1, 81, 40}, "Auto", "auto");
    bbPauseAuto =
        addButton(QStringLiteral("bbPauseAuto"), Panel6, {330, 1, 81, 40}, "Pause", "pause");
    // Each call puts its second button right after its first, so the pairs have to be given in the
    // order of the chain.
    QWidget::setTabOrder(bbStart, bbNext);
    QWidget::setTabOrder(bbNext, bbStop);
    QWidget::setTabOrder(bbStop, bbAuto);
    QWidget::setTabOrder(bbAuto, bbPauseAuto);
    // The keys from createShortcuts click the buttons, so they arrive through these connections
    // too. Stop has a second way in: the machine's callback calls bbStopClick directly.
    connect(bbStart, &QPushButton::clicked, this, &TForm1::bbStartClick);
    connect(bbNext, &QPushButton::clicked, this, &TForm1::bbNextClick);
    connect(bbStop, &QPushButton::clicked, this, &TForm1::bbStopClick);
    connect(bbAuto, &QPushButton::clicked, this, &TForm1::bbAutoClick);
    connect(bbPauseAuto, &QPushButton::clicked, this, &TForm1::bbPauseAutoClick);

    // The credit line keeps to the right edge, growing to the left if its text needs more room.
    const QRect credit(865, 25, 180, 13);
    QLabel *Label9 = addLabelAt(QStringLiteral("Label9"), Panel6, credit,
                                QStringLiteral("Учебная демонстрация, ЕГЭ 2011"), font());
    // QRect::right() is the last column inside, 1044 here, so the edge to keep is 1045. A label
    // 180 wide stays at 865, and one that grew to 200 moves to 845.
    Label9->move(credit.right() + 1 - Label9->width(), credit.top());
    Label9->setAlignment(Qt::AlignRight | Qt::AlignBottom);
}

// Three columns share the client area without gaps: 30 pixels, 15 pixels and whatever is left. The
// offsets 30 and 45 are sums of the widths before them, so a new width for one column shifts those
// after it.
void TForm1::createListingColumn(QWidget *page) {
    BevelPanel *Panel8 = addPanel(QStringLiteral("Panel8"), page, {0, 27, 387, 542});
    Panel8->setCaption(QStringLiteral("Panel8"));  // covered by the three columns
    const QRect client = Panel8->clientRect();
    NPanel = addWhiteColumn(QStringLiteral("NPanel"), Panel8,
                            {client.left(), client.top(), 30, client.height()});
    addWhiteColumn(QStringLiteral("Panel1"), Panel8,
                   {client.left() + 30, client.top(), 15, client.height()});
    CodePanel =
        addWhiteColumn(QStringLiteral("CodePanel"), Panel8,
                       {client.left() + 45, client.top(), client.width() - 45, client.height()});
}

// Widgets with the same parent stack in the order they are made, the later on top. The order of
// creation here is therefore part of the layout wherever controls overlap.
void TForm1::createMemoryView(QWidget *page) {
    BevelPanel *Panel2 = addPanel(QStringLiteral("Panel2"), page, {387, 27, 661, 542});
    Panel2->setColour(engine::clBtnFace);
    Panel2->setOpaque(true);

    addHeading(QStringLiteral("Label3"), Panel2, QStringLiteral("Память:"));
    const QFont big = pixelFont(Tahoma, 24, true);
    // The escape is the Cyrillic capital A, which looks like the Latin letter but does not match
    // it in a search.
    addLabelAt(QStringLiteral("Label2"), Panel2, {10, 43, 124, 29},
               QStringLiteral("Массив \u0410:"), big, engine::clWindowText, true);

    // The index labels lie under the cells, which overlap their tops.
    const int indexX[] = {33, 90, 147, 205, 262, 320, 377, 434, 492, 549, 607};
    const QFont indexFont = pixelFont(Tahoma, 19, true);
    // Both tables of positions, this one and the cells' below, have eleven entries, so
    // ArrayCellCount must not exceed eleven.
    for (int j = 0; j < engine::ArrayCellCount; ++j) {
        QLabel *index = addLabel(QStringLiteral("LabelIndex%1").arg(j), Panel2, QString::number(j),
                                 indexFont, engine::clWindowText, true);
        // The cells reach from 78 down to 135, so a label starting at 133 has its top two pixel
        // rows covered.
        index->move(indexX[j], 133);
    }
    // Created left to right, so each cell lies on top of its left neighbour where they overlap.
    const int cellX[] = {10, 67, 122, 179, 236, 293, 350, 407, 464, 521, 585};
    for (int j = 0; j < engine::ArrayCellCount; ++j) {
        // Cells 9 and 10 are wider. Cell 9 runs from 521 to 588 and cell 10 starts at 585, an
        // overlap of 3 pixels like that of cells 0 and 1; cell 10 ends at 652, inside the panel's
        // 661.
        const int width = j >= 9 ? 67 : 60;
        addCell(QStringLiteral("za%1").arg(j), QStringLiteral("A[%1]").arg(j), Panel2,
                {cellX[j], 78, width, 57});
    }

    addLabel(QStringLiteral("Label1"), Panel2, QStringLiteral("I:"), big, engine::clWindowText,
             true)
        ->move(40, 199);
    z_i = addCell(QStringLiteral("z_i"), QStringLiteral("i"), Panel2, {67, 179, 60, 57});
    addLabel(QStringLiteral("Label19"), Panel2, QStringLiteral("K:"), big, engine::clWindowText,
             true)
        ->move(152, 199);
    z_k = addCell(QStringLiteral("z_k"), QStringLiteral("k"), Panel2, {179, 179, 60, 57});

    const QRect client = Panel2->clientRect();
    // The screen is docked to the bottom: bottom() + 1 is the first row below the client area. In
    // a client area of rows 2 to 539 the panel would start at 274 and end with row 539.
    BevelPanel *Panel5 = addPanel(QStringLiteral("Panel5"), Panel2,
                                  {client.left(), client.bottom() + 1 - 266, client.width(), 266},
                                  BevelPanel::Bevel::None);
    QLabel *Label8 = addHeading(QStringLiteral("Label8"), Panel5, QStringLiteral("Экран:"));

    mOut = new MemoBox(QStringLiteral("mOut"), Panel5);
    // Measured from the label itself, so a heading that grew for a wider font pushes the box down.
    // A heading in rows 1 to 23 puts the box at 25, and the box takes the remaining height.
    const int screenTop = Label8->geometry().bottom() + 2;  // below the heading's bottom margin
    mOut->setGeometry(0, screenTop, Panel5->width(), Panel5->height() - screenTop);
    mOut->setAccessibleName(QStringLiteral("Экран"));
    mOut->setFont(pixelFont(CourierNew, 27, true));
    // A bar that is always there keeps the width for text the same when the output outgrows the
    // box.
    mOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = mOut->palette();
    palette.setColor(QPalette::Base, toQColor(engine::clCream, palette));
    mOut->setPalette(palette);
}

QWidget *TForm1::createProgramTextPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    Memo1 = new MemoBox(QStringLiteral("Memo1"), page);
    Memo1->setGeometry(QRect(QPoint(0, 0), PageSize));
    Memo1->setAccessibleName(QStringLiteral("Текст программы"));
    Memo1->setFont(pixelFont(Tahoma, 24));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    for (std::string_view line : engine::ProgramLines)
        Memo1->addLine(QString::fromUtf8(line.data(), int(line.size())));
    return page;
}

// The available area leaves out taskbars and may not start at 0, which center() takes into
// account. An area of 1920 by 1040 at the origin has its centre at (959, 519), and the window goes
// to (431, 200). Without a screen the window is not moved.
void TForm1::centreOnScreen() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(ClientSize.width() / 2, ClientSize.height() / 2));
    }
}
