#include "model/shrinker.h"

#include <algorithm>

namespace {

// One pass over the sequence, trying to take out `chunk` events at every `stride`-th place.
// Whether it took anything out.
bool removeChunks(std::vector<Event> &events, std::size_t chunk, std::size_t stride,
                  const FailureTest &failsAt) {
    bool removed = false;
    for (std::size_t start = 0; start < events.size();) {
        std::vector<Event> candidate(events.begin(), events.begin() + std::ptrdiff_t(start));
        const std::size_t end = std::min(events.size(), start + chunk);
        candidate.insert(candidate.end(), events.begin() + std::ptrdiff_t(end), events.end());
        if (const auto at = failsAt(candidate)) {
            candidate.resize(std::size_t(*at + 1));
            events = candidate;
            removed = true;
        } else {
            start += stride;
        }
    }
    return removed;
}

}  // namespace

std::vector<Event> shrink(std::vector<Event> events, const FailureTest &failsAt) {
    const auto at = failsAt(events);
    if (!at)
        return events;
    events.resize(std::size_t(*at + 1));
    std::size_t chunk = std::max<std::size_t>(1, events.size() / 2);
    while (chunk > 1) {
        removeChunks(events, chunk, chunk, failsAt);
        chunk = std::min(chunk / 2, std::max<std::size_t>(1, events.size() / 2));
    }
    // Chunks at fixed places miss two events that only go together, such as a Pause and the
    // Pause that undoes it, when they straddle a boundary: pairs are tried at every place.
    while (removeChunks(events, 1, 1, failsAt) || removeChunks(events, 2, 1, failsAt)) {
    }
    return events;
}
