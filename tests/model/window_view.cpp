/*
 * Turns a WindowView into source text for Qt Test comparisons and lists where two views differ.
 * checksOf() pairs each expression with its value written as a literal, and mismatches() builds
 * that list for both views and compares them entry by entry. The pairing relies on both views
 * holding the same cells, which the constructor sets up from cellVariables(). A field added to
 * WindowView needs a place in operator== as well as in checksOf(), since mismatches() stops early
 * when operator== finds the views equal.
 */
#include "model/window_view.h"

namespace {

QString quoted(const QString &text) {
    QString escaped = text;
    // Backslashes are doubled first; done later, that would also double the ones put in for quotes
    // and tabs.
    escaped.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\""));
    escaped.replace('\t', QStringLiteral("\\t"));
    return '"' + escaped + '"';
}

QString stringLiteral(const QString &text) {
    return QStringLiteral("QString(%1)").arg(quoted(text));
}

QString boolLiteral(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString stateLiteral(engine::CellState state) {
    switch (state) {
        case engine::CellState::Read:
            return QStringLiteral("engine::CellState::Read");
        case engine::CellState::Written:
            return QStringLiteral("engine::CellState::Written");
        case engine::CellState::Idle:
            break;
    }
    return QStringLiteral("engine::CellState::Idle");
}

// Initialiser lists hold commas, so they go in parentheses inside QCOMPARE.
QString linesLiteral(const std::vector<int> &lines) {
    QStringList items;
    for (int line : lines) items << QString::number(line);
    return QStringLiteral("(QList<int>{%1})").arg(items.join(QStringLiteral(", ")));
}

QString screenLiteral(const QStringList &lines) {
    QStringList items;
    for (const QString &line : lines) items << quoted(line);
    return QStringLiteral("(QStringList{%1})").arg(items.join(QStringLiteral(", ")));
}

QString buttonsLiteral(const std::array<bool, 5> &buttons) {
    QString states;
    // One digit per button in bar order: a new view, with only the first and fourth enabled, gives
    // 10010.
    for (bool enabled : buttons) states += enabled ? '1' : '0';
    return stringLiteral(states);
}

}  // namespace

QStringList cellVariables() {
    QStringList names{QStringLiteral("i"), QStringLiteral("k")};
    for (int j = 0; j <= 10; ++j) names << QStringLiteral("A[%1]").arg(j);
    return names;
}

WindowView::WindowView() {
    // Looking a name up inserts a default CellView, so a new view has all 13 cells, each idle with
    // the caption ?!.
    for (const QString &name : cellVariables()) cells[name];
}

// Field by field, far cheaper than comparing the checks; every field the checks show.
bool operator==(const WindowView &a, const WindowView &b) {
    return a.buttons == b.buttons && a.timerArmed == b.timerArmed && a.automatic == b.automatic &&
           a.stepsTaken == b.stepsTaken && a.page == b.page && a.highlighted == b.highlighted &&
           a.block == b.block && a.cells == b.cells && a.screen == b.screen;
}

// The expressions are those of the window test's helpers, so a failure pastes into it.
QList<Check> checksOf(const WindowView &view) {
    QList<Check> checks{
        {"buttonStates()", buttonsLiteral(view.buttons)},
        {"timer()->isActive()", boolLiteral(view.timerArmed)},
        {"form->runControl().automatic()", boolLiteral(view.automatic)},
        {"form->runControl().stepsTaken()", QString::number(view.stepsTaken)},
        {"pages()->currentIndex()", QString::number(view.page)},
        {"highlightedLine()", QString::number(view.highlighted)},
        {"blueLines()", linesLiteral(view.block)},
    };
    // The map sorts by name, not by index, so A[10] comes before A[1]; views with the same keys
    // still give their checks in the same order.
    for (const auto &[name, cell] : view.cells) {
        const QString expression = QStringLiteral("cell(\"%1\")").arg(name);
        checks << Check{expression + "->caption()", stringLiteral(cell.caption)}
               << Check{expression + "->state()", stateLiteral(cell.state)};
    }
    checks << Check{"screenLines()", screenLiteral(view.screen)};
    return checks;
}

QList<Mismatch> mismatches(const WindowView &expected, const WindowView &actual) {
    if (expected == actual)
        return {};
    const QList<Check> want = checksOf(expected);
    const QList<Check> got = checksOf(actual);
    QList<Mismatch> found;
    // Each cell has two checks, so one that differs in both caption and state gives two
    // mismatches.
    for (int j = 0; j < want.size(); ++j)
        if (want[j].value != got[j].value)
            found << Mismatch{want[j].expression, want[j].value, got[j].value};
    return found;
}
