#pragma once

#include <string>

namespace engine {

// One call a run made, for its tree of calls: what was called and with what, the call it was
// made in, and the steps it began and returned with. A run's calls are kept in the order they
// were made, so a call comes after the call it was made in and before that call's next.
struct CallRecord {
    std::string call;    // as written, with its arguments' values: "F(3)"
    std::string result;  // a function's result, as the language spells it; empty for a procedure
    int parent = -1;     // the call it was made in; -1 for one made by the main program
    int enteredAt = 0;   // the step of its entry, from 1
    int returnedAt = 0;  // the step of its return; 0 where the run ended inside it
};

}  // namespace engine
