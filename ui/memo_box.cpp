/*
 * Keeps its lines as the text blocks of a document, which has at least one block even when
 * cleared, so a flag records whether that block counts as a line.
 */
#include "memo_box.h"

#include <QTextBlock>
#include <QTextCursor>

MemoBox::MemoBox(const QString &name, QWidget *parent) : QPlainTextEdit(parent) {
    setObjectName(name);
    setReadOnly(true);
    // Read-only, yet the text can be selected and copied with the mouse or the keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
}

QString MemoBox::line(int index) const {
    if (index < 0 || index >= lineCount())
        return {};
    return document()->findBlockByNumber(index).text();
}

void MemoBox::setLine(int index, const QString &text) {
    if (index < 0 || index >= lineCount())
        return;
    QTextCursor cursor(document()->findBlockByNumber(index));
    // The selection stops short of the block's separator, so the insertion replaces this line's
    // text and leaves its neighbours alone.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

void MemoBox::addLine(const QString &text) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // The first line fills the block already there: adding "" to an empty box makes the count 1,
    // not 2.
    if (!empty_)
        cursor.insertBlock();
    cursor.insertText(text);
    empty_ = false;
}

void MemoBox::clearLines() {
    clear();
    empty_ = true;
}
