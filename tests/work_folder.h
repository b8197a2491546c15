#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of this test process's own for a reference's files, made where it is missing:
// "/tmp/arraydemo-fpc-1234". Two runs of a test at once, a developer's beside CI's, then never
// write each other's files.
inline std::string workFolderFor(const std::string &reference) {
    const char *tmp = std::getenv("TMPDIR");
    const std::string folder = std::string(tmp ? tmp : "/tmp") + "/arraydemo-" + reference + "-" +
                               std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    return folder;
}
