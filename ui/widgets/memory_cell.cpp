#include "widgets/memory_cell.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <utility>

#include "display/display.h"
#include "look/colours.h"
#include "look/fonts.h"

namespace {

// The sunken edge, the bevel and the band of the cell's own colour, on each side.
constexpr int FrameWidth = 2 + 1 + 1;

// The ink of the widest of `captions` in `font`, centred as the caption is painted: from the
// left of the advance's centre to the right of it, the larger of the two doubled.
int inkWidth(const QStringList &captions, const QFont &font) {
    const QFontMetrics metrics(font);
    qreal widest = 0;
    for (const QString &caption : captions) {
        const QRect ink = metrics.boundingRect(caption);
        const qreal centre = metrics.horizontalAdvance(caption) / 2.0;
        widest = std::max(widest, 2 * std::max(centre - ink.left(), ink.right() + 1 - centre));
    }
    return int(std::ceil(widest));
}

}  // namespace

MemoryCell::MemoryCell(const QString &name, QString variable, QWidget *parent)
    : BevelPanel(name, parent), variable_(std::move(variable)) {
    setSunkenEdge(true);
    setOuterBevel(Bevel::Raised);
    setBorderWidth(1);
    setOpaque(true);
    setFont(pixelFont(QStringLiteral("Tahoma"), 40, true));
    setCaptionColour(colours::Maroon);
    setColourRole(colours::IdleCellRole);
    setCaption(QStringLiteral("?!"));
    describeForAccessibility();
}

MemoryCell::MemoryCell(const engine::CellId &id, QWidget *parent)
    : MemoryCell(QStringLiteral("cell:%1").arg(QString::fromStdString(id.label())),
                 QString::fromStdString(id.label()), parent) {}

void MemoryCell::setState(engine::CellState state) {
    if (state == state_)
        return;
    state_ = state;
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

int MemoryCell::widthFitting(const QStringList &captions, const QFont &font) {
    return inkWidth(captions, font) + 2 * FrameWidth;
}

QFont MemoryCell::captionFontFitting(const QStringList &captions, int pixels) const {
    QFont fitting = font();
    for (; pixels > 1; --pixels) {
        fitting.setPixelSize(pixels);
        if (widthFitting(captions, fitting) <= width())
            break;
    }
    return fitting;
}

QString cellValueWords(const std::string &caption) {
    return caption == engine::UnsetCaption ? QStringLiteral("не задано")
                                           : QString::fromStdString(caption);
}

// Only what changed is told again: Qt tells the screen reader of every call, and a step that
// fills a whole list would otherwise flood it with events until it drops the step's own
// announcement.
void MemoryCell::describeForAccessibility() {
    const QString name =
        QStringLiteral("%1: %2").arg(variable_, cellValueWords(caption().toStdString()));
    if (name != accessibleName())
        setAccessibleName(name);
    QString description;
    switch (state_) {
        case engine::CellState::Read:
            description = QStringLiteral("читается");
            break;
        case engine::CellState::Written:
            description = QStringLiteral("только что записано");
            break;
        case engine::CellState::Idle:
            description = QStringLiteral("в покое");
            break;
    }
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}
