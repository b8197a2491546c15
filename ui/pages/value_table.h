#pragma once

#include <QAbstractTableModel>
#include <QFontMetricsF>
#include <QStringList>

#include "run/run_recording.h"

// The table of values: a row for each step of the run shown so far, with the step's number,
// its line, every cell's value and what the screen holds; the cell the step wrote and those
// it read are marked as the memory view marks them. A program with routines has two columns
// more after the line's text: the call the step is in ("F(3)", empty in the main program) and
// that call's cells ("n = 3, t = 6").
class ValueTable : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ValueTable(QObject *parent = nullptr);

    // The run whose steps the rows show, and the program's lines; no row is shown yet.
    void setRun(const engine::RunRecording *run, const QStringList &programLines);
    bool hasRun() const { return run_ != nullptr; }
    // Shows the rows of the run's first `steps` steps.
    void showSteps(int steps);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Whether a column holds a cell's values, which are bold in the steps that wrote them.
    bool isCellColumn(int column) const;
    // The few texts of a column (not the screen's) that may need the most room in `metrics`
    // over the whole run, however few of its rows are shown yet.
    QStringList widestTexts(int column, const QFontMetricsF &metrics) const;

    // The cells' text as a table of rows, the heading first: of the steps shown, or of the
    // first `steps` steps of the run.
    QList<QStringList> rowsOfText() const { return rowsOfText(shown_); }
    QList<QStringList> rowsOfText(int steps) const;
    // As text to paste: tab-separated cells, a line a row.
    QString toPlainText() const;
    // As a spreadsheet file: semicolon-separated, UTF-8 with a byte order mark, which a
    // spreadsheet in Russian opens without asking.
    QByteArray toCsv() const;
    // The whole run, whatever step is shown, as HTML for printed pages: the marks as
    // backgrounds, the width of the page, and the heading repeated atop each page. In parts
    // of at most about `mostCharacters` and at most `mostRows` rows, each a table laid out on
    // pages of its own: a long run's one table would take many seconds to lay out in one
    // piece, and each of its pages long to draw.
    QStringList toHtmlParts(int mostCharacters, int mostRows) const;

private:
    enum Column { StepColumn, LineColumn, TextColumn, CallColumn, FrameColumn };
    int firstCellColumn() const;
    QString cellText(int row, int column) const;
    QString callText(int step, bool frame) const;
    QString htmlRow(const QStringList &texts, int step) const;
    QStringList screenLines(int step) const;
    static QFont screenFont();
    QString screenText(int step) const;
    engine::CellState cellState(int row, int column) const;
    int screenColumn() const;

    const engine::RunRecording *run_ = nullptr;
    QStringList programLines_;
    int shown_ = 0;
};
