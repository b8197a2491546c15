#pragma once

#include "bevel_panel.h"
#include "memory.h"

// A cell of the memory view: a sunken, bevelled panel with the value in large maroon figures,
// its background saying whether the value is at rest, being read or just written. Screen
// readers hear which variable it is, what it holds and what is happening to it.
class MemoryCell : public BevelPanel {
    Q_OBJECT

public:
    // `variable` is what the cell is called aloud: "i", "A[3]".
    MemoryCell(const QString &name, QString variable, QWidget *parent);

    const QString &variable() const { return variable_; }
    // The value as it is said aloud: a cell not given one yet is "не задано", which a screen
    // reader can say, though its caption shows "?!".
    QString valueWords() const;
    engine::CellState state() const { return state_; }
    void setState(engine::CellState state);
    void setValue(const QString &caption);

private:
    void describeForAccessibility();

    QString variable_;
    engine::CellState state_ = engine::CellState::Idle;
};
