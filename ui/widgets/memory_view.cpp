#include "widgets/memory_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "display/display.h"
#include "look/colours.h"
#include "look/fonts.h"
#include "widgets/cell_grid.h"
#include "widgets/cell_row.h"
#include "widgets/frames_view.h"
#include "widgets/hand_placed_memory.h"
#include "widgets/input_view.h"
#include "widgets/label_layer.h"
#include "widgets/memory_cell.h"

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// The built-in task's sizes, at which any memory is drawn where the view has room for it.
constexpr int CaptionPixels = 40;
constexpr int NamePixels = 24;
constexpr int IndexPixels = 19;
constexpr int NarrowestCell = 60;
constexpr int CellHeight = 57;
// The room around the sections and between them, and between the parts of one.
constexpr int SideMargin = 9;
constexpr int TopMargin = 18;
constexpr int SectionGap = 23;  // from an array's indices to what comes under them
constexpr int HeadingGap = 6;   // from an array's heading to its cells
constexpr int NameGap = 4;      // from a variable's name to its cell
constexpr int PairGap = 25;     // from a variable's cell to the next variable's name
constexpr int RowGap = 7;       // between rows of variables
// Smaller than this, in percent of the built-in task's sizes, the names and values would no
// longer be read from the back of a classroom; what does not fit at this size scrolls.
constexpr int SmallestPercent = 70;
constexpr int PercentStep = 5;
// A row of many values keeps them no smaller than this.
constexpr int SmallestCaptionPixels = 18;

// A name or a heading of the memory view, drawn in its own ink though it is disabled, as themed
// desktops draw a disabled label: screen readers learn that it is no control.
QLabel *addName(const QString &name, const QString &text, const QFont &font,
                Qt::Alignment alignment, QWidget *parent = nullptr) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setPalette(
        colours::inked(label->palette(), label->palette().color(QPalette::WindowText)));
    label->setEnabled(false);
    label->setAlignment(alignment);
    return label;
}

// Room for all of a name's ink as its alignment places it: a name in a font drawn smaller may
// reach past its advance, and one that starts with "j" starts left of it.
void makeRoomForInk(QLabel *label) {
    const QFontMetrics metrics(label->font());
    const QRect ink = metrics.boundingRect(label->text());
    const int advance =
        std::max(textWidth(label->text(), label->font()), metrics.horizontalAdvance(label->text()));
    label->setMinimumSize(std::max(advance, ink.right() + 1) + std::max(0, -ink.left()),
                          std::max(lineHeight(label->font()), metrics.height()));
}

// A name in a layout, which gives it the room its ink needs.
QLabel *addLaidOutName(const QString &name, const QString &text, const QFont &font,
                       Qt::Alignment alignment) {
    QLabel *label = addName(name, text, font, alignment);
    makeRoomForInk(label);
    return label;
}

// A label of its text's size, as the built-in task's layout measured it: its height is the
// desktop's line height and its text sits on the bottom, which puts the baseline where the
// layout has it.
QSize ownSize(const QLabel *label) {
    return {textWidth(label->text(), label->font()), lineHeight(label->font())};
}

// The captions that decide how wide the cells of some variables or arrays must be: the
// longest the run gives them, and "?!" that they show before it does. Of captions as long as
// each other, one for each first and last character is enough: a font's digits are all as wide,
// so only the outer characters' ink sets a caption's width apart, and a long run's thousands
// of five-digit values need not each be measured.
QStringList captionsOf(const engine::CaptionsByName &captions,
                       const std::vector<std::string> &names) {
    QStringList found{QString::fromStdString(engine::UnsetCaption)};
    std::set<std::tuple<std::size_t, char, char>> outlines;
    for (const std::string &name : names) {
        const auto shown = captions.find(name);
        if (shown == captions.end())
            continue;
        for (const std::string &caption : shown->second)
            if (!caption.empty() &&
                outlines.emplace(caption.size(), caption.front(), caption.back()).second)
                found << QString::fromStdString(caption);
    }
    return found;
}

// The cells of a row, or all of a hand-placed memory's, show their captions in one size, the
// largest in which the widest caption of the run stands clear of the narrowest cell's frame: cells
// that change size from step to step, or differ from their neighbours, would be read as saying
// something.
void fitCaptions(const std::vector<MemoryCell *> &cells, const QStringList &captions) {
    if (cells.empty())
        return;
    const MemoryCell *narrowest = *std::min_element(
        cells.begin(), cells.end(),
        [](const MemoryCell *a, const MemoryCell *b) { return a->width() < b->width(); });
    const QFont fitting = narrowest->captionFontFitting(captions, narrowest->font().pixelSize());
    for (MemoryCell *shown : cells)
        if (shown->font().pixelSize() != fitting.pixelSize())
            shown->setFont(fitting);
}

// Whether a hand-placed table holds the cells of `memory`, each once.
bool placesEveryCell(const HandPlacedMemory &placed, const engine::MemoryLayout &memory) {
    if (placed.arrays.size() != memory.arrays.size() ||
        placed.variables.size() != memory.variables.size())
        return false;
    for (std::size_t a = 0; a < placed.arrays.size(); ++a) {
        const HandPlacedMemory::Array &array = placed.arrays[a];
        const engine::ArrayShape &shape = memory.arrays[a];
        if (array.name != shape.name || array.low != shape.low ||
            int(array.cells.size()) != shape.size() || array.indicesAt.size() != array.cells.size())
            return false;
    }
    for (std::size_t v = 0; v < placed.variables.size(); ++v)
        if (placed.variables[v].name != memory.variables[v])
            return false;
    return true;
}

// The most columns of a variable's name and cell that fit in `room`, each column as wide as
// the widest of its own; one where even that is wider.
int columnsFitting(const std::vector<int> &widths, int gap, int room) {
    for (int columns = int(widths.size()); columns > 1; --columns) {
        int total = (columns - 1) * gap;
        for (int c = 0; c < columns; ++c) {
            int widest = 0;
            for (auto j = std::size_t(c); j < widths.size(); j += std::size_t(columns))
                widest = std::max(widest, widths[j]);
            total += widest;
        }
        if (total <= room)
            return columns;
    }
    return 1;
}

}  // namespace

// Sizes and fonts at a share of the built-in task's.
struct MemoryView::Measures {
    explicit Measures(int percent)
        : scale(percent / 100.0),
          names(pixelFont(Tahoma, px(NamePixels), true)),
          indices(pixelFont(Tahoma, px(IndexPixels), true)),
          captions(pixelFont(Tahoma, px(CaptionPixels), true)) {}

    int px(int pixels) const { return int(std::lround(pixels * scale)); }
    // As wide as the widest of `shown` needs, and never narrower than the built-in task's.
    QSize cellSize(const QStringList &shown) const {
        return {std::max(px(NarrowestCell), MemoryCell::widthFitting(shown, captions)),
                px(CellHeight)};
    }

    double scale;
    QFont names;
    QFont indices;
    QFont captions;
};

MemoryView::MemoryView(QWidget *parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("memoryView"));
    setAccessibleName(QStringLiteral("Память"));
    setFrameShape(QFrame::NoFrame);
    // The view follows the run, and the mouse scrolls it; the keys stay with the run's buttons.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);  // the panel's colour shows through
}

void MemoryView::showMemory(const engine::MemoryLayout &memory,
                            const engine::CaptionsByName &captions, engine::CellPlacement placement,
                            bool showsCalls, const QString &input) {
    forgetCells();
    showsCalls_ = showsCalls;
    input_ = input;
    if (placement == engine::CellPlacement::BuiltInLayout &&
        placesEveryCell(builtInTaskMemory(), memory))
        placeByHand(builtInTaskMemory(), captions);
    else
        layOutInRows(memory, captions, placement != engine::CellPlacement::InRowsAsWritten);
}

void MemoryView::showInputRead(int characters) {
    if (inputView_)
        inputView_->showRead(characters);
}

void MemoryView::showFrames(const std::vector<engine::FrameShown> &frames) {
    if (!framesView_)
        return;
    framesView_->showFrames(frames);
    // The current call in view, as a cell the step marks is.
    if (QWidget *current = framesView_->currentLine()) {
        widget()->layout()->activate();
        ensureWidgetVisible(current, 0, 4);
    }
}

void MemoryView::placeByHand(const HandPlacedMemory &placed,
                             const engine::CaptionsByName &captions) {
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("memoryContents"));
    const QFont names = pixelFont(Tahoma, NamePixels, true);
    const QFont indexFont = pixelFont(Tahoma, IndexPixels, true);
    const Qt::Alignment onBaseline = Qt::AlignLeft | Qt::AlignBottom;
    std::vector<MemoryCell *> shown;
    std::vector<std::string> shownNames;
    for (const HandPlacedMemory::Array &array : placed.arrays) {
        const QString name = QString::fromStdString(array.name);
        QLabel *heading = addName(QStringLiteral("arrayHeading:%1").arg(name), array.heading, names,
                                  onBaseline, contents);
        heading->setGeometry(QRect(array.headingBox.topLeft(),
                                   array.headingBox.size().expandedTo(ownSize(heading))));
        // The indices lie under the cells, which overlap their tops.
        LabelLayer *indices = addIndexLayer(name, indexFont, contents);
        for (std::size_t j = 0; j < array.cells.size(); ++j)
            indices->addLabelAt(QString::number(array.low + int(j)), array.indicesAt[j]);
        for (std::size_t j = 0; j < array.cells.size(); ++j) {
            auto *element =
                new MemoryCell(engine::CellId::element(array.name, array.low + int(j)), contents);
            element->setGeometry(array.cells[j]);
            shown.push_back(keep(element));
        }
        shownNames.push_back(array.name);
    }
    for (const HandPlacedMemory::Variable &variable : placed.variables) {
        QLabel *label =
            addName(QStringLiteral("variableLabel:%1").arg(QString::fromStdString(variable.name)),
                    variable.label, names, onBaseline, contents);
        label->setGeometry(QRect(variable.labelAt, ownSize(label)));
        auto *variableCell = new MemoryCell(engine::CellId::variable(variable.name), contents);
        variableCell->setGeometry(variable.cell);
        shown.push_back(keep(variableCell));
        shownNames.push_back(variable.name);
    }
    fitCaptions(shown, captionsOf(captions, shownNames));
    showContents(contents);
}

// At the largest size at which the memory fits the view, down to the smallest still read; where
// it fits at none, the largest at which it is no taller than the view, so that it scrolls one
// way only.
void MemoryView::layOutInRows(const engine::MemoryLayout &memory,
                              const engine::CaptionsByName &captions, bool inCapitals) {
    const QSize room = maximumViewportSize();
    const int roomUnderScrollBar = room.height() - horizontalScrollBar()->sizeHint().height();
    int scrolling = SmallestPercent;
    bool fitsTall = false;
    for (int percent = 100; percent >= SmallestPercent; percent -= PercentStep) {
        QWidget *contents = sectionsAt(Measures(percent), memory, captions, inCapitals);
        const QSize needed = contents->sizeHint();
        if (needed.width() <= room.width() && needed.height() <= room.height()) {
            showContents(contents);
            return;
        }
        if (!fitsTall && needed.height() <= roomUnderScrollBar) {
            fitsTall = true;
            scrolling = percent;
        }
        forgetCells();
        delete contents;
    }
    showContents(sectionsAt(Measures(scrolling), memory, captions, inCapitals));
}

// A column of sections: each array's, then the variables'.
QWidget *MemoryView::sectionsAt(const Measures &measures, const engine::MemoryLayout &memory,
                                const engine::CaptionsByName &captions, bool inCapitals) {
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("memoryContents"));
    auto *column = new QVBoxLayout(contents);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(measures.px(SideMargin), measures.px(TopMargin),
                               measures.px(SideMargin), measures.px(SideMargin));
    column->setSpacing(measures.px(SectionGap));
    if (!input_.isEmpty()) {
        inputView_ = new InputView(input_, measures.names, measures.names);
        column->addWidget(inputView_, 0, Qt::AlignLeft);
    }
    QWidget *last = nullptr;
    for (const engine::ArrayShape &shape : memory.arrays) {
        last = arraySection(measures, shape, captionsOf(captions, {shape.name}));
        column->addWidget(last, 0, Qt::AlignLeft);
    }
    if (!memory.variables.empty()) {
        QWidget *variables = variablesSection(measures, memory.variables,
                                              captionsOf(captions, memory.variables), inCapitals);
        if (!memory.arrays.empty() && memory.arrays.back().isGrid())
            besideTheGrid(measures, column, last, variables);
        else
            column->addWidget(variables, 0, Qt::AlignLeft);
    }
    if (showsCalls_) {
        framesView_ = new FramesView(measures.names, measures.indices);
        column->addWidget(framesView_, 0, Qt::AlignLeft);
    }
    return contents;
}

// A grid is taller than a row: the variables go to its right, one under another, where the view
// has room for them there, and under it otherwise.
void MemoryView::besideTheGrid(const Measures &measures, QVBoxLayout *column, QWidget *grid,
                               QWidget *variables) {
    auto *pairs = qobject_cast<QGridLayout *>(variables->layout());
    const int room = maximumViewportSize().width() - 2 * measures.px(SideMargin);
    int widest = 0;
    for (int n = 0; pairs != nullptr && n < pairs->count(); ++n)
        widest = std::max(widest, pairs->itemAt(n)->sizeHint().width());
    if (pairs == nullptr || grid == nullptr ||
        grid->sizeHint().width() + measures.px(PairGap) + widest > room) {
        column->addWidget(variables, 0, Qt::AlignLeft);
        return;
    }
    std::vector<QLayoutItem *> items;
    while (pairs->count() > 0) items.push_back(pairs->takeAt(0));
    for (std::size_t n = 0; n < items.size(); ++n)
        pairs->addItem(items[n], int(n), 0, 1, 1, Qt::AlignRight);
    auto *row = new QHBoxLayout;
    row->setSpacing(measures.px(PairGap));
    column->removeWidget(grid);
    row->addWidget(grid, 0, Qt::AlignTop);
    row->addWidget(variables, 0, Qt::AlignTop);
    row->addStretch();
    column->addLayout(row);
}

// "Массив A:", and under it the array's cells in a row, each index under its cell. A row wider
// than the view has narrower cells, their captions drawn smaller to fit, down to a size still
// read; one wider still scrolls.
QWidget *MemoryView::arraySection(const Measures &measures, const engine::ArrayShape &shape,
                                  const QStringList &captions) {
    const QString name = QString::fromStdString(shape.name);
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("arraySection:%1").arg(name));
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(measures.px(HeadingGap));
    layout->addWidget(addLaidOutName(QStringLiteral("arrayHeading:%1").arg(name),
                                     QStringLiteral("Массив %1:").arg(name), measures.names,
                                     Qt::AlignLeft | Qt::AlignBottom),
                      0, Qt::AlignLeft);
    if (shape.isGrid()) {
        layout->addWidget(gridOfCells(measures, shape, captions), 0, Qt::AlignLeft);
        return section;
    }
    auto *row = new CellRow(QStringLiteral("cellRow:%1").arg(name), measures.indices);
    QSize size = measures.cellSize(captions);
    const int room = maximumViewportSize().width() - 2 * measures.px(SideMargin);
    if (CellRow::widthOf(shape.size(), size.width()) > room)
        size.setWidth(std::max(
            CellRow::cellWidthWithin(room, shape.size()),
            MemoryCell::widthFitting(captions, pixelFont(Tahoma, SmallestCaptionPixels, true))));
    std::vector<MemoryCell *> cells;
    for (int index = shape.low; index <= shape.high; ++index)
        cells.push_back(keep(
            row->addCell(engine::CellId::element(shape.name, index), size, measures.captions)));
    fitCaptions(cells, captions);
    layout->addWidget(row, 0, Qt::AlignLeft);
    return section;
}

// A grid's cells in its rows, narrower where the rows would be wider than the view, as a
// row's are; a grid wider still scrolls.
CellGrid *MemoryView::gridOfCells(const Measures &measures, const engine::ArrayShape &shape,
                                  const QStringList &captions) {
    QSize size = measures.cellSize(captions);
    const int room = maximumViewportSize().width() - 2 * measures.px(SideMargin);
    if (CellGrid::widthOf(shape, size.width(), measures.indices) > room)
        size.setWidth(std::max(
            CellGrid::cellWidthWithin(shape, room, measures.indices),
            MemoryCell::widthFitting(captions, pixelFont(Tahoma, SmallestCaptionPixels, true))));
    auto *cells = new CellGrid(shape, size, measures.captions, measures.indices);
    for (MemoryCell *shown : cells->cells()) keep(shown);
    fitCaptions(cells->cells(), captions);
    return cells;
}

// Each variable's cell after its name, in as many columns as the view has room for; the cells
// of a column stand one under another, and the names take what room they need.
QWidget *MemoryView::variablesSection(const Measures &measures,
                                      const std::vector<std::string> &names,
                                      const QStringList &captions, bool inCapitals) {
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("variablesSection"));
    auto *grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(measures.px(PairGap));
    grid->setVerticalSpacing(measures.px(RowGap));
    const QSize size = measures.cellSize(captions);
    std::vector<QHBoxLayout *> pairs;
    std::vector<int> widths;
    for (const std::string &variable : names) {
        const QString name = QString::fromStdString(variable);
        QLabel *label = addLaidOutName(QStringLiteral("variableLabel:%1").arg(name),
                                       (inCapitals ? name.toUpper() : name) + ':', measures.names,
                                       Qt::AlignRight | Qt::AlignVCenter);
        auto *row = new CellRow(QStringLiteral("cellRow:%1").arg(name), measures.indices);
        keep(row->addCell(engine::CellId::variable(variable), size, measures.captions));
        auto *pair = new QHBoxLayout;
        pair->setSpacing(measures.px(NameGap));
        pair->addWidget(label);
        pair->addWidget(row);
        pairs.push_back(pair);
        widths.push_back(label->sizeHint().expandedTo(label->minimumSize()).width() +
                         pair->spacing() + row->sizeHint().width());
    }
    const int room = maximumViewportSize().width() - 2 * measures.px(SideMargin);
    const int columns = columnsFitting(widths, grid->horizontalSpacing(), room);
    for (std::size_t j = 0; j < pairs.size(); ++j)
        grid->addLayout(pairs[j], int(j) / columns, int(j) % columns, Qt::AlignRight);
    return section;
}

void MemoryView::showContents(QWidget *contents) {
    setWidget(contents);  // the memory shown before goes with its widget
    contents->setAutoFillBackground(false);
    fitContents();
}

// Laid out, the contents are as large as their layout; placed by hand, as the view.
void MemoryView::fitContents() {
    QWidget *contents = widget();
    if (contents == nullptr)
        return;
    if (QLayout *layout = contents->layout())
        layout->activate();
    else
        contents->resize(maximumViewportSize());
}

// The names' room is in pixels of their zoomed font.
void MemoryView::zoomTo(double /*factor*/, QPoint /*origin*/) {
    if (QWidget *contents = widget(); contents != nullptr && contents->layout() != nullptr)
        for (QLabel *label : contents->findChildren<QLabel *>()) makeRoomForInk(label);
    fitContents();
}

MemoryCell *MemoryView::keep(MemoryCell *cell) {
    cells_.insert(cell->variable(), cell);
    return cell;
}

void MemoryView::forgetCells() {
    cells_.clear();
}

MemoryCell *MemoryView::cell(const engine::CellId &id) const {
    return cells_.value(QString::fromStdString(id.label()));
}

void MemoryView::setCellState(const engine::CellId &id, engine::CellState state) {
    MemoryCell *shown = cell(id);
    if (shown == nullptr)
        return;
    shown->setState(state);
    if (state != engine::CellState::Idle)
        ensureWidgetVisible(shown);
}
