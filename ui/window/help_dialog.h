#pragma once

#include <QDialog>

class QTextBrowser;

// What the window's colours mean, its keys, and how to write a task file, in Russian. The
// colours are drawn from the program's own, so the legend shows exactly what the tabs show.
// F1 opens it beside the window, which stays usable.
class HelpDialog : public QDialog {
    Q_OBJECT

public:
    explicit HelpDialog(QWidget *parent);

    QTextBrowser *text() const { return text_; }
    // The text and the dialog as large as the window they help with is zoomed, the dialog
    // within `room`, the screen's free area.
    void showAtZoom(double factor, const QRect &room);

private:
    QTextBrowser *text_;
};
