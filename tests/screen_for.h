#pragma once

#include <sstream>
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

// The numbers, or words, a screen shows, in order, whatever the spaces between them: what the
// same task prints in each language.
inline std::vector<std::string> numbersOn(const std::vector<std::string> &screen) {
    std::vector<std::string> numbers;
    for (const std::string &line : screen) {
        std::istringstream words(line);
        for (std::string word; words >> word;) numbers.push_back(word);
    }
    return numbers;
}

// Whether `screen` begins with `start`: all its lines but the last as they are, and the last
// begun. A run the tracer ends where the input runs out shows what Free Pascal and cin, which
// go on with a value the learner never gave, show up to there.
inline bool screenBegins(const std::vector<std::string> &screen,
                         const std::vector<std::string> &start) {
    if (start.empty())
        return true;
    if (screen.size() < start.size())
        return false;
    for (std::size_t n = 0; n + 1 < start.size(); ++n)
        if (screen[n] != start[n])
            return false;
    return screen[start.size() - 1].compare(0, start.back().size(), start.back()) == 0;
}
