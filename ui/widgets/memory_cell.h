#pragma once

#include <QStringList>

#include "display/memory_layout.h"
#include "widgets/bevel_panel.h"

// A cell of the memory view: a sunken, bevelled panel with the value in large maroon figures,
// its background saying whether the value is at rest, being read or just written. Screen
// readers hear which variable it is, what it holds and what is happening to it.
class MemoryCell : public BevelPanel {
    Q_OBJECT

public:
    // `variable` is what the cell is called aloud: "i", "A[3]".
    MemoryCell(const QString &name, QString variable, QWidget *parent);
    // The cell of `id`, named "cell:" and what it is called aloud.
    MemoryCell(const engine::CellId &id, QWidget *parent);

    const QString &variable() const { return variable_; }
    engine::CellState state() const { return state_; }
    void setState(engine::CellState state);
    void setValue(const QString &caption);

    // The width a cell needs to show each of `captions` in `font` clear of its frame.
    static int widthFitting(const QStringList &captions, const QFont &font);
    // The caption font of at most `pixels` pixels, the largest in which each of `captions`
    // stands clear of this cell's frame.
    QFont captionFontFitting(const QStringList &captions, int pixels) const;

private:
    void describeForAccessibility();

    QString variable_;
    engine::CellState state_ = engine::CellState::Idle;
};

// A caption as it is said aloud: a cell not given a value yet is "не задано", which a screen
// reader can say, though its caption shows "?!".
QString cellValueWords(const std::string &caption);
