// The display primitives on the window's controls.
#include <QLabel>

#include "bevel_panel.h"
#include "colours.h"
#include "memo_box.h"
#include "tform1.h"

namespace {

void setLabelColour(QLabel *label, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = label->palette();
    if (palette.color(role) == colour)
        return;
    palette.setColor(role, colour);
    label->setPalette(palette);
}

QString fromUtf8(const std::string &text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

int TForm1::listingLineCount() const {
    return int(ACodeString.size());
}

void TForm1::setListingLineBackground(int index, engine::Colour colour) {
    setLabelColour(ACodeString.at(index), QPalette::Window, toQColor(colour, palette()));
}

void TForm1::setListingLineFontColour(int index, engine::Colour colour) {
    setLabelColour(ACodeString.at(index), QPalette::WindowText, toQColor(colour, palette()));
}

BevelPanel *TForm1::cellPanel(engine::Cell cell) const {
    switch (cell) {
        case engine::Cell::z_i:
            return z_i;
        case engine::Cell::z_k:
            return z_k;
        default:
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
    return mOut->line(index).toStdString();
}

void TForm1::replaceScreenLine(int index, const std::string &text) {
    mOut->setLine(index, fromUtf8(text));
}

void TForm1::appendScreenLine(const std::string &text) {
    mOut->addLine(fromUtf8(text));
}
