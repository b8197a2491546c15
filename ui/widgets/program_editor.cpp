#include "widgets/program_editor.h"

#include <QPainter>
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
    setTabChangesFocus(true);  // Tab leaves the box, so every control is reached by keys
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
