#pragma once

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <vector>

#include "display/memory_layout.h"
#include "run/run_recording.h"
#include "tasks/task_file.h"
#include "widgets/zoomable.h"

class CellGrid;
class QVBoxLayout;
class FramesView;
class InputView;
class CellGrid;
class MemoryCell;
struct HandPlacedMemory;

// The memory of the program shown: a cell for each variable and for each element of each
// array, with their names and indices. A program's memory is a column of sections laid out by
// Qt's layouts, each made by a builder of its own: each array's row of cells under its heading,
// then the variables, each after its name. The built-in task's is placed by hand, from its own
// table. Where the memory does not fit the view it is drawn smaller, down to a size still read
// from the back of a classroom, and what does not fit then scrolls; a cell a step reads or
// writes is scrolled into view.
class MemoryView : public QScrollArea, public Zoomable {
    Q_OBJECT

public:
    // The most cells the view shows. Each is a widget made as the task opens and a column of
    // the table of values, and the run's record keeps every cell's value in each of its views
    // (one every 256 steps); a pupil could not follow more at once anyway.
    static constexpr int MostCells = 200;

    explicit MemoryView(QWidget *parent = nullptr);

    // Shows `memory` in place of what was shown, its cells wide enough for `captions`, the
    // longest the run will show in each variable's or array's cells.
    // A program with routines shows the calls under way under its own cells.
    // A program that reads shows its input above them, `input` being what it reads.
    void showMemory(const engine::MemoryLayout &memory, const engine::CaptionsByName &captions,
                    engine::CellPlacement placement, bool showsCalls = false,
                    const QString &input = QString());
    // The first `characters` of the input shown are read.
    void showInputRead(int characters);
    void showFrames(const std::vector<engine::FrameShown> &frames);

    // A variable's or an element's cell; none where the memory shown has no such cell.
    MemoryCell *cell(const engine::CellId &id) const;
    // The cell's state, and the cell in view where the state marks it.
    void setCellState(const engine::CellId &id, engine::CellState state);

    // The contents take the size of what they hold, zoomed.
    void zoomTo(double factor, QPoint origin) override;

private:
    struct Measures;

    void placeByHand(const HandPlacedMemory &placed, const engine::CaptionsByName &captions);
    void layOutInRows(const engine::MemoryLayout &memory, const engine::CaptionsByName &captions,
                      bool inCapitals);
    QWidget *sectionsAt(const Measures &measures, const engine::MemoryLayout &memory,
                        const engine::CaptionsByName &captions, bool inCapitals);
    QWidget *arraySection(const Measures &measures, const engine::ArrayShape &shape,
                          const QStringList &captions);
    CellGrid *gridOfCells(const Measures &measures, const engine::ArrayShape &shape,
                          const QStringList &captions);
    QWidget *variablesSection(const Measures &measures, const std::vector<std::string> &names,
                              const QStringList &captions, bool inCapitals);
    void besideTheGrid(const Measures &measures, QVBoxLayout *column, QWidget *grid,
                       QWidget *variables);
    void showContents(QWidget *contents);
    void fitContents();
    MemoryCell *keep(MemoryCell *cell);
    void forgetCells();

    QHash<QString, MemoryCell *> cells_;
    bool showsCalls_ = false;
    QPointer<FramesView> framesView_;
    QString input_;                  // what the program reads; none where it reads nothing
    QPointer<InputView> inputView_;  // by the cell's name aloud: "i", "A[3]"
};
