#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "model/event.h"

// Says whether a sequence of events still fails, and after which of its events.
using FailureTest = std::function<std::optional<int>(const std::vector<Event> &)>;

// Delta debugging: cuts a failing sequence after its failure, then removes ever smaller chunks
// of it for as long as what is left still fails, down to single events and neighbouring pairs.
// The result fails, and taking out any one event or any two neighbours makes the failure go.
std::vector<Event> shrink(std::vector<Event> events, const FailureTest &failsAt);
