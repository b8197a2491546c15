#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The bundled task files (TASKS_DIR, set by the build), in the order of their names.
inline std::vector<std::filesystem::path> bundledTaskFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(TASKS_DIR))
        if (entry.path().extension() == ".pas")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string readFile(const std::filesystem::path &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
