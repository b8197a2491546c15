/*
 * Maps events to button and page indexes, writes them as test lines, and draws random sequences of
 * them. The seed does two jobs in take: its remainder by 3 picks the restart weight, and it starts
 * the generator. Each call of take builds a new generator, so a repeated call gives the same
 * events from the beginning.
 */
#include "model/event.h"

#include <random>

#include "model/window_view.h"

int buttonOf(Event event) {
    switch (event) {
        case Event::ClickStart:
            return 0;
        case Event::ClickNext:
            return 1;
        case Event::ClickStop:
            return 2;
        case Event::ClickAuto:
            return 3;
        case Event::ClickPause:
            return 4;
        default:
            return -1;
    }
}

int pageOf(Event event) {
    switch (event) {
        case Event::ShowDemonstration:
            return 0;
        case Event::ShowProgramText:
            return 1;
        default:
            return -1;
    }
}

QString testLineFor(Event event, bool happened) {
    if (event == Event::Tick)
        return happened
                   ? QStringLiteral("QVERIFY(timer()->isActive()); form->onStepTimerTimeout();")
                   : QStringLiteral("QVERIFY(!timer()->isActive());  // no tick");
    if (const int page = pageOf(event); page >= 0)
        return QStringLiteral("pages()->setCurrentIndex(%1);").arg(page);
    // Tick and the page events have returned by now, so buttonOf does not give -1 here.
    const QString button = ButtonNames[buttonOf(event)];
    return happened ? QStringLiteral("click(\"%1\");").arg(button)
                    : QStringLiteral("// %1 is on the hidden tab: no click").arg(button);
}

EventSource::EventSource(std::uint32_t seed) : seed_(seed) {}

std::vector<Event> EventSource::take(int count) {
    // A full run needs some 94 steps while only about half of the events step, so the calmest
    // profile restarts about once in 500 events.
    const double restart[] = {5.0, 1.0, 0.05};
    // Seed 4 gives r = 1.0, so Start, Stop and Auto together weigh 3 of 71.
    const double r = restart[seed_ % 3];
    // Start, Next, Stop, Auto, Pause, tick, first tab, second tab.
    std::discrete_distribution<int> pick({r, 30, r, r, 4, 30, 3, 1});
    std::mt19937 random(seed_);
    std::vector<Event> events;
    events.reserve(std::size_t(count));
    // The drawn number is cast straight to Event, so the weights must keep the order of the
    // enumerators.
    for (int n = 0; n < count; ++n) events.push_back(Event(pick(random)));
    return events;
}
