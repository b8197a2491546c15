#pragma once

#include <QString>

#include "lazy_page.h"

class ProgramEditor;
class QLabel;
class QPushButton;

// The fourth tab: the learner types or pastes a program and has it shown step by step. Where
// the program is at fault the page says why and where, in Russian, and marks the place in the
// text; the demonstration stays as it was. Its contents are made when it is first shown.
class OwnProgramPage : public LazyPage {
    Q_OBJECT

public:
    explicit OwnProgramPage(QWidget *parent = nullptr);

    // The program of the task shown now, which the editor starts with and can take again.
    void setOpenTaskText(const QString &text);
    // Says what is wrong with the program at a place (line and column from 1) and marks it.
    void showFault(int line, int column, const QString &message);

    ProgramEditor *editor() const { return editor_; }

Q_SIGNALS:
    // The learner asks to see the program in the editor step by step.
    void showRequested(const QString &text);

private:
    void build() override;
    void requestShow();
    void takeOpenTaskText();

    QString openTaskText_;
    ProgramEditor *editor_ = nullptr;
    QLabel *fault_ = nullptr;
};
