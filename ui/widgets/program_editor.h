#pragma once

#include <QPlainTextEdit>

#include "program/program.h"

// A text box for a program: plain text, line numbers in a margin on its left, and a mark on
// the place a fault was found at, which goes when the text is changed. Keys indent as a
// programmer's editor does: Tab indents the line (or each line selected), Shift+Tab takes an
// indent back, Return keeps the line's indent and adds one after a line that opens a block
// (Python's ':', Pascal's begin, C++'s '{'), and Ctrl+Tab is left to the window, which goes to
// the next tab, as Qt's own editors leave it. The box holds no more than a program may be: a
// key, a paste or a drop that would take the text past that is refused, and so is a paste that
// holds a character no program text holds (a NUL, say), which would show as a box; the editor
// says why.
class ProgramEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    ProgramEditor(const QString &name, QWidget *parent);

    // Marks the place (line and column from 1) and puts the caret there.
    void markFault(int line, int column);
    bool hasFaultMark() const { return !extraSelections().isEmpty(); }
    // The language decides how wide an indent is and which lines open a block.
    void setLanguage(engine::program::Language language) { language_ = language; }

    // The most the text may hold, in bytes of UTF-8 as it is saved.
    static qsizetype mostBytes();

Q_SIGNALS:
    // An edit was refused, for the reason given in a sentence.
    void editRefused(const QString &reason);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    qsizetype growthBy(const QString &inserted) const;
    bool hasRoomFor(qsizetype growth);
    bool isText(const QString &pasted);
    QString indentUnit() const;
    int selectedLineCount() const;
    void indentLines();
    void unindentLines();
    QString lineBreak() const;
    void breakLine();
    bool opensABlock(const QString &line) const;

    friend class LineNumberMargin;
    int marginWidth() const;
    void paintMargin(QPaintEvent *event);
    void followScroll(const QRect &rect, int dy);

    QWidget *margin_;
    engine::program::Language language_ = engine::program::Language::Pascal;
};
