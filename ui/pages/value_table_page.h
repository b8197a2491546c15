#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "run/run_recording.h"
#include "window/lazy_page.h"

class QPainter;
class QPrinter;
class QTableView;
class ValueTable;

// The fifth tab: the table of values of the run on the demonstration tab, a row a step, the
// current step's row selected and in view; it copies, saves and prints the table. Its view is
// made when it is first shown.
class ValueTablePage : public LazyPage {
    Q_OBJECT

public:
    explicit ValueTablePage(QWidget *parent = nullptr);
    ~ValueTablePage() override;
    ValueTablePage(const ValueTablePage &) = delete;
    ValueTablePage &operator=(const ValueTablePage &) = delete;
    ValueTablePage(ValueTablePage &&) = delete;
    ValueTablePage &operator=(ValueTablePage &&) = delete;

    // The task whose run the table shows: its title, statement and lines head the printed
    // table, and the title names the files the table goes to.
    void setTask(const QString &title, const QString &statement, const QStringList &programLines);
    // Where its run's record is to be had, or none while the task changes. The table takes
    // the record when it is first shown or has a step to show.
    void setRecordSource(engine::RecordSource record);
    // The run has shown this step: the table has a row for each step up to it.
    void showSteps(int steps);

    ValueTable *table() const { return table_; }
    void copyToClipboard() const;
    bool saveCsv(const QString &path) const;
    // The handout: the title, the statement and the listing above the table of the whole run,
    // on A4 pages, the table's heading atop each and the page's number under it. False where
    // the printer cannot be opened.
    bool print(QPrinter &printer) const;
    // What the handout and the table's file are called, after the task.
    QString handoutName() const;

Q_SIGNALS:
    // The learner clicked the row of a step.
    void stepChosen(int step);

protected:
    void showEvent(QShowEvent *event) override;
    // The table's font changes with the window's zoom, and its columns are fitted to it again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build() override;
    void selectCurrentRow();
    void takeRecord();
    void fitColumnsToRun();
    int widthToFit(int column) const;
    void chooseCsvFile();
    void choosePrinter();
    void printPages(QPrinter &printer, QPainter &painter) const;

    ValueTable *table_;
    engine::RecordSource record_;
    QTableView *view_ = nullptr;
    QString title_;
    QString statement_;
    QStringList programLines_;
    std::unique_ptr<QPrinter> printer_;  // the one chosen last, for the next print
};
