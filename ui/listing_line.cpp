/*
 * Keeps two independent marks on a listing line, current and block, and derives its colours and
 * spoken description from both.
 */
#include "listing_line.h"

#include "colours.h"

ListingLine::ListingLine(const QString &name, const QString &text, QWidget *parent)
    : QLabel(text, parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    setAutoFillBackground(true);  // opaque: the highlight is the label's own background
    // The setters skip an unchanged state, so the unmarked look has to be applied here.
    showState();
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

// Rebuilds everything from both fields, so the setters' order does not matter.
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
    // With no marks the joined text is empty, which clears the earlier description.
    setAccessibleDescription(words.join(QStringLiteral(", ")));
}
