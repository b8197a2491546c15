#pragma once

#include <QStringList>
#include <QWidget>

class MemoBox;

// The second tab: the program's text in a read-only box, to select and copy.
class ProgramTextPage : public QWidget {
    Q_OBJECT

public:
    explicit ProgramTextPage(const QStringList &programLines, QWidget *parent = nullptr);

    MemoBox *programText() const { return programText_; }

private:
    MemoBox *programText_ = nullptr;
};
