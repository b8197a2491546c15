// The display primitives on the window's controls.
#include <QLabel>

#include "bevel_panel.h"
#include "colours.h"
#include "memo_box.h"
#include "tform1.h"

namespace {

// Changes one role in a copy of the label's palette, so a line's background and text colours are
// set independently. An equal colour returns early and spares the label a palette change and
// repaint.
void setLabelColour(QLabel *label, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = label->palette();
    if (palette.color(role) == colour)
        return;
    // Without a colour group, this sets the role for active, inactive and disabled alike, so the
    // line keeps its colour when the window loses focus.
    palette.setColor(role, colour);
    label->setPalette(palette);
}

// The listing's colours in words, for screen readers.
void describeListingLine(QLabel *label) {
    // The words come from the palette as it now stands, so this must run after setLabelColour.
    // Yellow behind blue text gives "текущая строка, текущий цикл"; with neither colour the
    // description becomes empty, clearing the old one.
    const QPalette &palette = label->palette();
    QStringList words;
    if (palette.color(QPalette::Window) == Qt::yellow)
        words << QStringLiteral("текущая строка");
    if (palette.color(QPalette::WindowText) == Qt::blue)
        words << QStringLiteral("текущий цикл");
    const QString description = words.join(QStringLiteral(", "));
    if (label->accessibleDescription() != description)
        label->setAccessibleDescription(description);
}

QString fromUtf8(const std::string &text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

int TForm1::listingLineCount() const {
    return int(ACodeString.size());
}

void TForm1::setListingLineBackground(int index, engine::Colour colour) {
    QLabel *line = ACodeString.at(index);
    // The form's palette is passed, not the label's, which earlier calls may have recoloured.
    setLabelColour(line, QPalette::Window, toQColor(colour, palette()));
    describeListingLine(line);
}

void TForm1::setListingLineFontColour(int index, engine::Colour colour) {
    QLabel *line = ACodeString.at(index);
    setLabelColour(line, QPalette::WindowText, toQColor(colour, palette()));
    describeListingLine(line);
}

BevelPanel *TForm1::cellPanel(engine::Cell cell) const {
    switch (cell) {
        case engine::Cell::z_i:
            return z_i;
        case engine::Cell::z_k:
            return z_k;
        default:
            // Any cell without a case above is looked up in ZA by its index.
            return ZA.at(engine::indexOf(cell));
    }
}

void TForm1::setCellCaption(engine::Cell cell, const std::string &text) {
    cellPanel(cell)->setCaption(fromUtf8(text));
}

void TForm1::setCellBackground(engine::Cell cell, engine::Colour colour) {
    cellPanel(cell)->setColour(colour);
}

void TForm1::eraseScreen() {
    mOut->clearLines();
}

int TForm1::screenLineCount() const {
    return mOut->lineCount();
}

std::string TForm1::screenLineText(int index) const {
    // toStdString gives UTF-8, the encoding fromUtf8 reads, so text can go back through
    // replaceScreenLine unchanged.
    return mOut->line(index).toStdString();
}

void TForm1::replaceScreenLine(int index, const std::string &text) {
    mOut->setLine(index, fromUtf8(text));
}

void TForm1::appendScreenLine(const std::string &text) {
    mOut->addLine(fromUtf8(text));
}
