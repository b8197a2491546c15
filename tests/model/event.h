#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// What the learner or the clock can do to the window.
enum class Event {
    ClickStart,
    ClickNext,
    ClickStop,
    ClickAuto,
    ClickPause,
    Tick,
    ShowDemonstration,
    ShowProgramText,
};

// The button an event clicks, or -1 for the events that click none.
int buttonOf(Event event);
// The page an event shows, or -1 for the events that show none.
int pageOf(Event event);

// The same event as a line of the window test; `happened` says whether the window took it.
QString testLineFor(Event event, bool happened);

// Long random sequences of events. Each seed also picks how often a run is restarted or stopped,
// so that some sequences stay in short runs and others carry runs through to their last step.
class EventSource {
public:
    explicit EventSource(std::uint32_t seed);

    std::vector<Event> take(int count);

private:
    std::uint32_t seed_;
};
