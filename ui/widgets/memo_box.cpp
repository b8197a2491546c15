#include "widgets/memo_box.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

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
    takeFontIfPending();
    QTextCursor cursor(document()->findBlockByNumber(index));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

void MemoBox::addLine(const QString &text) {
    addLines({text});
}

void MemoBox::addLines(const QStringList &lines) {
    if (lines.isEmpty())
        return;
    takeFontIfPending();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();  // one change for the layout, however many lines
    if (!empty_)
        cursor.insertBlock();
    cursor.insertText(lines.join(QLatin1Char('\n')));  // each line feed starts a block
    cursor.endEditBlock();
    empty_ = false;
}

void MemoBox::clearLines() {
    clear();
    empty_ = true;
}

void MemoBox::truncateLines(int count) {
    if (count >= lineCount())
        return;
    if (count <= 0) {
        clearLines();
        return;
    }
    QTextCursor cursor(document()->findBlockByNumber(count - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void MemoBox::showLineEnd(int index) {
    QScrollBar *bar = horizontalScrollBar();
    if (index < 0 || index >= lineCount()) {
        bar->setValue(bar->minimum());
        return;
    }
    QTextCursor end(document()->findBlockByNumber(index));
    end.movePosition(QTextCursor::EndOfBlock);
    // The range follows the document's width, which the layout of the changed lines sets.
    document()->documentLayout()->documentSize();
    const int endInLine = cursorRect(end).right() + 1 + bar->value();
    bar->setValue(std::clamp(endInLine - viewport()->width(), bar->minimum(), bar->maximum()));
}

namespace {

bool isTextBoxKey(const QKeyEvent *key) {
    if (key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return true;
        default:
            return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
}

}  // namespace

bool MemoBox::event(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride &&
        isTextBoxKey(dynamic_cast<QKeyEvent *>(event))) {
        event->accept();  // the key goes to the box, not to a window shortcut
        return true;
    }
    return QPlainTextEdit::event(event);
}

// An empty box shows no letter of its font, yet handing the font to its document would load the
// face before the window's first frame. So a box that holds no line yet keeps its font to
// itself, and gives it to the document with the first line.
void MemoBox::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange && empty_ && document()->isEmpty()) {
        fontPending_ = true;
        // Past the text edit's own handling, which is what hands the font to the document.
        QAbstractScrollArea::changeEvent(event);  // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    QPlainTextEdit::changeEvent(event);
}

void MemoBox::takeFontIfPending() {
    if (!fontPending_)
        return;
    fontPending_ = false;
    document()->setDefaultFont(font());
}
