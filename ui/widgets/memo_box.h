#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

// A read-only text box used as a list of lines. Unlike a bare QPlainTextEdit it tells an empty
// box (no line) from a box holding one empty line, which the screen's printing depends on.
// The keys that move its caret or that one types are its own while it has focus, even where
// the window binds them to a command.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT

public:
    MemoBox(const QString &name, QWidget *parent);

    int lineCount() const { return empty_ ? 0 : document()->blockCount(); }
    QString line(int index) const;
    void setLine(int index, const QString &text);
    void addLine(const QString &text);
    // Adds the lines as one change to the document, which is laid out for it once.
    void addLines(const QStringList &lines);
    void clearLines();
    // Keeps the first `count` lines.
    void truncateLines(int count);
    // Scrolls sideways, where the lines are not wrapped, so that the end of a line is in view,
    // and as much of its start as the box has room for.
    void showLineEnd(int index);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void takeFontIfPending();

    bool empty_ = true;
    bool fontPending_ = false;  // the box's font, not yet given to its empty document
};
