#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "run/run_recording.h"
#include "window/lazy_page.h"

class HandoutPrinting;
class QPrinter;
class QProgressDialog;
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
    // Writes the table wholly or leaves the old file as it was; false, and the reason in
    // `failure`, where it could not be written.
    bool saveCsv(const QString &path, QString *failure = nullptr) const;
    // The handout: the title, the statement and the listing above the table of the whole run,
    // on A4 pages, the table's heading atop each and the page's number under it. All its pages
    // at once; false, and the reason in `failure`, where the printer or the file failed.
    bool print(QPrinter &printer, QString *failure = nullptr) const;
    // What heads the handout and stands under each page, and its text in HTML, in parts laid
    // out on pages of their own.
    QString handoutTitle() const;
    QStringList handoutParts() const;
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
    void startPrinting();
    void printSomePages();
    void cancelPrinting();
    void endPrinting();
    void closeProgress();
    void tell(const QString &name, const QString &title, const QString &text);

    // A handout that takes longer than this shows its progress.
    static constexpr int MinimumProgressMs = 300;
    // How long pages are drawn at one turn of the event loop.
    static constexpr int PrintTurnMs = 40;
    // A part of the handout is laid out at one go: a long run's 200-character lines come
    // some fifteen pages to a part, a short run's in one.
    static constexpr int MostPartCharacters = 100000;
    static constexpr int MostPartRows = 400;

    ValueTable *table_;
    engine::RecordSource record_;
    QTableView *view_ = nullptr;
    QString title_;
    QString statement_;
    QStringList programLines_;
    std::unique_ptr<QPrinter> printer_;          // the one chosen last, for the next print
    std::unique_ptr<HandoutPrinting> printing_;  // while a handout is printed
    QProgressDialog *progress_ = nullptr;
    QTimer printTimer_;
};
