/*
 * Builds the help as one HTML string and shows it in a read-only text browser above a Close
 * button. Three functions each return a section, and the constructor joins them once, so the text
 * stays as it was when the dialog was made. The legend takes its colours from the palette and the
 * `colours` namespace, while the keys and the task format are written out by hand and have to be
 * changed along with the code they describe. Zooming alters only the font and the dialog's size.
 * The main window makes the dialog on the first request, finds it again by its object name, and
 * calls `showAtZoom` before showing it and whenever its own zoom changes.
 */
#include "window/help_dialog.h"

#include <QDialogButtonBox>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cmath>

#include "look/colours.h"
#include "look/fonts.h"

namespace {

// Gives the colour as `#rrggbb`, so pure red becomes `#ff0000`, a form both the `bgcolor`
// attribute and the CSS `color` property accept. Any transparency is dropped.
QString html(const QColor &colour) {
    return colour.name(QColor::HexRgb);
}

// One row of the legend: a swatch that looks as the tab shows the thing, and what it means.
QString legendRow(const QString &swatch, const QString &meaning) {
    // Both texts go in with one `arg` call, which fills the markers in a single pass: a "%2"
    // inside the swatch would stay as it is. The meaning is inserted as HTML, so its `<b>` tags
    // work and a literal `<` or `&` has to be written as an entity.
    return QStringLiteral("<tr><td width='190'>%1</td><td valign='middle'>%2</td></tr>")
        .arg(swatch, meaning);
}

// A swatch: a block of the background colour with a sample of text in the ink colour.
QString swatch(const QColor &fill, const QColor &textColour, const QString &sample) {
    // Only the sample is escaped, as it is program text: `i < 9` would go in as `i &lt; 9` and
    // show as typed.
    return QStringLiteral(
               "<table cellspacing='0' cellpadding='6'><tr><td width='170' bgcolor='%1'>"
               "<span style='color:%2; font-family:\"Courier New\"; font-weight:bold'>%3</span>"
               "</td></tr></table>")
        .arg(html(fill), html(textColour), sample.toHtmlEscaped());
}

QString legend(const QPalette &palette) {
    const QColor idleCell = palette.color(colours::IdleCellRole);
    // The rows appear in this order. Each swatch calls the colour functions with the state it
    // explains: the current line is `lineBackground(true)`, while a line of the surrounding loop
    // or condition pairs `lineBackground(false)` with `lineInk(true)`.
    const QStringList rows{
        legendRow(
            swatch(colours::lineBackground(true), colours::Black, QStringLiteral("A[i] := i;")),
            QStringLiteral("<b>Текущая строка</b>: её программа выполняет сейчас.")),
        legendRow(swatch(colours::lineBackground(false), colours::lineInk(true),
                         QStringLiteral("for i := 1 to 9")),
                  QStringLiteral("<b>Синие строки</b>: цикл или условный оператор, к которому "
                                 "относится текущая строка; до начала прогона — подсказка "
                                 "задания, на какие строки смотреть.")),
        legendRow(swatch(colours::cellBackground(engine::CellState::Read, palette), colours::Maroon,
                         QStringLiteral("5")),
                  QStringLiteral("<b>Оранжевая ячейка</b>: шаг прочитал её значение.")),
        legendRow(swatch(colours::cellBackground(engine::CellState::Written, palette),
                         colours::Maroon, QStringLiteral("7")),
                  QStringLiteral("<b>Жёлтая ячейка</b>: шаг только что записал в неё значение.")),
        legendRow(swatch(idleCell, colours::Maroon, QStringLiteral("?!")),
                  QStringLiteral("<b>?!</b> — переменной ещё не дано значение; прочитать её "
                                 "до записи — ошибка.")),
        legendRow(swatch(colours::FaultLine, colours::Black, QStringLiteral("i := 2")),
                  QStringLiteral("«Своя программа»: строка, где найдена ошибка; место ошибки "
                                 "подчёркнуто.")),
        legendRow(swatch(colours::RightGreen, colours::Black, QStringLiteral("3")),
                  QStringLiteral("«Проверь себя»: элемент предсказан <b>верно</b>.")),
        legendRow(swatch(colours::WrongPink, colours::Black, QStringLiteral("4")),
                  QStringLiteral("«Проверь себя»: элемент предсказан <b>неверно</b>.")),
    };
    return QStringLiteral("<h2>Цвета</h2><table cellspacing='4'>%1</table>")
        .arg(rows.join(QString()));
}

// The list is description only and binds nothing: F1, F2, F3, F11 and the zoom keys, for instance,
// are connected in the main window's constructor. A key changed there has to be changed here too,
// and so do the paces and the zoom limits of 75 and 250 %, which are plain text.
QString keys() {
    // Each row is a key and its meaning, both null-terminated, as `fromUtf16` is given no length
    // and reads up to the null. They enter the table unescaped, so markup characters would need
    // entities.
    const char16_t *const rows[][2] = {
        {u"F1", u"эта справка"},
        {u"Ctrl+R", u"Start: начать прогон"},
        {u"→", u"Next: следующий шаг"},
        {u"← или Backspace", u"шаг назад (в прогоне вручную, на паузе и с конца прогона)"},
        {u"Esc", u"Stop: остановить прогон"},
        {u"A", u"Auto: автоматический прогон"},
        {u"P", u"Pause: пауза и продолжение"},
        {u"Home / End", u"первый / последний шаг прогона"},
        {u"S", u"темп автоматического прогона: 0,5, 1, 2, 3 с"},
        {u"F2", u"озвучивать шаги для программы чтения с экрана: вкл. / выкл."},
        {u"F3", u"вид для проектора: тёмные подписи, крупнее мелкий текст: вкл. / выкл."},
        {u"Ctrl+= или Ctrl++", u"крупнее: окно целиком, шагами до 250 %"},
        {u"Ctrl+−", u"мельче, до 75 %"},
        {u"Ctrl+0", u"обычный размер окна, 100 %"},
        {u"F11", u"во весь экран, окно растянуто по экрану: вкл. / выкл."},
        {u"Ctrl+Enter", u"«Своя программа»: показать по шагам; «Проверь себя»: проверить"},
        {u"Ctrl+S", u"«Своя программа»: сохранить; «Таблица значений»: сохранить CSV"},
        {u"Ctrl+Shift+S", u"«Своя программа»: сохранить как"},
        {u"Ctrl+O", u"«Своя программа»: открыть файл"},
        {u"Ctrl+Shift+A", u"«Проверь себя»: показать правильный ответ"},
        {u"Ctrl+Shift+C", u"«Таблица значений»: копировать таблицу"},
        {u"Ctrl+P", u"«Таблица значений»: печать или PDF"},
        {u"Ctrl+D", u"«Проверь себя»: показать по шагам"},
    };
    QString table;
    for (const auto &row : rows)
        table += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                     .arg(QString::fromUtf16(row[0]), QString::fromUtf16(row[1]));
    // `arg` looks for markers in this template alone, so percent signs in the rows, such as "250
    // %", are left untouched.
    return QStringLiteral(
               "<h2>Клавиши</h2><p>Клавиши прогона действуют на вкладке «Демонстрация»; "
               "клавиши вкладок — на своей вкладке.</p><table cellspacing='2' "
               "cellpadding='3'>%1</table>")
        .arg(table);
}

QString taskFiles() {
    // The `<pre>` block keeps the `\n` breaks and the indentation of the sample heading. Angle
    // brackets meant to be seen are entities: `cin &gt;&gt; a` shows as `cin >> a`.
    return QStringLiteral(
        "<h2>Задание в файле</h2>"
        "<p>Задание — обычный файл <tt>.pas</tt> (лучше в UTF-8). Перед программой может стоять "
        "комментарий с названием, условием, подсказкой и вариантами ответа:</p>"
        "<pre>{ Название: Сдвиг массива\n"
        "  Задание: определить, чему окажутся равны элементы массива A.\n"
        "  Подсказка: 6-7, 9\n"
        "  Варианты:\n"
        "  1) 91 1 11 21 31 41 51 61 71 81\n"
        "  2) 11 21 31 41 51 61 71 81 91 91\n"
        "  3) 11 21 31 41 51 61 71 81 91 1\n"
        "  4) 1 11 21 31 41 51 61 71 81 91 }\n"
        "program ...</pre>"
        "<ul><li><b>Название</b> — имя задания в списке.</li>"
        "<li><b>Задание</b> — условие; может занимать несколько строк.</li>"
        "<li><b>Подсказка</b> — номера строк и диапазоны строк программы (считая от первой "
        "строки после комментария), которые выделяются до первого прогона.</li>"
        "<li><b>Варианты</b> — четыре варианта ответа, как в экзамене: конечные значения "
        "элементов первого массива.</li>"
        "<li><b>Ввод</b> — что читает программа: остаток строки и строки после неё, до пустой "
        "строки или следующей части комментария. В Python каждая строка ввода пишется после "
        "<tt>#</tt>, в C++ — в комментарии <tt>/* */</tt> или после <tt>//</tt>.</li></ul>"
        "<p>Ввод лежит и в поле «Ввод» на вкладке «Своя программа»: одна строка поля — одна "
        "строка ввода. Прочитанная часть отмечается цветом, пока идёт прогон; если программа "
        "ждёт больше, чем дано, прогон останавливается с сообщением об ошибке. Читать можно "
        "целые числа: <tt>readln(a, b)</tt>, <tt>read(a)</tt>; <tt>n = int(input())</tt>, "
        "<tt>a, b = map(int, input().split())</tt>; <tt>cin &gt;&gt; a &gt;&gt; b;</tt></p>"
        "<p>Открыть задание: вкладка «Задания», кнопка открытия файла, или перетащить файл на "
        "окно. Ошибка в файле называется с номером строки и позиции, и открытое задание "
        "остаётся.</p>");
}

}  // namespace

namespace {

// The font and dialog size at factor 1. Every zoom is computed from these, not from the current
// size, so repeated zooming gathers no rounding error.
constexpr int TextPixels = 15;
constexpr QSize LaidOutSize(760, 600);

}  // namespace

HelpDialog::HelpDialog(QWidget *parent) : QDialog(parent), text_(new QTextBrowser(this)) {
    // `showHelp` and `zoomHelp` look the dialog up by this name; under another name each F1 would
    // make a new dialog, and zooming would miss the open one.
    setObjectName(QStringLiteral("helpDialog"));
    setWindowTitle(QStringLiteral("Справка — Обработка массивов"));
    text_->setObjectName(QStringLiteral("helpText"));
    text_->setFont(pixelFont(QStringLiteral("Tahoma"), TextPixels));
    // A click on a link would not make the browser load another document in place of the help.
    text_->setOpenLinks(false);
    text_->setHtml(legend(palette()) + keys() + taskFiles());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the box reports it through `rejected`. Closing hides the
    // dialog without deleting it, which lets the next F1 show the same one.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(LaidOutSize);
}

// At factor 1.5 the font is 15 * 1.5 = 22.5, rounded to 23 pixels, and the dialog is 1140 by 900.
// In a room of 1024 by 768 it is cut to that, width and height each on its own, while the font
// stays at 23 and the browser scrolls.
void HelpDialog::showAtZoom(double factor, const QRect &room) {
    text_->setFont(pixelFont(QStringLiteral("Tahoma"), int(std::lround(TextPixels * factor))));
    QSize size = LaidOutSize * factor;
    // The caller passes an empty rectangle when it has no screen; bounding by that would shrink
    // the size to nothing.
    if (!room.isEmpty())
        size = size.boundedTo(room.size());
    // This replaces a size the user has dragged the dialog to, at the next F1 as well as at a
    // change of zoom.
    resize(size);
}
