/*
 * Presents a recorded run as a table model, a row a step, and writes the same rows out as plain
 * text, CSV and HTML. setRun installs a recording with no rows shown, and showSteps then moves the
 * count of shown rows up or down, so setRun comes first. The recording is held by a plain pointer
 * and read at each request, so it must live as long as it is set. Views and exports both draw on
 * headerData, cellText and cellState, which keeps them in agreement, and both stop at the last
 * shown step.
 */
#include "value_table.h"

#include <QColor>
#include <QFont>

#include "colours.h"

namespace {

QString fromStd(const std::string &text) {
    return QString::fromStdString(text);
}

// An element gets its index in brackets, as A[3]; a plain variable has only its name. The index is
// read only for elements.
QString cellName(const engine::CellId &cell) {
    return cell.isElement() ? QStringLiteral("%1[%2]").arg(fromStd(cell.name)).arg(*cell.index)
                            : fromStd(cell.name);
}

// A field is quoted only if it holds the separator, a quote or a line break, and quotes inside it
// are doubled: a;"b" becomes "a;""b""". The separator tested here has to be the one toCsv joins
// with.
QString csvField(const QString &text) {
    if (!text.contains(';') && !text.contains('"') && !text.contains('\n'))
        return text;
    return '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace

ValueTable::ValueTable(QObject *parent) : QAbstractTableModel(parent) {}

void ValueTable::setRun(const engine::RunRecording *run, const QStringList &programLines) {
    // A full reset, because another run may have other cells and so other columns. A null run
    // leaves the table without columns or rows.
    beginResetModel();
    run_ = run;
    programLines_ = programLines;
    shown_ = 0;
    endResetModel();
}

void ValueTable::showSteps(int steps) {
    // The count is held between 0 and the run's length, so every shown row has a recorded step.
    steps = run_ ? std::clamp(steps, 0, run_->length()) : 0;
    if (steps > shown_) {
        // Qt wants the first and last row inclusive, announced before the count changes. Going
        // from 3 to 5 steps inserts rows 3 and 4; going back removes the same two. An unchanged
        // count sends no signal.
        beginInsertRows({}, shown_, steps - 1);
        shown_ = steps;
        endInsertRows();
    } else if (steps < shown_) {
        beginRemoveRows({}, steps, shown_ - 1);
        shown_ = steps;
        endRemoveRows();
    }
}

int ValueTable::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : shown_;
}

int ValueTable::columnCount(const QModelIndex &parent) const {
    // The test for a run comes before screenColumn, which reads the run without checking it.
    return parent.isValid() || !run_ ? 0 : screenColumn() + 1;
}

int ValueTable::screenColumn() const {
    return FirstCellColumn + int(run_->cells().size());
}

QVariant ValueTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !run_)
        return {};
    switch (section) {
        case StepColumn:
            return QStringLiteral("Шаг");
        case LineColumn:
            return QStringLiteral("Строка");
        case TextColumn:
            return QStringLiteral("Текст строки");
        default:
            break;
    }
    if (section == screenColumn())
        return QStringLiteral("Экран");
    return cellName(run_->cells().at(std::size_t(section - FirstCellColumn)));
}

QString ValueTable::cellText(int row, int column) const {
    // Rows count from 0 and steps from 1, so row 0 is step 1.
    const int step = row + 1;
    const engine::StepRecord &record = run_->step(step);
    switch (column) {
        case StepColumn:
            return QString::number(step);
        case LineColumn:
            return record.line > 0 ? QString::number(record.line) : QStringLiteral("—");
        case TextColumn:
            return record.line > 0 && record.line <= programLines_.size()
                       ? programLines_.at(record.line - 1).trimmed()
                       : QStringLiteral("конец программы");
        default:
            break;
    }
    if (column == screenColumn())
        return screenText(step);
    // Captions and states are looked up by the same offset as the run's cells in headerData, so
    // the three must keep one order.
    return fromStd(record.captions.at(std::size_t(column - FirstCellColumn)));
}

// The screen's last lines that hold anything: its empty lines only space its rows, and a long
// run's whole screen in every row would make the table grow as the square of the run.
QString ValueTable::screenText(int step) const {
    constexpr int MostLines = 6;
    QStringList lines;
    // Read from the bottom up and prepended, so the lines keep their order. An empty screen starts
    // at -1 and gives an empty text.
    int index = run_->step(step).screenLineCount - 1;
    for (; index >= 0 && lines.size() < MostLines; --index) {
        const QString line = fromStd(run_->screenLine(step, index)).trimmed();
        if (!line.isEmpty())
            lines.prepend(line);
    }
    // The index is still 0 or more only if six lines were found before the top was reached. With
    // eight filled lines the loop stops at index 1, and the ellipsis stands for the two left out.
    if (index >= 0)
        lines.prepend(QStringLiteral("…"));
    return lines.join(QStringLiteral(" / "));
}

engine::CellState ValueTable::cellState(int row, int column) const {
    if (column < FirstCellColumn || column >= screenColumn())
        return engine::CellState::Idle;
    return run_->step(row + 1).states.at(std::size_t(column - FirstCellColumn));
}

QVariant ValueTable::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !run_ || index.row() >= shown_)
        return {};
    const engine::CellState state = cellState(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
            return cellText(index.row(), index.column());
        case Qt::BackgroundRole:
            if (state == engine::CellState::Written)
                return colours::Yellow;
            if (state == engine::CellState::Read)
                return colours::ReadOrange;
            return {};
        case Qt::FontRole:
            if (state == engine::CellState::Written) {
                // Only the weight is set: Qt's standard delegate takes the rest, the size
                // included, from the view's font.
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::AccessibleDescriptionRole:
            // Says in words what the colours show, for screen readers.
            if (state == engine::CellState::Written)
                return QStringLiteral("записано");
            if (state == engine::CellState::Read)
                return QStringLiteral("прочитано");
            return {};
        default:
            return {};
    }
}

QList<QStringList> ValueTable::rowsOfText() const {
    QList<QStringList> rows;
    QStringList heading;
    for (int column = 0; column < columnCount(); ++column)
        heading << headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // The heading is entry 0, so table row 0 is entry 1.
    rows << heading;
    for (int row = 0; row < shown_; ++row) {
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column) cells << cellText(row, column);
        rows << cells;
    }
    return rows;
}

QString ValueTable::toPlainText() const {
    QStringList lines;
    for (const QStringList &row : rowsOfText()) lines << row.join('\t');
    return lines.join('\n') + '\n';
}

QByteArray ValueTable::toCsv() const {
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
    // Cyrillic text.
    QByteArray csv("\xEF\xBB\xBF");
    for (const QStringList &row : rowsOfText()) {
        QStringList fields;
        for (const QString &cell : row) fields << csvField(cell);
        csv += fields.join(';').toUtf8() + "\r\n";
    }
    return csv;
}

QString ValueTable::toHtml() const {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
    const QList<QStringList> rows = rowsOfText();
    for (int row = 0; row < rows.size(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < rows[row].size(); ++column) {
            // Entry 0 is the heading and has no state; the others are one ahead of the table's
            // rows.
            const engine::CellState state =
                row == 0 ? engine::CellState::Idle : cellState(row - 1, column);
            QString attributes;
            if (state == engine::CellState::Written)
                attributes = QStringLiteral(" bgcolor=\"%1\"").arg(colours::Yellow.name());
            else if (state == engine::CellState::Read)
                attributes = QStringLiteral(" bgcolor=\"%1\"").arg(colours::ReadOrange.name());
            // Only the screen's text wraps: the other columns are narrow and read across.
            QString text = rows[row][column].toHtmlEscaped();
            // Done after the escaping, which would otherwise turn the ampersand of each entity
            // into text.
            if (column != screenColumn())
                text.replace(' ', QStringLiteral("&nbsp;"));
            const QString tag = row == 0 ? QStringLiteral("th") : QStringLiteral("td");
            // One call with three arguments fills the places in a single pass, so a %1 within a
            // cell's text stays as it is.
            html += QStringLiteral("<%1%2>%3</%1>").arg(tag, attributes, text);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}
