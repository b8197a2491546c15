#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The input a program reads, above its cells on the demonstration page: "Ввод:" and its
// lines as given, each line's end shown by "↵", the part the step shown has read marked as a
// read cell is, so that a pupil sees what each read takes without leaving the run.
class InputView : public QWidget {
    Q_OBJECT

public:
    // The heading in `headingFont`, the lines in `font`.
    InputView(QString input, const QFont &headingFont, const QFont &font,
              QWidget *parent = nullptr);

    // The first `characters` of the input are read.
    void showRead(int characters);
    int readCharacters() const { return read_; }

private:
    QString input_;
    QLabel *lines_ = nullptr;
    int read_ = -1;
};
