#include "widgets/listing_line.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "look/colours.h"

namespace {

// Breaks `layout`'s text into rows `width` pixels wide, at blanks where it can and anywhere
// where a word is wider than a row. The rows after the first start under the line's own text
// and two blanks further in, so a continuation reads as one; each row's text stands on the
// row's bottom, as a one-row line's does. Returns the number of rows.
int layOutRows(QTextLayout &layout, int width, int rowHeight) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QString &text = layout.text();
    const auto *const indentEnd =
        std::find_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
    const QString indent = QString(text.begin(), indentEnd - text.begin()) + QStringLiteral("  ");
    const qreal hanging =
        std::min(width / 2.0, QFontMetricsF(layout.font()).horizontalAdvance(indent));
    int rows = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const qreal left = rows == 0 ? 0 : hanging;
        line.setLineWidth(width - left);
        line.setPosition(QPointF(left, (rows + 1) * rowHeight - line.height()));
        ++rows;
    }
    layout.endLayout();
    return std::max(1, rows);
}

}  // namespace

ListingLine::ListingLine(const QString &name, const QString &text, QWidget *parent)
    : QLabel(text, parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    // The line paints every pixel of its rectangle, the highlight being its own background,
    // so a step that repaints it paints nothing under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    describeState();
}

ListingLine::~ListingLine() = default;

int ListingLine::rowsNeeded(const QString &text, const QFont &font, int width) {
    // Where the whole line fits, it is one row, whatever the breaking would say.
    if (QFontMetrics(font).boundingRect(text).right() < width)
        return 1;
    QTextLayout layout(text, font);
    return layOutRows(layout, width, 1);
}

void ListingLine::placeInRows(int top, int width, int rowHeight, int rows) {
    rowCount_ = std::max(1, rows);
    setGeometry(0, top, width, rowCount_ * rowHeight);
}

QColor ListingLine::background() const {
    return colours::lineBackground(current_);
}

QColor ListingLine::ink() const {
    return colours::lineInk(isInBlock());
}

// The text is laid out once for the line's size and font, and each repaint only draws the
// glyphs laid out, rather than laying the line out again as a label does.
void ListingLine::paintEvent(QPaintEvent * /*event*/) {
    if (!rows_ || size() != rowsLaidOutFor_ || font() != rowsLaidOutIn_)
        layOutText();
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.setPen(ink());
    rows_->draw(&painter, QPointF(0, 0));
}

// A line of one row is laid out unbroken, as a label draws it: its trailing blanks and tab
// stay on the row.
void ListingLine::layOutText() {
    rowsLaidOutFor_ = size();
    rowsLaidOutIn_ = font();
    rows_ = std::make_unique<QTextLayout>(text(), font());
    const int rowHeight = height() / rowCount_;
    if (rowCount_ > 1) {
        layOutRows(*rows_, width(), rowHeight);
        return;
    }
    rows_->beginLayout();
    QTextLine line = rows_->createLine();
    line.setNumColumns(int(text().size()));
    line.setPosition(QPointF(0, rowHeight - line.height()));
    rows_->endLayout();
}

void ListingLine::setCurrent(bool current) {
    if (current == current_)
        return;
    current_ = current;
    showState();
}

void ListingLine::setBlock(Block block) {
    if (block == block_)
        return;
    block_ = block;
    showState();
}

void ListingLine::showState() {
    update();
    describeState();
}

void ListingLine::describeState() {
    QStringList words;
    if (current_)
        words << QStringLiteral("текущая строка");
    if (block_ == Block::Loop)
        words << QStringLiteral("текущий цикл");
    if (block_ == Block::Hint)
        words << QStringLiteral("подсказка");
    setAccessibleDescription(words.join(QStringLiteral(", ")));
}
