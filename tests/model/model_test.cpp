// Random clicks, ticks and changes of tab, fed at once to the window and to what it is expected
// to show (the engine on a recording display, and an oracle of run control); after every
// event the two must show the same.
//
// Settings, from the environment: MODEL_SEED (the first run's seed; by default a fresh one),
// MODEL_RUNS and MODEL_EVENTS (how many runs of how many events).
#include <QRandomGenerator>
#include <QtTest>
#include <functional>

#include "model/divergence.h"
#include "model/shrinker.h"

namespace {

int setting(const char *name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

std::uint32_t firstSeed() {
    bool ok = false;
    const uint seed = qEnvironmentVariable("MODEL_SEED").toUInt(&ok);
    return ok ? seed : QRandomGenerator::global()->generate();
}

// A click on a disabled button is refused, and Qt Test warns about each refusal; that refusal
// is what the test wants, so the warning would only bury real messages.
QtMessageHandler previousHandler = nullptr;

void dropRefusedClicks(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Mouse event \"")) &&
        text.endsWith(QLatin1String("not accepted by receiving widget")))
        return;
    previousHandler(type, context, text);
}

std::optional<int> failureIndex(const std::vector<Event> &events) {
    if (const auto divergence = findDivergence(events))
        return divergence->atEvent;
    return std::nullopt;
}

// What a long random test must have met for its silence to mean something.
QStringList requiredSituations() {
    QStringList required;
    for (int step : {0, 10, 20, 30, 40, 50, 60, 65, 70, 80, 90, 95, 100, 110, 120, 170})
        required << QStringLiteral("step %1").arg(step);
    for (const char *button : ButtonNames)
        required << QStringLiteral("%1 clicked").arg(button)
                 << QStringLiteral("%1 clicked while disabled").arg(button);
    required << "run ended by Next"
             << "run ended by a tick"
             << "pause while automatic"
             << "pause while by hand"
             << "tick on the hidden tab";
    return required;
}

}  // namespace

class ModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { previousHandler = qInstallMessageHandler(dropRefusedClicks); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    // The shrinker on its own, against a failure whose cause is known: Auto, later Pause, later
    // a tick, in that order, among a thousand random events.
    void shrinkingKeepsOnlyTheCause() {
        const std::vector<Event> cause{Event::ClickAuto, Event::ClickPause, Event::Tick};
        const FailureTest failsAt = [&](const std::vector<Event> &events) -> std::optional<int> {
            std::size_t found = 0;
            for (std::size_t n = 0; n < events.size(); ++n)
                if (events[n] == cause[found] && ++found == cause.size())
                    return int(n);
            return std::nullopt;
        };
        const std::vector<Event> events = EventSource(7).take(1000);
        QVERIFY(failsAt(events));
        QVERIFY(shrink(events, failsAt) == cause);
    }

    // The cheap comparison and the printed checks must see the same fields, or a difference
    // could pass unseen.
    void everyFieldIsCompared() {
        const std::vector<std::function<void(WindowView &)>> changes{
            [](WindowView &v) { v.buttons[4] = true; },
            [](WindowView &v) { v.timerArmed = true; },
            [](WindowView &v) { v.automatic = true; },
            [](WindowView &v) { v.stepsTaken = 10; },
            [](WindowView &v) { v.page = 1; },
            [](WindowView &v) { v.highlighted = 6; },
            [](WindowView &v) { v.block.pop_back(); },
            [](WindowView &v) { v.cells["k"].caption = "1"; },
            [](WindowView &v) { v.cells["A[10]"].state = engine::CellState::Read; },
            [](WindowView &v) { v.screen << QString(); },
        };
        for (const auto &change : changes) {
            WindowView changed;
            change(changed);
            QVERIFY(!(WindowView() == changed));
            QCOMPARE(mismatches(WindowView(), changed).size(), 1);
        }
    }

    void windowFollowsTheModel() {
        const std::uint32_t seed = firstSeed();
        const int runs = setting("MODEL_RUNS", 100);
        const int length = setting("MODEL_EVENTS", 1000);
        qInfo("%d runs of %d events, seeds %u to %u", runs, length, seed,
              seed + std::uint32_t(runs) - 1);
        QMap<QString, int> coverage;
        for (int run = 0; run < runs; ++run) {
            const std::uint32_t runSeed = seed + std::uint32_t(run);
            const std::vector<Event> events = EventSource(runSeed).take(length);
            if (const auto divergence = findDivergence(events, &coverage))
                reportDivergence(runSeed, events, *divergence);
            if (QTest::currentTestFailed())
                return;
        }
        QStringList missing;
        for (const QString &situation : requiredSituations())
            if (!coverage.contains(situation))
                missing << situation;
        QVERIFY2(missing.isEmpty(), qPrintable("never met: " + missing.join(", ")));
        qInfo("%d events driven; %d runs ended by Next, %d by a tick", runs * length,
              coverage.value("run ended by Next"), coverage.value("run ended by a tick"));
    }

private:
    void reportDivergence(std::uint32_t seed, const std::vector<Event> &events,
                          const Divergence &divergence) {
        const std::vector<Event> shortest = shrink(events, failureIndex);
        const auto shrunk = findDivergence(shortest);
        QVERIFY(shrunk);
        // One message, so that the lines after its first come out bare, ready to paste.
        qInfo("seed %u: the window left the model after event %d; the same in %d events:\n%s", seed,
              divergence.atEvent + 1, shrunk->atEvent + 1,
              qPrintable(testLinesFor(shortest, *shrunk).join('\n')));
        QFAIL("the window does not do what the model does");
    }
};

QTEST_MAIN(ModelTest)
#include "model_test.moc"
