#include "listing_line.h"

#include "colours.h"

ListingLine::ListingLine(const QString &name, const QString &text, QWidget *parent)
    : QLabel(text, parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    setAutoFillBackground(true);  // opaque: the highlight is the label's own background
    showState();
}

void ListingLine::setCurrent(bool current) {
    if (current == current_)
        return;
    current_ = current;
    showState();
}

void ListingLine::setInBlock(bool inBlock) {
    if (inBlock == inBlock_)
        return;
    inBlock_ = inBlock;
    showState();
}

void ListingLine::showState() {
    QPalette own = palette();
    own.setColor(QPalette::Window, colours::lineBackground(current_));
    own.setColor(QPalette::WindowText, colours::lineInk(inBlock_));
    setPalette(own);

    QStringList words;
    if (current_)
        words << QStringLiteral("текущая строка");
    if (inBlock_)
        words << QStringLiteral("текущий цикл");
    setAccessibleDescription(words.join(QStringLiteral(", ")));
}
