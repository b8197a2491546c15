/*
 * Turns a cell's value and state into a caption, a background and spoken text. The setters return
 * early when nothing changes. Otherwise they update the look first and then rebuild the accessible
 * text, which is read back from the stored caption and state.
 */
#include "memory_cell.h"

#include <utility>

#include "colours.h"
#include "display.h"
#include "fonts.h"

MemoryCell::MemoryCell(const QString &name, QString variable, QWidget *parent)
    : BevelPanel(name, parent), variable_(std::move(variable)) {
    setSunkenEdge(true);
    setOuterBevel(Bevel::Raised);
    setBorderWidth(1);
    setOpaque(true);
    setFont(pixelFont(QStringLiteral("Tahoma"), 40, true));
    setCaptionColour(colours::Maroon);
    // Set directly, since state_ starts as Idle and setState(Idle) would return before colouring
    // the cell.
    setColourRole(colours::IdleCellRole);
    setCaption(QStringLiteral("?!"));
    describeForAccessibility();
}

void MemoryCell::setState(engine::CellState state) {
    if (state == state_)
        return;
    state_ = state;
    // Idle names a colour role, while the other states take a colour worked out from the palette
    // at the moment of the change.
    if (state == engine::CellState::Idle)
        setColourRole(colours::IdleCellRole);
    else
        setColour(colours::cellBackground(state, palette()));
    describeForAccessibility();
}

void MemoryCell::setValue(const QString &caption) {
    if (caption == this->caption())
        return;
    setCaption(caption);
    describeForAccessibility();
}

QString MemoryCell::valueWords() const {
    return caption() == QString::fromStdString(engine::UnsetCaption) ? QStringLiteral("не задано")
                                                                     : caption();
}

void MemoryCell::describeForAccessibility() {
    // A cell A[3] holding 7 is named "A[3]: 7", and while it has no value "A[3]: не задано".
    setAccessibleName(QStringLiteral("%1: %2").arg(variable_, valueWords()));
    switch (state_) {
        case engine::CellState::Read:
            setAccessibleDescription(QStringLiteral("читается"));
            break;
        case engine::CellState::Written:
            setAccessibleDescription(QStringLiteral("только что записано"));
            break;
        case engine::CellState::Idle:
            setAccessibleDescription(QStringLiteral("в покое"));
            break;
    }
}
