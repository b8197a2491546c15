#pragma once

#include "bevel_panel.h"

// A cell of the memory view: a sunken, bevelled panel with the value in large maroon figures.
// Screen readers hear which variable it is, what it holds and what is happening to it.
class MemoryCell : public BevelPanel {
    Q_OBJECT

public:
    MemoryCell(const QString &name, QString variable, QWidget *parent);

protected:
    void describeForAccessibility() override;

private:
    QString variable_;
};
