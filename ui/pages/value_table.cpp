#include "pages/value_table.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

#include "look/colours.h"

namespace {

QString fromStd(const std::string &text) {
    return QString::fromStdString(text);
}

QString csvField(const QString &text) {
    if (!text.contains(';') && !text.contains('"') && !text.contains('\n'))
        return text;
    return '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
}

// Each character's advance, measured once: a long run's column holds thousands of texts made of
// a dozen characters.
class CharacterAdvances {
public:
    explicit CharacterAdvances(const QFontMetricsF &metrics) : metrics_(metrics) {}

    // The text's width but for kerning and the rounding of the whole to a pixel.
    qreal sum(const QString &text) {
        return std::accumulate(text.cbegin(), text.cend(), qreal(0),
                               [this](qreal width, QChar c) { return width + of(c); });
    }

private:
    qreal of(QChar c) {
        auto found = advances_.constFind(c);
        if (found == advances_.constEnd())
            found = advances_.insert(c, metrics_.horizontalAdvance(c));
        return *found;
    }

    QFontMetricsF metrics_;
    QHash<QChar, qreal> advances_;
};

// A column's texts whose sums of advances come within `Slack` of the greatest, a few of them:
// one of those is the widest, and the rest of the column's texts cannot be.
class WidestTexts {
public:
    void consider(const QString &text, qreal sum) {
        if (sum < widest_ - Slack || contains(text))
            return;
        widest_ = std::max(widest_, sum);
        const qreal least = widest_ - Slack;
        near_.erase(std::remove_if(near_.begin(), near_.end(),
                                   [least](const Text &near) { return near.sum < least; }),
                    near_.end());
        if (near_.size() < MostTexts) {
            near_.push_back({text, sum});
            return;
        }
        // Full of texts as near as each other, as many digits alike: the narrowest gives way.
        const auto narrowest = std::min_element(
            near_.begin(), near_.end(), [](const Text &a, const Text &b) { return a.sum < b.sum; });
        if (narrowest->sum < sum)
            *narrowest = {text, sum};
    }

    QStringList texts() const {
        QStringList texts;
        for (const Text &near : near_) texts << near.text;
        return texts;
    }

private:
    struct Text {
        QString text;
        qreal sum;
    };
    static constexpr qreal Slack = 2;  // pixels: kerning, and a text's width rounded whole
    static constexpr std::size_t MostTexts = 8;

    bool contains(const QString &text) const {
        return std::any_of(near_.begin(), near_.end(),
                           [&text](const Text &near) { return near.text == text; });
    }

    qreal widest_ = 0;
    std::vector<Text> near_;
};

}  // namespace

ValueTable::ValueTable(QObject *parent) : QAbstractTableModel(parent) {}

void ValueTable::setRun(const engine::RunRecording *run, const QStringList &programLines) {
    beginResetModel();
    run_ = run;
    programLines_ = programLines;
    shown_ = 0;
    endResetModel();
}

void ValueTable::showSteps(int steps) {
    steps = run_ ? std::clamp(steps, 0, run_->length()) : 0;
    if (steps > shown_) {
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
    return parent.isValid() || !run_ ? 0 : screenColumn() + 1;
}

int ValueTable::screenColumn() const {
    return firstCellColumn() + int(run_->cells().size());
}

// The columns of calls come only with routines: a program without keeps its table as it was.
int ValueTable::firstCellColumn() const {
    return run_->hasRoutines() ? FrameColumn + 1 : CallColumn;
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
    if (section < firstCellColumn())
        return section == CallColumn ? QStringLiteral("Вызов") : QStringLiteral("Ячейки вызова");
    if (section == screenColumn())
        return QStringLiteral("Экран");
    return fromStd(run_->cells().at(std::size_t(section - firstCellColumn())).label());
}

QString ValueTable::cellText(int row, int column) const {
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
    if (column < firstCellColumn())
        return callText(step, column == FrameColumn);
    if (column == screenColumn())
        return screenText(step);
    return fromStd(record.captions.at(std::size_t(column - firstCellColumn())));
}

// The innermost call under way after the step, as the frames show it, or its cells; nothing in
// the main program, and nothing at the end of a run, which has left every call.
QString ValueTable::callText(int step, bool frame) const {
    const int viewed = run_->performedSteps() + (run_->failed() ? 1 : 0);
    if (step > viewed)
        return {};
    const std::optional<engine::FrameShown> call = run_->innermostFrameAfter(step);
    if (!call)
        return {};
    if (!frame)
        return fromStd(call->call);
    QStringList cells;
    for (const engine::FrameCellShown &cell : call->cells)
        cells << QStringLiteral("%1 %2 %3")
                     .arg(fromStd(cell.name), cell.reference ? QStringLiteral("→") : "=",
                          fromStd(cell.caption));
    return cells.join(QStringLiteral(", "));
}

// The screen's last lines that hold anything, each with its blanks, which a program prints to
// line its numbers up: its empty lines only space its rows, and a long run's whole screen in
// every row would make the table grow as the square of the run.
QStringList ValueTable::screenLines(int step) const {
    constexpr int MostLines = 6;
    QStringList lines;
    int index = run_->screenLineCount(step) - 1;
    for (; index >= 0 && lines.size() < MostLines; --index) {
        const QString line = fromStd(run_->screenLine(step, index));
        if (!line.trimmed().isEmpty())
            lines.prepend(line);
    }
    if (index >= 0)
        lines.prepend(QStringLiteral("…"));
    return lines;
}

// The editor's fixed-pitch face, in the table's size: the blanks a program lines its numbers
// up with are as wide as its digits.
QFont ValueTable::screenFont() {
    QFont font;
    font.setFamily(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QString ValueTable::screenText(int step) const {
    return screenLines(step).join(QStringLiteral(" / "));
}

bool ValueTable::isCellColumn(int column) const {
    return run_ != nullptr && column >= firstCellColumn() && column < screenColumn();
}

// Widths summed from the characters' advances, not counts of characters: "—" or "?!" is not as
// wide as two digits, and "1111" not as wide as "0000" in every face. Only the texts whose sums
// come near the greatest are then measured exactly.
QStringList ValueTable::widestTexts(int column, const QFontMetricsF &metrics) const {
    if (run_ == nullptr)
        return {};
    CharacterAdvances advances(metrics);
    WidestTexts widest;
    for (int row = 0; row < run_->length(); ++row) {
        const QString text = cellText(row, column);
        widest.consider(text, advances.sum(text));
    }
    return widest.texts();
}

engine::CellState ValueTable::cellState(int row, int column) const {
    if (column < firstCellColumn() || column >= screenColumn())
        return engine::CellState::Idle;
    return run_->step(row + 1).states.at(std::size_t(column - firstCellColumn()));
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
        case Qt::ToolTipRole:
            if (index.column() == screenColumn())
                return screenLines(index.row() + 1).join('\n');
            return {};
        case Qt::FontRole:
            if (index.column() == screenColumn())
                return screenFont();
            if (state == engine::CellState::Written) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::AccessibleDescriptionRole:
            if (state == engine::CellState::Written)
                return QStringLiteral("записано");
            if (state == engine::CellState::Read)
                return QStringLiteral("прочитано");
            return {};
        default:
            return {};
    }
}

QList<QStringList> ValueTable::rowsOfText(int steps) const {
    QList<QStringList> rows;
    QStringList heading;
    for (int column = 0; column < columnCount(); ++column)
        heading << headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    rows << heading;
    const int count = run_ == nullptr ? 0 : std::clamp(steps, 0, run_->length());
    for (int row = 0; row < count; ++row) {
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
    QByteArray csv("\xEF\xBB\xBF");
    for (const QStringList &row : rowsOfText()) {
        QStringList fields;
        for (const QString &cell : row) fields << csvField(cell);
        csv += fields.join(';').toUtf8() + "\r\n";
    }
    return csv;
}

// Each part a table of its own, under the heading row, ending at the row that takes it past
// the characters or the rows a part may hold.
QStringList ValueTable::toHtmlParts(int mostCharacters, int mostRows) const {
    if (run_ == nullptr)
        return {};
    const QList<QStringList> rows = rowsOfText(run_->length());
    const QString heading = QStringLiteral("<thead>") + htmlRow(rows[0], -1) +
                            QStringLiteral("</thead>");  // printed again atop every page
    const QString start =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">") +
        heading;
    QStringList parts;
    QString part;
    int partRows = 0;
    for (int row = 1; row < rows.size(); ++row) {
        part += htmlRow(rows[row], row - 1);
        ++partRows;
        if (part.size() >= mostCharacters || partRows >= mostRows || row + 1 == rows.size()) {
            parts << start + part + QStringLiteral("</table>");
            part.clear();
            partRows = 0;
        }
    }
    if (parts.isEmpty())
        parts << start + QStringLiteral("</table>");
    return parts;
}

// The row of a step, or the heading's where `step` is -1, its cells coloured as on the tab.
QString ValueTable::htmlRow(const QStringList &texts, int step) const {
    QString html = QStringLiteral("<tr>");
    for (int column = 0; column < texts.size(); ++column) {
        const engine::CellState state =
            step < 0 ? engine::CellState::Idle : cellState(step, column);
        QString attributes;
        if (state == engine::CellState::Written)
            attributes = QStringLiteral(" bgcolor=\"%1\"").arg(colours::Yellow.name());
        else if (state == engine::CellState::Read)
            attributes = QStringLiteral(" bgcolor=\"%1\"").arg(colours::ReadOrange.name());
        // Only the screen's text wraps: the other columns are narrow and read across.
        QString text = texts[column].toHtmlEscaped();
        if (column != screenColumn())
            text.replace(' ', QStringLiteral("&nbsp;"));
        const QString tag = step < 0 ? QStringLiteral("th") : QStringLiteral("td");
        html += QStringLiteral("<%1%2>%3</%1>").arg(tag, attributes, text);
    }
    return html + QStringLiteral("</tr>");
}
