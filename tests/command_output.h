#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// What a shell command printed on its standard output, and its exit status (-1 where it did not
// exit by itself or could not be started).
struct CommandOutput {
    std::string text;
    int status = -1;
};

inline CommandOutput runCommand(const std::string &command) {
    CommandOutput output;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> buffer{};
    for (std::size_t n = 0; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.text.append(buffer.data(), n);
    const int status = pclose(pipe);
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}
