#include "text_floor.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

#include "look/colours.h"
#include "look/fonts.h"
#include "tasks/built_in_task.h"

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// Where the window puts things, in its own coordinates. The tab widget's page begins at
// (4, 24) in the Fusion style; everything on the page is given, as in the window's layout,
// relative to the page, and moved by PageOrigin when drawn.
const QPoint PageOrigin(4, 24);
const QRect FirstTab(0, 0, 97, 23);
const QRect SecondTab(97, 0, 179, 23);
const QRect ThirdTab(276, 0, 66, 23);
const QRect FourthTab(342, 0, 106, 23);
const QRect FifthTab(448, 0, 118, 23);
const QRect SixthTab(566, 0, 92, 23);
const QPoint Listing(1, 28);   // inside the listing panel's bevel
const QPoint Memory(387, 27);  // the memory view's panel
const QPoint ButtonBar(0, 569);
constexpr int RowHeight = 29;  // lineHeight of Tahoma 24 px bold
constexpr int NumberWidth = 30;
constexpr int CodeLeft = 45;
constexpr int CodeWidth = 340;
// The lines the idle window shows in blue: those that hold the answer.
constexpr int BlueLines[] = {4, 6, 7, 11, 12, 13, 14};

QString lineText(std::string_view line) {
    return QString::fromUtf8(line.data(), int(line.size()));
}

bool isBlue(int lineNumber) {
    return std::find(std::begin(BlueLines), std::end(BlueLines), lineNumber) != std::end(BlueLines);
}

}  // namespace

TextFloor::TextFloor() {
    setWindowTitle(QStringLiteral("Обработка массивов. ЕГЭ 2011. A17-34."));
    setFixedSize(1056, 639);
    registerTahoma();
    setFont(pixelFont(Tahoma, 11));
    setAttribute(Qt::WA_OpaquePaintEvent);  // the paint fills every pixel itself
}

void TextFloor::paintEvent(QPaintEvent * /*event*/) {
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));

    // The tab titles, in the window's font.
    p.setFont(font());
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(FirstTab, Qt::AlignCenter, QStringLiteral("Демонстрация"));
    p.drawText(SecondTab, Qt::AlignCenter, QStringLiteral("Скопировать текст программы"));
    p.drawText(ThirdTab, Qt::AlignCenter, QStringLiteral("Задания"));
    p.drawText(FourthTab, Qt::AlignCenter, QStringLiteral("Своя программа"));
    p.drawText(FifthTab, Qt::AlignCenter, QStringLiteral("Таблица значений"));
    p.drawText(SixthTab, Qt::AlignCenter, QStringLiteral("Проверь себя"));

    p.translate(PageOrigin);

    // The task strip.
    p.drawText(QRect(1, 1, 1046, 13), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("Задание: определить чему окажутся равны элементы этого массива."));

    // The listing: numbers right-aligned in grey, lines in black or, where they hold the
    // answer, in blue, on white columns.
    p.fillRect(QRect(Listing, QSize(CodeLeft + CodeWidth, 540)), Qt::white);
    p.setFont(pixelFont(Tahoma, 24, true));
    const QColor grey = colours::LineNumberGrey;
    for (int j = 0; j < int(engine::builtin::ProgramLines.size()); ++j) {
        const int y = Listing.y() + j * RowHeight;
        p.setPen(grey);
        p.drawText(QRect(Listing.x(), y, NumberWidth, RowHeight), Qt::AlignRight | Qt::AlignBottom,
                   QString::number(j + 1));
        p.setPen(isBlue(j + 1) ? QColor(Qt::blue) : QColor(Qt::black));
        p.drawText(QRect(Listing.x() + CodeLeft, y, CodeWidth, RowHeight),
                   Qt::AlignLeft | Qt::AlignBottom, lineText(engine::builtin::ProgramLines[j]));
    }

    // The memory view: its two headings, the array's caption, the indices, the cells, I and K.
    p.save();
    p.translate(Memory);
    const Qt::Alignment bottomLeft = Qt::AlignLeft | Qt::AlignBottom;
    p.setFont(pixelFont(Tahoma, 19));
    p.setPen(colours::Silver);
    p.drawText(QRect(4, 2, 655, 23), bottomLeft, QStringLiteral("Память:"));
    p.drawText(QRect(4, 276, 655, 23), bottomLeft, QStringLiteral("Экран:"));
    p.fillRect(QRect(1, 300, 659, 241), colours::Cream);  // the empty screen

    p.setPen(pal.color(QPalette::WindowText));
    p.setFont(pixelFont(Tahoma, 24, true));
    p.drawText(QRect(10, 43, 124, 29), bottomLeft, QStringLiteral("Массив \u0410:"));
    p.drawText(QRect(40, 199, 21, 29), bottomLeft, QStringLiteral("I:"));
    p.drawText(QRect(152, 199, 26, 29), bottomLeft, QStringLiteral("K:"));

    const int indexX[] = {33, 90, 147, 205, 262, 320, 377, 434, 492, 549, 607};
    p.setFont(pixelFont(Tahoma, 19, true));
    for (int j = 0; j < 11; ++j)
        p.drawText(QRect(indexX[j], 133, 25, 23), bottomLeft, QString::number(j));

    const int cellX[] = {10, 67, 122, 179, 236, 293, 350, 407, 464, 521, 585};
    QRect cells[13];
    for (int j = 0; j < 11; ++j) cells[j] = QRect(cellX[j], 78, j >= 9 ? 67 : 60, 57);
    cells[11] = QRect(67, 179, 60, 57);
    cells[12] = QRect(179, 179, 60, 57);
    p.setFont(pixelFont(Tahoma, 40, true));
    p.setPen(colours::Maroon);
    const QColor idle = pal.color(colours::IdleCellRole);
    for (const QRect &cell : cells) {
        p.fillRect(cell, idle);
        p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("?!"));
    }
    p.restore();

    // The button bar: each word sits to the right of where its 24-pixel picture would be, and
    // the buttons that start disabled are drawn so; the credit keeps to the right edge.
    p.translate(ButtonBar);
    p.setFont(font());
    const struct {
        QRect rect;
        const char *word;
        bool enabled;
    } buttons[] = {{{0, 1, 81, 40}, "Start", true},
                   {{81, 1, 75, 40}, "Next", false},
                   {{156, 1, 75, 40}, "Stop", false},
                   {{249, 1, 81, 40}, "Auto", true},
                   {{330, 1, 81, 40}, "Pause", false}};
    for (const auto &b : buttons) {
        p.setPen(
            pal.color(b.enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(b.rect.adjusted(28, 0, 0, 0), Qt::AlignCenter, QString::fromLatin1(b.word));
    }
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(QRect(865, 25, 180, 13), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Учебная демонстрация, ЕГЭ 2011"));
    // The step counter and the pace box's choice.
    p.drawText(QRect(570, 13, 112, 16), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Шаг 0 из 94"));
    p.drawText(QRect(798, 9, 40, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1 с"));
}
