/*
 * Runs one event sequence through the real window and the model side by side until their views
 * differ, then turns what happened into test lines. findDivergence records each event's outcome as
 * the window reports it, and testLinesFor reads those outcomes up to atEvent, so it needs the same
 * events that the divergence came from. Repeated lines are folded into loops before the failing
 * comparisons are added.
 */
#include "model/divergence.h"

#include "model/expected_window.h"
#include "model/real_window.h"

namespace {

void addCoverage(QMap<QString, int> *total, const QMap<QString, int> &run) {
    if (!total)
        return;
    for (auto it = run.begin(); it != run.end(); ++it) (*total)[it.key()] += it.value();
}

// A run takes dozens of presses of the same button; a loop says so in one line.
QStringList repeatsAsLoops(const QStringList &lines) {
    QStringList folded;
    for (int n = 0; n < lines.size();) {
        int count = 1;
        while (n + count < lines.size() && lines[n + count] == lines[n]) ++count;
        // One or two equal lines stay as they are; five become one loop with n < 5.
        if (count < 3)
            for (int k = 0; k < count; ++k) folded << lines[n];
        else
            folded
                << QStringLiteral("for (int n = 0; n < %1; ++n) { %2 }").arg(count).arg(lines[n]);
        n += count;
    }
    return folded;
}

}  // namespace

std::optional<Divergence> findDivergence(const std::vector<Event> &events,
                                         QMap<QString, int> *coverage) {
    RealWindow window;
    ExpectedWindow model;
    Divergence divergence;
    // A mismatch before any event skips the loop and leaves atEvent at -1, so testLinesFor then
    // writes comparisons without steps.
    divergence.mismatches = mismatches(model.view(), window.view());
    for (std::size_t n = 0; n < events.size() && divergence.mismatches.isEmpty(); ++n) {
        divergence.atEvent = int(n);
        divergence.happened.push_back(window.apply(events[n]));
        model.apply(events[n]);
        divergence.mismatches = mismatches(model.view(), window.view());
    }
    addCoverage(coverage, model.coverage());
    if (divergence.mismatches.isEmpty())
        return std::nullopt;
    return divergence;
}

QStringList testLinesFor(const std::vector<Event> &events, const Divergence &divergence) {
    QStringList steps;
    for (int n = 0; n <= divergence.atEvent; ++n)
        steps << testLineFor(events[std::size_t(n)], divergence.happened[std::size_t(n)]);
    QStringList lines = repeatsAsLoops(steps);
    for (const Mismatch &m : divergence.mismatches)
        lines << QStringLiteral("QCOMPARE(%1, %2);  // the window: %3")
                     .arg(m.expression, m.expected, m.actual);
    return lines;
}
