// Start-up time and memory of the real window against a bare widget of the same size. Each
// sample is a fresh process (startup_probe), so every sample pays for loading, linking and
// initialising Qt as a user's start of the program does. The two variants alternate, and swap
// which goes first each round, so that a drift of the machine falls on both alike.
//
//   startup_bench [--runs N] [--platform offscreen|xcb] [--probe PATH]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "median.h"

extern char **environ;

namespace {

constexpr double Target = 1.10;

struct Sample {
    double frameMs = 0;
    double memoryMib = 0;
};

struct Options {
    int runs = 10;
    std::string platform = "offscreen";
    std::string probe = STARTUP_PROBE_PATH;
};

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The value after `key` in the probe's report, or -1.
double valueAfter(const std::string &report, const std::string &key) {
    const std::size_t at = report.find(key + ' ');
    if (at == std::string::npos)
        return -1;
    return std::strtod(report.c_str() + at + key.size() + 1, nullptr);
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
    return text;
}

// Starts one probe with its output on a pipe, and exits the benchmark if it fails: a figure
// from a failed start would mean nothing.
Sample runProbe(const Options &options, const char *variant) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(EXIT_FAILURE);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

    const std::string start = std::to_string(monotonicNanoseconds());
    char *argv[] = {const_cast<char *>(options.probe.c_str()), const_cast<char *>(variant),
                    const_cast<char *>(start.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, options.probe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s: %s\n", options.probe.c_str(),
                     std::strerror(spawned));
        std::exit(EXIT_FAILURE);
    }
    const std::string report = readAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    Sample sample;
    sample.frameMs = valueAfter(report, "first_frame_ns") / 1e6;
    sample.memoryMib = valueAfter(report, "vmhwm_kb") / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || sample.frameMs <= 0 ||
        sample.memoryMib <= 0) {
        std::fprintf(stderr, "startup_bench: the %s probe failed:\n%s", variant, report.c_str());
        std::exit(EXIT_FAILURE);
    }
    return sample;
}

struct Summary {
    double median = 0, min = 0, max = 0;
};

Summary summarise(const std::vector<double> &values) {
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return {median(values), *lowest, *highest};
}

void printRow(const char *what, const char *unit, const std::vector<double> &window,
              const std::vector<double> &bare) {
    const Summary w = summarise(window), b = summarise(bare);
    const double ratio = w.median / b.median;
    std::printf("%-22s window %7.1f (%.1f..%.1f)  bare %7.1f (%.1f..%.1f) %s  ratio %.2fx  %s\n",
                what, w.median, w.min, w.max, b.median, b.min, b.max, unit, ratio,
                ratio <= Target ? "within 1.10x" : "OVER 1.10x");
}

Options parseOptions(int argc, char *argv[]) {
    Options options;
    for (int j = 1; j + 1 < argc; j += 2) {
        const std::string name = argv[j];
        if (name == "--runs")
            options.runs = std::max(1, std::atoi(argv[j + 1]));
        else if (name == "--platform")
            options.platform = argv[j + 1];
        else if (name == "--probe")
            options.probe = argv[j + 1];
    }
    return options;
}

}  // namespace

int main(int argc, char *argv[]) {
    const Options options = parseOptions(argc, argv);
    setenv("QT_QPA_PLATFORM", options.platform.c_str(), 1);

    // One pair first, not counted: it brings the libraries and fonts into the page cache.
    runProbe(options, "window");
    runProbe(options, "bare");

    std::vector<double> windowMs, bareMs, windowMib, bareMib;
    for (int round = 0; round < options.runs; ++round) {
        const bool windowFirst = round % 2 == 0;
        for (const char *variant : windowFirst ? std::vector<const char *>{"window", "bare"}
                                               : std::vector<const char *>{"bare", "window"}) {
            const Sample sample = runProbe(options, variant);
            const bool isWindow = std::strcmp(variant, "window") == 0;
            (isWindow ? windowMs : bareMs).push_back(sample.frameMs);
            (isWindow ? windowMib : bareMib).push_back(sample.memoryMib);
        }
    }

    std::printf("start-up, %s, %d runs of each, median (min..max):\n", options.platform.c_str(),
                options.runs);
    printRow("to first frame", "ms ", windowMs, bareMs);
    printRow("peak resident (VmHWM)", "MiB", windowMib, bareMib);
    return 0;
}
