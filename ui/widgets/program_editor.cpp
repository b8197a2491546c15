#include "widgets/program_editor.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

#include "look/colours.h"
#include "tasks/task_file.h"

// The margin paints nothing of its own: the editor draws the numbers of the lines in view.
class LineNumberMargin : public QWidget {
public:
    explicit LineNumberMargin(ProgramEditor *editor) : QWidget(editor), editor_(editor) {
        setObjectName(QStringLiteral("lineNumberMargin"));
    }
    QSize sizeHint() const override { return {editor_->marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { editor_->paintMargin(event); }

private:
    ProgramEditor *editor_;
};

ProgramEditor::ProgramEditor(const QString &name, QWidget *parent)
    : QPlainTextEdit(parent), margin_(new LineNumberMargin(this)) {
    setObjectName(name);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);  // Tab indents; Ctrl+Tab leaves the box
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(marginWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &ProgramEditor::followScroll);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (hasFaultMark())
            setExtraSelections({});
    });
    setViewportMargins(marginWidth(), 0, 0, 0);
}

int ProgramEditor::marginWidth() const {
    const auto digits = int(QString::number(std::max(1, blockCount())).size());
    return 12 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
}

void ProgramEditor::resizeEvent(QResizeEvent *event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), marginWidth(), area.height());
}

void ProgramEditor::followScroll(const QRect &rect, int dy) {
    if (dy != 0)
        margin_->scroll(0, dy);
    else
        margin_->update(0, rect.y(), margin_->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        setViewportMargins(marginWidth(), 0, 0, 0);
}

void ProgramEditor::paintMargin(QPaintEvent *event) {
    QPainter painter(margin_);
    painter.fillRect(event->rect(), colours::LineNumberGrey);
    painter.setFont(font());
    painter.setPen(colours::MarginInk);
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, margin_->width() - 6, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

qsizetype ProgramEditor::mostBytes() {
    return qsizetype(engine::MostTextBytes);
}

// How many bytes the text would grow by with `inserted` put in place of the selection.
qsizetype ProgramEditor::growthBy(const QString &inserted) const {
    return inserted.toUtf8().size() - textCursor().selectedText().toUtf8().size();
}

// Whether the text keeps within the limit grown by `growth` bytes. A character is at most three
// bytes a unit of UTF-16, so a text far from the limit is not counted at every key.
bool ProgramEditor::hasRoomFor(qsizetype growth) {
    if (qsizetype(document()->characterCount()) * 3 + growth <= mostBytes() ||
        toPlainText().toUtf8().size() + growth <= mostBytes())
        return true;
    Q_EMIT editRefused(QStringLiteral("Программа не может быть длиннее %1 КБ: больше в редактор "
                                      "не поместится.")
                           .arg(mostBytes() / 1024));
    return false;
}

// Whether a text to paste holds only what program text may hold; where it does not, the
// learner hears where the first such character stands in it.
bool ProgramEditor::isText(const QString &pasted) {
    const std::optional<engine::Place> at = engine::notTextAt(pasted.toUtf8().toStdString());
    if (!at)
        return true;
    Q_EMIT editRefused(QStringLiteral("Текст не вставлен: в его строке %1, позиции %2 знак, "
                                      "какого в тексте программы не бывает (управляющий, "
                                      "например NUL).")
                           .arg(at->line)
                           .arg(at->column));
    return false;
}

// Another program that copied and then closed can leave the clipboard with no format at all,
// which Qt's own paste does not expect; there is nothing to paste then.
bool ProgramEditor::canInsertFromMimeData(const QMimeData *source) const {
    return source != nullptr && !source->formats().isEmpty() &&
           QPlainTextEdit::canInsertFromMimeData(source);
}

void ProgramEditor::insertFromMimeData(const QMimeData *source) {
    if (source == nullptr || source->formats().isEmpty())
        return;
    if (!hasRoomFor(growthBy(source->text())) || !isText(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void ProgramEditor::inputMethodEvent(QInputMethodEvent *event) {
    if (!event->commitString().isEmpty() && !hasRoomFor(growthBy(event->commitString()))) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void ProgramEditor::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && modifiers.testFlag(Qt::ControlModifier)) {
        // Left to the window, whose Ctrl+Tab goes to the next tab and takes the focus along.
        event->ignore();
        return;
    }
    if (key == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        if (hasRoomFor(indentUnit().size() * selectedLineCount()))
            indentLines();
        return;
    }
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
        unindentLines();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (hasRoomFor(growthBy(lineBreak())))
            breakLine();
        return;
    }
    const QString typed = event->text();
    const bool typing = !typed.isEmpty() && typed.front().isPrint() &&
                        !modifiers.testFlag(Qt::ControlModifier) &&
                        !modifiers.testFlag(Qt::AltModifier);
    if (typing && !hasRoomFor(growthBy(typed)))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

// Four spaces, as Python's style asks and the exam prints C++; Pascal's programs here indent
// by two.
QString ProgramEditor::indentUnit() const {
    return QString(language_ == engine::program::Language::Pascal ? 2 : 4, QLatin1Char(' '));
}

// The lines an indent goes before: the caret's, or each the selection touches.
int ProgramEditor::selectedLineCount() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return 1;
    return document()->findBlock(cursor.selectionEnd()).blockNumber() -
           document()->findBlock(cursor.selectionStart()).blockNumber() + 1;
}

// An indent at the caret, or before each line the selection touches; one edit for undo.
void ProgramEditor::indentLines() {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        cursor.insertText(indentUnit());
        return;
    }
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextCursor(block).insertText(indentUnit());
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

// Up to one indent's blanks taken from the start of each line the caret or the selection is
// on.
void ProgramEditor::unindentLines() {
    QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QString text = block.text();
        int blanks = 0;
        while (blanks < indentUnit().size() && blanks < text.size() &&
               text[blanks] == QLatin1Char(' '))
            ++blanks;
        if (blanks == 0 && text.startsWith(QLatin1Char('\t')))
            blanks = 1;
        if (blanks > 0) {
            QTextCursor line(block);
            line.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, blanks);
            line.removeSelectedText();
        }
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

// A new line with the indent of the line the caret breaks, and one more where that line opens
// a block.
QString ProgramEditor::lineBreak() const {
    const QTextCursor cursor = textCursor();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    QString leading;
    for (const QChar c : before) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            break;
        leading += c;
    }
    return QLatin1Char('\n') + leading + (opensABlock(before) ? indentUnit() : QString());
}

void ProgramEditor::breakLine() {
    textCursor().insertText(lineBreak());
    ensureCursorVisible();
}

bool ProgramEditor::opensABlock(const QString &line) const {
    const QString code = line.trimmed();
    switch (language_) {
        case engine::program::Language::Python:
            return code.endsWith(QLatin1Char(':'));
        case engine::program::Language::Cpp:
            return code.endsWith(QLatin1Char('{'));
        case engine::program::Language::Pascal:
            break;
    }
    static const QRegularExpression begin(QStringLiteral("\\bbegin$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return begin.match(code).hasMatch();
}

// The whole line is tinted and the word at the place underlined, as editors show a fault.
void ProgramEditor::markFault(int line, int column) {
    const QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid())
        return;
    QTextCursor at(block);
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                    std::clamp(column - 1, 0, block.length() - 1));

    QTextEdit::ExtraSelection wholeLine;
    wholeLine.format.setBackground(colours::FaultLine);
    wholeLine.format.setProperty(QTextFormat::FullWidthSelection, true);
    wholeLine.cursor = at;
    QTextEdit::ExtraSelection word;
    word.cursor = at;
    word.cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    if (!word.cursor.hasSelection())
        word.cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    word.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    word.format.setUnderlineColor(colours::FaultInk);
    setExtraSelections({wholeLine, word});
    setTextCursor(at);
    ensureCursorVisible();
}
