#pragma once

#include <QStringList>

#include "window/lazy_page.h"

// The second tab: the program's text in a read-only box, to select and copy.
class ProgramTextPage : public LazyPage {
    Q_OBJECT

public:
    explicit ProgramTextPage(QStringList programLines, QWidget *parent = nullptr);

private:
    void build() override;

    QStringList programLines_;
};
