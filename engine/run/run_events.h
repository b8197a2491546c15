#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "display/index_set.h"
#include "faults/fault.h"
#include "run/value.h"

namespace engine {

// A cell of a run's memory: in a frame (0 for the program's globals, a call's number from 1 for
// the frame it makes), of a symbol (Program::symbols), at an offset within it (0 for a
// variable, the element's place from the array's first for an array).
struct CellAddress {
    int frame = 0;
    int symbol = 0;
    int offset = 0;
};

// What a running program tells of each step it performs, in the order it happens; whoever
// listens decides what that looks like. A step's events come while it is performed, its
// header (stepTaken, or failed) among them.
class RunEvents {
public:
    virtual ~RunEvents() = default;

    // The step stands on `line`, inside the loop or branch whose lines are `block`; it is the
    // entry into a loop where `entersLoop`.
    virtual void stepTaken(int line, const IndexSet &block, bool entersLoop) = 0;
    virtual void cellRead(const CellAddress &cell) = 0;
    virtual void cellWritten(const CellAddress &cell, const Value &value) = 0;
    // The cell holds `value` without the step writing it: a C++ global's value from the start,
    // or no value where a declaration is passed again.
    virtual void cellHolds(const CellAddress &cell, const Value &value) = 0;
    // Text the program wrote, '\n' where it ended a line.
    virtual void printed(std::string_view text) = 0;
    virtual void screenCleared() = 0;
    // A call made frame `frame` (the calls numbered from 1 in the order made) for routine
    // `routine` (Program::routines), its parameters given `arguments` in order: an array's, or
    // a var parameter's that stands for an array, shows no value. `references` are the cells
    // its var parameters stand for, one for each in order (a caller's global, element, or cell
    // of another frame; for an array its first element's).
    virtual void callEntered(int frame, int routine, const std::vector<Value> &arguments,
                             const std::vector<CellAddress> &references) = 0;
    // The call that made `frame` returned `result` (none for a procedure); the frame goes.
    virtual void callReturned(int frame, const Value &result) = 0;
    // The step read the input's characters from `from` to `to` (bytes of the text the run was
    // given, its lines joined by line breaks; none where cin has failed), or failed as it read
    // them. Only a run that reads hears of it.
    virtual void inputTaken(std::size_t from, std::size_t to) {
        static_cast<void>(from);
        static_cast<void>(to);
    }
    // The step could not be performed; the run is over.
    virtual void failed(const Fault &fault) = 0;
};

}  // namespace engine
