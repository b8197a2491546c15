#include "window_view.h"

namespace {

QString quoted(const QString &text) {
    QString escaped = text;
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

QString colourLiteral(engine::Colour colour) {
    switch (colour) {
        case cellcolour::Read:
            return QStringLiteral("engine::ReadColour");
        case cellcolour::Written:
            return QStringLiteral("engine::WrittenColour");
        case cellcolour::Idle:
            return QStringLiteral("engine::IdleColour");
        default:
            return QStringLiteral("engine::Colour(0x%1)").arg(colour, 8, 16, QChar('0'));
    }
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
    for (bool enabled : buttons) states += enabled ? '1' : '0';
    return stringLiteral(states);
}

}  // namespace

QString cellName(int cell) {
    if (cell == CellI)
        return QStringLiteral("z_i");
    if (cell == CellK)
        return QStringLiteral("z_k");
    return QStringLiteral("za%1").arg(cell);
}

// Field by field, far cheaper than comparing the checks; every field the checks show.
bool operator==(const WindowView &a, const WindowView &b) {
    return a.buttons == b.buttons && a.timerArmed == b.timerArmed && a.automatic == b.automatic &&
           a.nextStep == b.nextStep && a.x_i == b.x_i && a.x_k == b.x_k && a.a == b.a &&
           a.page == b.page && a.highlighted == b.highlighted && a.blue == b.blue &&
           a.cells == b.cells && a.screen == b.screen;
}

// The expressions are those of the window test's helpers, so a failure pastes into it.
QList<Check> checksOf(const WindowView &view) {
    QList<Check> checks{
        {"buttonStates()", buttonsLiteral(view.buttons)},
        {"timer()->isActive()", boolLiteral(view.timerArmed)},
        {"form->state().Auto", boolLiteral(view.automatic)},
        {"form->state().NextStep", QString::number(view.nextStep)},
        {"form->state().x_i", QString::number(view.x_i)},
        {"form->state().x_k", QString::number(view.x_k)},
    };
    for (int j = 0; j < ArrayCells; ++j)
        checks << Check{QStringLiteral("form->state().A[%1]").arg(j), QString::number(view.a[j])};
    checks << Check{"control<QTabWidget>(\"PageControl1\")->currentIndex()",
                    QString::number(view.page)}
           << Check{"highlightedLine()", QString::number(view.highlighted)}
           << Check{"blueLines()", linesLiteral(view.blue)};
    for (int c = 0; c < int(view.cells.size()); ++c) {
        const QString cell = QStringLiteral("cell(\"%1\")").arg(cellName(c));
        checks << Check{cell + "->caption()", stringLiteral(view.cells[c].caption)}
               << Check{cell + "->colour()", colourLiteral(view.cells[c].colour)};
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
    for (int j = 0; j < want.size(); ++j)
        if (want[j].value != got[j].value)
            found << Mismatch{want[j].expression, want[j].value, got[j].value};
    return found;
}
