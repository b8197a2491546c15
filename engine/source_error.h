#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A fault in a program's text, or in its run, at a place in the text: the line and column
// (both from 1) and a message in Russian for the learner.
struct SourceError : std::runtime_error {
    SourceError(int line, int column, const std::string &message)
        : std::runtime_error(message), line(line), column(column) {}

    int line;
    int column;
};

}  // namespace engine
