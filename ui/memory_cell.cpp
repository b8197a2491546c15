#include "memory_cell.h"

#include <utility>

#include "fonts.h"

MemoryCell::MemoryCell(const QString &name, QString variable, QWidget *parent)
    : BevelPanel(name, parent), variable_(std::move(variable)) {
    setSunkenEdge(true);
    setOuterBevel(Bevel::Raised);
    setBorderWidth(1);
    setOpaque(true);
    setFont(pixelFont(QStringLiteral("Tahoma"), 40, true));
    setCaptionColour(engine::clMaroon);
    setColour(engine::IdleColour);
    setCaption(QStringLiteral("?!"));
    MemoryCell::describeForAccessibility();  // the base class's calls above could not reach it
}

void MemoryCell::describeForAccessibility() {
    setAccessibleName(QStringLiteral("%1: %2").arg(variable_, caption()));
    switch (colour()) {
        case engine::ReadColour:
            setAccessibleDescription(QStringLiteral("читается"));
            break;
        case engine::WrittenColour:
            setAccessibleDescription(QStringLiteral("только что записано"));
            break;
        default:
            setAccessibleDescription(QStringLiteral("в покое"));
            break;
    }
}
