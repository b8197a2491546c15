#include "listing_line.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "colours.h"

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
    setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    setAutoFillBackground(true);  // opaque: the highlight is the label's own background
    showState();
}

ListingLine::~ListingLine() = default;

int ListingLine::rowsNeeded(const QString &text, const QFont &font, int width) {
    // Where the whole line fits, it is one row, whatever the breaking would say.
    if (QFontMetrics(font).boundingRect(text).right() < width)
        return 1;
    QTextLayout layout(text, font);
    return layOutRows(layout, width, 1);
}

void ListingLine::placeInRows(int top, int width, int rowHeight) {
    rowCount_ = rowsNeeded(text(), font(), width);
    rows_.reset();
    if (rowCount_ > 1) {
        rows_ = std::make_unique<QTextLayout>(text(), font());
        layOutRows(*rows_, width, rowHeight);
    }
    rowsLaidOutFor_ = QSize(width, rowCount_ * rowHeight);
    setGeometry(0, top, width, rowCount_ * rowHeight);
}

// A line of one row is drawn as a label draws it; the rows of a longer one as laid out.
void ListingLine::paintEvent(QPaintEvent *event) {
    if (!rows_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    rows_->draw(&painter, QPointF(0, 0));
}

void ListingLine::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    layOutRowsAgain();
}

void ListingLine::layOutRowsAgain() {
    if (!rows_ || size() == rowsLaidOutFor_)
        return;
    rowsLaidOutFor_ = size();
    rows_ = std::make_unique<QTextLayout>(text(), font());
    layOutRows(*rows_, width(), height() / rowCount_);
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
    QPalette own = palette();
    own.setColor(QPalette::Window, colours::lineBackground(current_));
    own.setColor(QPalette::WindowText, colours::lineInk(isInBlock()));
    setPalette(own);

    QStringList words;
    if (current_)
        words << QStringLiteral("текущая строка");
    if (block_ == Block::Loop)
        words << QStringLiteral("текущий цикл");
    if (block_ == Block::Hint)
        words << QStringLiteral("подсказка");
    setAccessibleDescription(words.join(QStringLiteral(", ")));
}
