#include "widgets/program_editor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

#include "look/colours.h"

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

void ProgramEditor::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && modifiers.testFlag(Qt::ControlModifier)) {
        // Left to the window, whose Ctrl+Tab goes to the next tab and takes the focus along.
        event->ignore();
        return;
    }
    if (key == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        indentLines();
        return;
    }
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
        unindentLines();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        breakLine();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Four spaces, as Python's style asks and the exam prints C++; Pascal's programs here indent
// by two.
QString ProgramEditor::indentUnit() const {
    return QString(language_ == engine::program::Language::Pascal ? 2 : 4, QLatin1Char(' '));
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

// A new line at the caret with the indent of the line it breaks, and one more where that line
// opens a block.
void ProgramEditor::breakLine() {
    QTextCursor cursor = textCursor();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    QString leading;
    for (const QChar c : before) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            break;
        leading += c;
    }
    cursor.insertText(QLatin1Char('\n') + leading +
                      (opensABlock(before) ? indentUnit() : QString()));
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
