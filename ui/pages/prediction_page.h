#pragma once

#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

#include "display/memory_layout.h"
#include "program/program.h"
#include "run/run_recording.h"
#include "window/lazy_page.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QRadioButton;

// The sixth tab: before a run the pupil writes down what each array element will be, or picks
// one of the task's answer options, and has it checked element by element against the run's
// end; a task stated by what its program prints (one without arrays, or whose statement asks
// what it prints) takes what the pupil says it prints too, checked as the exam checks an answer:
// blanks and line breaks aside. The right values are shown only when asked for. What the pupil
// wrote stays until the task changes. Its contents are made when it is first shown.
class PredictionPage : public LazyPage {
    Q_OBJECT

public:
    explicit PredictionPage(QWidget *parent = nullptr);

    // The task to predict: its statement and program, its arrays and their elements' types, its
    // answer options (none or four, the first array's values), and where its whole run's record,
    // which holds the right values, is to be had.
    void setTask(const QString &statement, const QStringList &programLines,
                 const engine::MemoryLayout &memory,
                 const std::vector<engine::program::ValueType> &elementTypes,
                 const std::vector<std::vector<int>> &answerOptions, engine::RecordSource record);

    QLineEdit *field(const engine::CellId &cell) const;
    QLabel *verdict(const engine::CellId &cell) const;
    // The field of what the program prints, and its verdict; none where the task is not stated
    // by what it prints.
    QLineEdit *outputField() const { return output_; }
    QLabel *outputVerdict() const { return outputVerdict_; }
    // Checks every field; a field that holds no whole number of its element's type is refused,
    // with a message under it, and nothing is checked. False where a field was refused.
    bool check();
    void revealAnswer();

Q_SIGNALS:
    // The pupil asks to see the run step by step.
    void showStepsRequested();
    // A check is done: its outcome, in the words a screen reader is to speak.
    void checked(const QString &outcome);

private:
    // As many as the page's width takes with each field wide enough for a value.
    static constexpr int FieldsInARow = 15;
    // An exam's recursion prints a few dozen numbers; a field takes a good deal more.
    static constexpr int MostOutputCharacters = 2000;

    void build() override;
    void addArrayRow(QGridLayout *grid, int &row, const engine::ArrayShape &shape);
    void addOutputRow(QVBoxLayout *layout);
    bool asksForOutput() const;
    bool outputWritten() const;
    bool arraysPredicted() const;
    bool refuse(QLineEdit *edit, const QString &why);
    QLineEdit *readArrays(std::vector<std::pair<engine::CellId, int>> &predictions,
                          QString &wanted);
    int markArrays(const std::vector<std::pair<engine::CellId, int>> &predictions,
                   QStringList &wrong);
    QString checkOutput();
    void pickOption(int option);
    void clearVerdicts();
    QString rightValue(const engine::CellId &cell) const;

    QString statement_;
    QStringList programLines_;
    engine::MemoryLayout memory_;
    std::vector<engine::program::ValueType> elementTypes_;  // each array's
    std::vector<std::vector<int>> options_;
    engine::RecordSource record_;
    QWidget *contents_ = nullptr;
    QLabel *summary_ = nullptr;
    QHash<QString, QLineEdit *> fields_;  // by the cell's name: "A[3]"
    QHash<QString, QLabel *> verdicts_;
    QLineEdit *output_ = nullptr;
    QLabel *outputVerdict_ = nullptr;
};
