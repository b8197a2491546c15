#pragma once

#include <QStringList>

#include "window/lazy_page.h"

class MemoBox;

// The second tab: the program's text in a read-only box, to select and copy.
class ProgramTextPage : public LazyPage {
    Q_OBJECT

public:
    explicit ProgramTextPage(QWidget *parent = nullptr);

    // The program to show, in place of the one shown.
    void showLines(const QStringList &programLines);

private:
    void build() override;

    QStringList programLines_;
    MemoBox *programText_ = nullptr;  // made when the tab is first shown
};
