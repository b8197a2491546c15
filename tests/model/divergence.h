#pragma once

#include <QMap>
#include <QStringList>
#include <optional>
#include <vector>

#include "model/event.h"
#include "model/window_view.h"

// Where the window first showed something other than the model expected.
struct Divergence {
    int atEvent = -1;            // the event after which they differ; -1 before any event
    std::vector<bool> happened;  // for each event up to it, whether the window took it
    QList<Mismatch> mismatches;
};

// Feeds the same events to a new window and a new model, comparing after every one. Adds the
// situations the model met to `coverage`, if given.
std::optional<Divergence> findDivergence(const std::vector<Event> &events,
                                         QMap<QString, int> *coverage = nullptr);

// The events up to the divergence and the comparisons that fail there, as lines of the window
// test (its helpers click(), timer(), cell(), ...).
QStringList testLinesFor(const std::vector<Event> &events, const Divergence &divergence);
