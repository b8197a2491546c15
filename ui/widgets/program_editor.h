#pragma once

#include <QPlainTextEdit>

// A text box for a Pascal program: plain text, line numbers in a margin on its left, and a mark
// on the place a fault was found at, which goes when the text is changed.
class ProgramEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    ProgramEditor(const QString &name, QWidget *parent);

    // Marks the place (line and column from 1) and puts the caret there.
    void markFault(int line, int column);
    bool hasFaultMark() const { return !extraSelections().isEmpty(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class LineNumberMargin;
    int marginWidth() const;
    void paintMargin(QPaintEvent *event);
    void followScroll(const QRect &rect, int dy);

    QWidget *margin_;
};
