#pragma once

#include <QPlainTextEdit>

#include "program/program.h"

// A text box for a program: plain text, line numbers in a margin on its left, and a mark on
// the place a fault was found at, which goes when the text is changed. Keys indent as a
// programmer's editor does: Tab indents the line (or each line selected), Shift+Tab takes an
// indent back, Return keeps the line's indent and adds one after a line that opens a block
// (Python's ':', Pascal's begin, C++'s '{'), and Ctrl+Tab is left to the window, which goes to
// the next tab, as Qt's own editors leave it.
class ProgramEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    ProgramEditor(const QString &name, QWidget *parent);

    // Marks the place (line and column from 1) and puts the caret there.
    void markFault(int line, int column);
    bool hasFaultMark() const { return !extraSelections().isEmpty(); }
    // The language decides how wide an indent is and which lines open a block.
    void setLanguage(engine::program::Language language) { language_ = language; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString indentUnit() const;
    void indentLines();
    void unindentLines();
    void breakLine();
    bool opensABlock(const QString &line) const;

    friend class LineNumberMargin;
    int marginWidth() const;
    void paintMargin(QPaintEvent *event);
    void followScroll(const QRect &rect, int dy);

    QWidget *margin_;
    engine::program::Language language_ = engine::program::Language::Pascal;
};
