// The sixth tab's layout: the statement and the program above, the answer options, a row of
// fields for each array with a verdict under each field, and the buttons at the bottom.
#include "pages/prediction_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <algorithm>
#include <iterator>

#include "look/colours.h"
#include "look/fonts.h"
#include "pages/page_button.h"
#include "program/integers.h"

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// The label is the key of both fields_ and verdicts_ and the tail of the widgets' object names, so
// each cell of a task must have a label of its own: a second cell with the same label would
// replace the first one's entry.
QString nameOf(const engine::CellId &cell) {
    return QString::fromStdString(cell.label());
}

// Drops line breaks and tabs as well as spaces, so "4 3 2" and "4\n3\n2" both become "432".
// checkOutput passes both the pupil's text and the program's through it, which is what makes the
// two comparable.
QString withoutBlanks(const QString &text) {
    QString kept;
    std::copy_if(text.cbegin(), text.cend(), std::back_inserter(kept),
                 [](QChar c) { return !c.isSpace(); });
    return kept;
}

// Changes one colour role in a copy of the widget's palette and leaves the other roles as they
// are. clearVerdicts undoes it by setting an empty palette, which returns the widget to its
// inherited colours.
void paint(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QPushButton *addButton(const QString &name, QWidget *parent, const QString &text,
                       const QString &hint) {
    QPushButton *button = addPageButton(name, parent, text, hint);
    button->setMinimumHeight(40);
    return button;
}

}  // namespace

PredictionPage::PredictionPage(QWidget *parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("predictionPage"));
}

// Keeps the task's data and takes down the widgets of the task before; build makes the new ones
// from these members. `elementTypes` runs parallel to the arrays of `memory`, and each list in
// `answerOptions` needs a value for every element of the first array.
void PredictionPage::setTask(const QString &statement, const QStringList &programLines,
                             const engine::MemoryLayout &memory,
                             const std::vector<engine::program::ValueType> &elementTypes,
                             const std::vector<std::vector<int>> &answerOptions,
                             engine::RecordSource record) {
    statement_ = statement;
    programLines_ = programLines;
    memory_ = memory;
    elementTypes_ = elementTypes;
    options_ = answerOptions;
    // A source that is called again wherever the run is needed, not a stored result. While the
    // page is being built asksForOutput already calls it, so it must be able to give the run by
    // then.
    record_ = std::move(record);
    // A new task's page starts empty; the old task's predictions go with it.
    delete contents_;
    // Deleting contents_ deletes the widgets under it, and the maps and output pointers below
    // would be left pointing at them. A null output_ is also how the other methods know that the
    // task has no line for printed output.
    contents_ = nullptr;
    fields_.clear();
    verdicts_.clear();
    output_ = nullptr;
    outputVerdict_ = nullptr;
    forgetBuilt();
}

// Works from what setTask stored, adding to the vertical layout in the order seen on the screen,
// from the statement down to the buttons. The maps and output_ are filled on the way, so the focus
// can be given only at the end.
void PredictionPage::build() {
    contents_ = new QWidget(this);
    // A fixed size, not one that follows the page. The height of 611 is used again below, where
    // the fields area is limited to a third of it.
    contents_->setGeometry(0, 0, 1048, 611);
    auto *layout = new QVBoxLayout(contents_);
    layout->setContentsMargins(10, 8, 10, 8);
    const QFont font = pixelFont(Tahoma, 16);

    auto *statement = new QLabel(statement_, contents_);
    statement->setObjectName(QStringLiteral("predictionStatement"));
    statement->setWordWrap(true);
    statement->setFont(pixelFont(Tahoma, 16, true));
    layout->addWidget(statement);

    auto *listing = new QPlainTextEdit(contents_);
    listing->setObjectName(QStringLiteral("predictionListing"));
    listing->setAccessibleName(QStringLiteral("Текст программы"));
    listing->setReadOnly(true);
    listing->setLineWrapMode(QPlainTextEdit::NoWrap);
    listing->setFont(pixelFont(QStringLiteral("Courier New"), 15));
    QStringList numbered;
    for (int j = 0; j < programLines_.size(); ++j)
        numbered << QStringLiteral("%1  %2").arg(j + 1, 2).arg(programLines_[j]);
    listing->setPlainText(numbered.join('\n'));
    // The stretch of 1 gives the listing the height that the other rows leave over.
    layout->addWidget(listing, 1);

    if (!options_.empty()) {
        auto *heading =
            new QLabel(QStringLiteral("Варианты ответа (или впишите свой):"), contents_);
        heading->setFont(font);
        layout->addWidget(heading);
        auto *choices = new QGridLayout;
        auto *group = new QButtonGroup(contents_);
        // Options are shown from 1 but identified from 0, and laid out two to a row: the third has
        // n = 2, reads "3)" and stands in row 1, column 0.
        for (std::size_t n = 0; n < options_.size(); ++n) {
            QStringList values;
            for (int value : options_[n]) values << QString::number(value);
            auto *option = new QRadioButton(
                QStringLiteral("%1) %2").arg(n + 1).arg(values.join(' ')), contents_);
            option->setObjectName(QStringLiteral("answerOption%1").arg(n + 1));
            option->setFont(font);
            option->setToolTip(QStringLiteral("Выбрать этот вариант (стрелки — другой вариант)"));
            // The button's id is its index in options_, which pickOption receives through
            // idClicked and uses as it is.
            group->addButton(option, int(n));
            choices->addWidget(option, int(n) / 2, int(n) % 2);
        }
        connect(group, &QButtonGroup::idClicked, this, &PredictionPage::pickOption);
        layout->addLayout(choices);
    }

    // The fields scroll where a long array's rows do not fit the page; as tall as they are up to
    // a third of the page, the listing giving up the room.
    auto *fieldsArea = new QScrollArea(contents_);
    fieldsArea->setObjectName(QStringLiteral("predictionFields"));
    fieldsArea->setFrameShape(QFrame::NoFrame);
    // Keeps Tab from stopping at the scroll area itself on its way to the fields.
    fieldsArea->setFocusPolicy(Qt::NoFocus);
    fieldsArea->setWidgetResizable(true);
    auto *fields = new QWidget(fieldsArea);
    auto *grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    // Passed by reference: addArrayRow moves it past the rows it fills, so the next array begins
    // below them.
    int row = 0;
    for (const engine::ArrayShape &shape : memory_.arrays) addArrayRow(grid, row, shape);
    fieldsArea->setWidget(fields);
    // Measured once the rows are in the grid, since the hint depends on them. 611 / 3 is 203:
    // fields 90 px high get a minimum of 90, fields 400 px high get 203 and scroll.
    fieldsArea->setMinimumHeight(std::min(fields->sizeHint().height(), 611 / 3));
    layout->addWidget(fieldsArea);
    if (memory_.arrays.empty())
        fieldsArea->hide();
    if (asksForOutput())
        addOutputRow(layout);

    summary_ = new QLabel(contents_);
    summary_->setObjectName(QStringLiteral("predictionSummary"));
    summary_->setFont(font);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto *buttons = new QHBoxLayout;
    QPushButton *checkButton =
        addButton(QStringLiteral("checkButton"), contents_, QStringLiteral("Проверить"),
                  QStringLiteral("Проверить ответ (Ctrl+Enter)"));
    QPushButton *revealButton = addButton(
        QStringLiteral("revealButton"), contents_, QStringLiteral("Показать правильный ответ"),
        QStringLiteral("Показать значения, с которыми закончится программа (Ctrl+Shift+A)"));
    QPushButton *stepsButton =
        addButton(QStringLiteral("showStepsButton"), contents_, QStringLiteral("Показать по шагам"),
                  QStringLiteral("Показать прогон на вкладке «Демонстрация» (Ctrl+D)"));
    connect(checkButton, &QPushButton::clicked, this, &PredictionPage::check);
    connect(revealButton, &QPushButton::clicked, this, &PredictionPage::revealAnswer);
    connect(stepsButton, &QPushButton::clicked, this, &PredictionPage::showStepsRequested);
    // Return and the keypad's Enter are different keys to Qt, so each has an entry. A shortcut
    // clicks its button instead of calling the method, which keeps key and mouse on one path; its
    // parent is contents_, so it goes when the next task replaces the page.
    const std::pair<QKeySequence, QPushButton *> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Return), checkButton},
        {QKeySequence(Qt::CTRL | Qt::Key_Enter), checkButton},
        // A key of its own: Ctrl+O opens a file elsewhere, and a habit would spoil the answer.
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), revealButton},
        {QKeySequence(Qt::CTRL | Qt::Key_D), stepsButton}};
    for (const auto &[key, button] : keys)
        connect(new QShortcut(key, contents_), &QShortcut::activated, button, &QPushButton::click);
    for (QPushButton *button : {checkButton, revealButton, stepsButton}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Qt leaves a child hidden when it is added to a parent that is already visible, so it has to
    // be shown explicitly, before a field takes the focus.
    contents_->show();
    if (!fields_.isEmpty())
        field(memory_.arrays.front().cellAt(0))->setFocus();
    else if (output_ != nullptr)
        output_->setFocus();
}

// The exam asks what a program prints of a task without arrays, and of one whose statement
// says so, where it prints anything.
bool PredictionPage::asksForOutput() const {
    // The word's stem matches several endings, such as "напечатает" and "напечатано". The order of
    // the tests matters: record_ is tested before it is called, and the run is not asked for at
    // all where the task's arrays and statement already rule the output out.
    return (memory_.arrays.empty() || statement_.contains(QStringLiteral("напечата"))) && record_ &&
           record_().printedAnything();
}

// A line for what the program prints, with the rule it is checked by and its verdict.
void PredictionPage::addOutputRow(QVBoxLayout *layout) {
    // Sets output_ and outputVerdict_ together, so code that finds either one not null may use the
    // other.
    const QFont font = pixelFont(Tahoma, 16);
    auto *row = new QHBoxLayout;
    auto *name = new QLabel(QStringLiteral("Программа напечатает:"), contents_);
    name->setFont(pixelFont(Tahoma, 16, true));
    row->addWidget(name);
    output_ = new QLineEdit(contents_);
    output_->setObjectName(QStringLiteral("prediction:output"));
    output_->setAccessibleName(QStringLiteral("Что напечатает программа"));
    output_->setToolTip(QStringLiteral(
        "Что программа напечатает на экране; пробелы и переводы строк не учитываются"));
    output_->setFont(pixelFont(Tahoma, 18, true));
    output_->setMaxLength(MostOutputCharacters);
    name->setBuddy(output_);
    row->addWidget(output_, 1);
    connect(output_, &QLineEdit::textEdited, this, &PredictionPage::clearVerdicts);
    layout->addLayout(row);
    auto *rule =
        new QLabel(QStringLiteral("Пробелы и переводы строк не учитываются, как в бланке ответов: "
                                  "«4 3 2» и «432» — один ответ."),
                   contents_);
    rule->setObjectName(QStringLiteral("outputRule"));
    rule->setFont(font);
    rule->setWordWrap(true);
    layout->addWidget(rule);
    outputVerdict_ = new QLabel(contents_);
    outputVerdict_->setObjectName(QStringLiteral("verdict:output"));
    outputVerdict_->setFont(font);
    outputVerdict_->setWordWrap(true);
    // The verdict will quote what the program prints. Left to detect the format itself, the label
    // could take output with "<" and ">" in it for markup and not show it as printed.
    outputVerdict_->setTextFormat(Qt::PlainText);
    layout->addWidget(outputVerdict_);
}

// An array's name, then three rows: the indices, a field for each element, and the verdict
// under each field; a grid's rows each on rows of their own, "2,3" over each field. Tab moves
// along the fields in index order.
void PredictionPage::addArrayRow(QGridLayout *grid, int &row, const engine::ArrayShape &shape) {
    // Column 0 is for the name, set level with the first row of fields, and the elements start at
    // column 1. Widgets are made under contents_, but the grid moves them to the widget it lays
    // out, so they scroll with it.
    const QFont font = pixelFont(Tahoma, 16);
    auto *name =
        new QLabel(QStringLiteral("Массив %1:").arg(QString::fromStdString(shape.name)), contents_);
    name->setFont(pixelFont(Tahoma, 16, true));
    grid->addWidget(name, row + 1, 0);
    QLineEdit *previous = nullptr;
    for (int offset = 0; offset < shape.size(); ++offset) {
        const engine::CellId cell = shape.cellAt(offset);
        const QString label = nameOf(cell);
        // A long array goes on in rows of its own, FieldsInARow at a time.
        const int column = 1 + (offset % shape.columns()) % FieldsInARow;
        if (offset > 0 && column == 1)
            row += 3;
        auto *number =
            new QLabel(cell.column ? QStringLiteral("%1,%2").arg(*cell.index).arg(*cell.column)
                                   : QString::number(*cell.index),
                       contents_);
        number->setAlignment(Qt::AlignCenter);
        number->setFont(font);
        grid->addWidget(number, row, column);

        auto *edit = new QLineEdit(contents_);
        edit->setObjectName(QStringLiteral("prediction:%1").arg(label));
        edit->setAccessibleName(QStringLiteral("Значение %1").arg(label));
        edit->setToolTip(
            QStringLiteral("Значение %1 после выполнения программы (Tab — следующее поле)")
                .arg(label));
        edit->setFont(pixelFont(Tahoma, 18, true));
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaxLength(7);
        edit->setMinimumWidth(44);
        grid->addWidget(edit, row + 1, column);
        // textEdited comes from the user's typing and not from setText, so a stale verdict goes at
        // the first keystroke, while code that fills a field must clear the verdicts itself.
        connect(edit, &QLineEdit::textEdited, this, &PredictionPage::clearVerdicts);
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
        fields_.insert(label, edit);

        auto *verdictLabel = new QLabel(contents_);
        verdictLabel->setObjectName(QStringLiteral("verdict:%1").arg(label));
        verdictLabel->setAlignment(Qt::AlignCenter);
        verdictLabel->setFont(font);
        grid->addWidget(verdictLabel, row + 2, column);
        verdicts_.insert(label, verdictLabel);
    }
    // Leaves `row` at the first free row, past the last indices, fields and verdicts.
    row += 3;
}

// Gives null for a cell that has no field. Callers use the result untested, so they must pass
// cells taken from the arrays of memory_.
QLineEdit *PredictionPage::field(const engine::CellId &cell) const {
    return fields_.value(nameOf(cell));
}

QLabel *PredictionPage::verdict(const engine::CellId &cell) const {
    return verdicts_.value(nameOf(cell));
}

// Writes the option's values in index order into the first array's fields, over whatever was typed
// there; other arrays' fields keep their text. An option with fewer values than the array has
// elements would make `at` throw.
void PredictionPage::pickOption(int option) {
    const engine::ArrayShape &shape = memory_.arrays.front();
    const std::vector<int> &values = options_.at(std::size_t(option));
    for (int offset = 0; offset < shape.size(); ++offset)
        field(shape.cellAt(offset))->setText(QString::number(values.at(std::size_t(offset))));
    // Needed here because setText does not emit textEdited.
    clearVerdicts();
}

// Takes away the marks and revealed values but leaves what the pupil typed. Runs after an edit or
// a picked option and at the start of each check. Resetting "revealed" matters as much as the
// text: while it is set, revealAnswer would skip the emptied label.
void PredictionPage::clearVerdicts() {
    for (QLineEdit *edit : std::as_const(fields_)) {
        edit->setPalette(QPalette());
        edit->setAccessibleDescription(QString());
    }
    for (QLabel *label : std::as_const(verdicts_)) {
        label->clear();
        label->setPalette(QPalette());
        label->setProperty("revealed", false);
    }
    if (output_ != nullptr) {
        output_->setPalette(QPalette());
        output_->setAccessibleDescription(QString());
        outputVerdict_->clear();
        outputVerdict_->setPalette(QPalette());
        outputVerdict_->setProperty("revealed", false);
    }
    if (summary_)
        summary_->clear();
}

// The value the run leaves in the cell: the record of the run's end holds it.
QString PredictionPage::rightValue(const engine::CellId &cell) const {
    // cells() and finalCaptions() are read as parallel lists, the caption at the index where the
    // cell is found. The result is the text shown for the cell, empty if the run has no such cell;
    // markArrays compares numbers through finalValue instead.
    const engine::RunRecording &run = record_();
    const std::vector<engine::CellId> &cells = run.cells();
    for (std::size_t c = 0; c < cells.size(); ++c)
        if (cells[c] == cell)
            return QString::fromStdString(run.finalCaptions().at(c));
    return {};
}

// Blanks alone count as nothing written, and so does a page without an output line.
bool PredictionPage::outputWritten() const {
    return output_ != nullptr && !output_->text().trimmed().isEmpty();
}

// Whether the pupil has written anything of the arrays: one who has written only what the
// program prints has its output checked alone.
bool PredictionPage::arraysPredicted() const {
    // With "432" written as the output and every field blank this is false, and check leaves the
    // arrays out. With the output blank too it is true, so that readArrays marks the empty fields
    // and the pupil is told what is missing.
    return !outputWritten() ||
           std::any_of(fields_.cbegin(), fields_.cend(),
                       [](const QLineEdit *e) { return !e->text().trimmed().isEmpty(); });
}

// A check refused: the field to mend takes the focus, and the summary says why.
bool PredictionPage::refuse(QLineEdit *edit, const QString &why) {
    // Returns false so that check can end with it in one statement. The signal goes out for a
    // refusal as well, so a listener hears of it just as it hears of a result.
    edit->setFocus();
    summary_->setText(why);
    Q_EMIT checked(why);
    return false;
}

// Each array field's number; a field without one is marked, and the first of them returned
// with the numbers it wants.
QLineEdit *PredictionPage::readArrays(std::vector<std::pair<engine::CellId, int>> &predictions,
                                      QString &wanted) {
    // Goes on past the first bad field, so that one check marks every field to be mended.
    // `predictions` may be partly filled when a field is returned, and check then drops it.
    QLineEdit *firstRefused = nullptr;
    for (std::size_t a = 0; a < memory_.arrays.size(); ++a) {
        const engine::ArrayShape &shape = memory_.arrays[a];
        // An array beyond the end of elementTypes_ is held to the range of Integer.
        const engine::program::IntegerRange &range = engine::program::rangeOf(
            a < elementTypes_.size() ? elementTypes_[a].integer
                                     : engine::program::IntegerType::Integer);
        const QString numbers =
            QStringLiteral("целое число от %1 до %2").arg(range.low).arg(range.high);
        for (int offset = 0; offset < shape.size(); ++offset) {
            const engine::CellId cell = shape.cellAt(offset);
            QLineEdit *edit = field(cell);
            bool whole = false;
            // Parsing fails for an empty field, for "3.5" and for a number too long for 64 bits.
            // The range is tested on the wide value, before it is narrowed to int: for a range of
            // 0 to 255, "300" parses but is still refused.
            const qlonglong value = edit->text().trimmed().toLongLong(&whole);
            if (whole && range.contains(value)) {
                predictions.emplace_back(cell, int(value));
                continue;
            }
            verdict(cell)->setText(QStringLiteral("не число"));
            paint(verdict(cell), QPalette::WindowText, colours::FaultInk);
            paint(edit, QPalette::Base, colours::FaultLine);
            edit->setAccessibleDescription(QStringLiteral("нужно ") + numbers);
            // Arrays may have different ranges, so `wanted` is kept from the field that will take
            // the focus and not overwritten by a later one.
            if (firstRefused == nullptr) {
                firstRefused = edit;
                wanted = numbers;
            }
        }
    }
    return firstRefused;
}

// Each field right or wrong; how many are right, the wrong ones' names added to `wrong`.
int PredictionPage::markArrays(const std::vector<std::pair<engine::CellId, int>> &predictions,
                               QStringList &wrong) {
    // With no predictions it returns 0 and marks nothing, which is how check leaves arrays that
    // the pupil skipped uncoloured.
    int right = 0;
    for (const auto &[cell, value] : predictions) {
        const bool isRight = record_().finalValue(cell) == std::int64_t(value);
        right += isRight ? 1 : 0;
        if (!isRight)
            wrong << QString::fromStdString(cell.label());
        paint(field(cell), QPalette::Base, isRight ? colours::RightGreen : colours::WrongPink);
        const QString word = isRight ? QStringLiteral("верно") : QStringLiteral("неверно");
        field(cell)->setAccessibleDescription(word);
        verdict(cell)->setText(word);
    }
    return right;
}

// Every field is read first; only where each holds a number is any of them checked.
bool PredictionPage::check() {
    // True means that the answer was checked, not that it was right; false means that it was
    // refused. Old marks are cleared first because the steps below add marks but do not remove
    // those of an earlier check.
    clearVerdicts();
    if (output_ != nullptr && fields_.isEmpty() && !outputWritten()) {
        paint(output_, QPalette::Base, colours::FaultLine);
        return refuse(output_, QStringLiteral("Впишите, что напечатает программа."));
    }
    const bool arrays = arraysPredicted();
    std::vector<std::pair<engine::CellId, int>> predictions;
    QString wanted;
    // When the arrays are left out nothing is read and `predictions` stays empty, so markArrays
    // below has nothing to do and the count of right answers is not written.
    if (QLineEdit *refused = arrays ? readArrays(predictions, wanted) : nullptr)
        return refuse(
            refused, QStringLiteral("В каждом поле нужно %1; поля без него отмечены.").arg(wanted));
    QStringList wrong;
    const int right = markArrays(predictions, wrong);
    QString text = arrays && !predictions.empty()
                       ? QStringLiteral("Верно %1 из %2.").arg(right).arg(predictions.size())
                       : QString();
    if (outputWritten()) {
        const QString said = checkOutput();
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + said;
        // Depends on the opening words checkOutput returns for a wrong answer: a change of wording
        // there must be made here too, or a wrong output would be missing from the list.
        if (said.startsWith(QStringLiteral("Вывод неверен")))
            wrong << QStringLiteral("вывод");
    }
    if (record_().failed())
        text += QStringLiteral(" Программа не доходит до конца: %1")
                    .arg(QString::fromStdString(record_().endMessage()));
    summary_->setText(text);
    // The summary goes without the wrong names, as the fields show them by colour, while the
    // signal's text lists them. The list is left out where the output alone was checked, since
    // `text` already says that it is wrong.
    Q_EMIT checked(wrong.isEmpty() || (wrong.size() == 1 && !arrays)
                       ? text
                       : text + QStringLiteral(" Неверно: %1.").arg(wrong.join(", ")));
    return true;
}

// What the pupil says the program prints against what it printed, blanks and line breaks
// aside; a wrong one is told where it first parts from the right, counted without blanks.
QString PredictionPage::checkOutput() {
    // Called when outputWritten holds, so `said` has at least one character. Marks the field and
    // its verdict, and returns a sentence for the summary.
    const QString said = withoutBlanks(output_->text());
    const QString printed = withoutBlanks(QString::fromStdString(record_().printedText()));
    const bool right = said == printed;
    paint(output_, QPalette::Base, right ? colours::RightGreen : colours::WrongPink);
    output_->setAccessibleDescription(right ? QStringLiteral("верно") : QStringLiteral("неверно"));
    if (right) {
        outputVerdict_->setText(QStringLiteral("Верно."));
        return QStringLiteral("Вывод верен.");
    }
    // Stops at the first difference or at the end of the shorter text. For "4325" against "4312"
    // two characters agree, so `place` is 3. The texts are known to differ, so both cannot have
    // ended here: "43" against "432" takes the first branch below, "4321" against "432" the
    // second.
    const auto parted = std::mismatch(said.cbegin(), said.cend(), printed.cbegin(), printed.cend());
    const auto place = int(parted.first - said.cbegin()) + 1;
    QString where;
    if (parted.first == said.cend())
        where = QStringLiteral(
                    "начало верное (знаков без пробелов: %1), но программа печатает "
                    "больше")
                    .arg(said.size());
    else if (parted.second == printed.cend())
        where = QStringLiteral("программа печатает меньше: всего знаков без пробелов %1")
                    .arg(printed.size());
    else
        where = QStringLiteral("расходится с программой в %1-м знаке (без пробелов)").arg(place);
    outputVerdict_->setText(QStringLiteral("Неверно: ") + where + QStringLiteral("."));
    paint(outputVerdict_, QPalette::WindowText, colours::FaultInk);
    return QStringLiteral("Вывод неверен: ") + where + QStringLiteral(".");
}

// Under each field, after its verdict if it has one, the value the run leaves there; under the
// output's field, what the program prints, a line as the screen shows it.
void PredictionPage::revealAnswer() {
    // The property makes a second press add nothing, until clearVerdicts resets it. The answers go
    // into the verdict labels and not into the fields, so the pupil's own text stays and can still
    // be checked, though the check wipes the revealed answers.
    if (outputVerdict_ != nullptr && !outputVerdict_->property("revealed").toBool()) {
        // Trimming comes first, so that the line break at the end does not become a dangling
        // slash: "4\n3\n" is shown as "4 / 3".
        const QString printed =
            QString::fromStdString(record_().printedText()).trimmed().replace('\n', " / ");
        const QString answer = QStringLiteral("Программа печатает: %1").arg(printed);
        outputVerdict_->setText(outputVerdict_->text().isEmpty()
                                    ? answer
                                    : outputVerdict_->text() + QStringLiteral("\n") + answer);
        outputVerdict_->setProperty("revealed", true);
    }
    for (const engine::ArrayShape &shape : memory_.arrays)
        for (int offset = 0; offset < shape.size(); ++offset) {
            const engine::CellId cell = shape.cellAt(offset);
            QLabel *label = verdict(cell);
            if (label->property("revealed").toBool())
                continue;
            const QString value = rightValue(cell);
            // A field marked wrong whose right value is 5 reads "неверно" with 5 on the line
            // below; one not yet checked shows just 5.
            label->setText(label->text().isEmpty() ? value
                                                   : label->text() + QStringLiteral("\n") + value);
            label->setProperty("revealed", true);
        }
}
