#pragma once

#include <QPlainTextEdit>
#include <QString>

// A read-only text box used as a list of lines. Unlike a bare QPlainTextEdit it tells an empty
// box (no line) from a box holding one empty line, which the screen's printing depends on.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT

public:
    MemoBox(const QString &name, QWidget *parent);

    int lineCount() const { return empty_ ? 0 : document()->blockCount(); }
    QString line(int index) const;
    void setLine(int index, const QString &text);
    void addLine(const QString &text);
    void clearLines();

private:
    bool empty_ = true;
};
