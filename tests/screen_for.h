#pragma once

#include <string>
#include <vector>

// The screen the tracer shows for a program's output: a line break ends a line and leaves an
// empty one under it, and the text after the last line break is the line being written.
inline std::vector<std::string> screenFor(const std::string &output) {
    std::vector<std::string> lines;
    if (output.empty())
        return lines;
    std::size_t start = 0;
    for (std::size_t newline; (newline = output.find('\n', start)) != std::string::npos;
         start = newline + 1) {
        lines.push_back(output.substr(start, newline - start));
        lines.emplace_back();
    }
    lines.push_back(output.substr(start));
    return lines;
}
