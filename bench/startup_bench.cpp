// Start-up time and memory of the real window against two references of the same size: a bare
// widget, which pays for Qt and the display alone, and the text floor, one widget that paints
// the window's first-frame text and nothing else, which pays for the fonts and the glyphs as
// well. What the window costs above the text floor is what its widgets and pictures cost.
// Each sample is a fresh process (startup_probe), so every sample pays for loading, linking and
// initialising Qt as a user's start of the program does. The three variants alternate, and the
// order turns by one each round, so that a drift of the machine falls on all alike.
//
//   startup_bench [--runs N] [--platform offscreen|xcb] [--probe PATH]
//       offscreen on a screen of 1920×1080, where the window opens at its own size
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

// How much more than the text floor the window may take.
constexpr double TimeTarget = 1.15;
constexpr double MemoryTarget = 1.10;

constexpr const char *Variants[] = {"window", "bare", "text"};
constexpr int VariantCount = 3;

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

void printRow(const char *what, const char *unit, const std::vector<double> (&values)[VariantCount],
              double target) {
    Summary summaries[VariantCount];
    for (int v = 0; v < VariantCount; ++v) summaries[v] = summarise(values[v]);
    std::printf("%s, %s, median (min..max):\n", what, unit);
    for (int v = 0; v < VariantCount; ++v)
        std::printf("  %-7s %7.1f (%.1f..%.1f)\n", Variants[v], summaries[v].median,
                    summaries[v].min, summaries[v].max);
    const double overBare = summaries[0].median / summaries[1].median;
    const double overText = summaries[0].median / summaries[2].median;
    std::printf("  window/bare %.2fx;  window/text %.2fx  %s %.2fx\n", overBare, overText,
                overText <= target ? "within" : "OVER", target);
}

// The machine's load averages over 1, 5 and 15 minutes: the other work the figures share the
// processors with.
std::string loadAverages() {
    std::FILE *file = std::fopen("/proc/loadavg", "r");
    double one = 0, five = 0, fifteen = 0;
    const bool read = file && std::fscanf(file, "%lf %lf %lf", &one, &five, &fifteen) == 3;
    if (file)
        std::fclose(file);
    if (!read)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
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
    setenv("QT_QPA_PLATFORM",
           options.platform == "offscreen" ? OFFSCREEN_PLATFORM : options.platform.c_str(), 1);

    const std::string loadBefore = loadAverages();
    // One of each first, not counted: they bring the libraries and fonts into the page cache.
    for (const char *variant : Variants) runProbe(options, variant);

    std::vector<double> ms[VariantCount], mib[VariantCount];
    for (int round = 0; round < options.runs; ++round) {
        for (int n = 0; n < VariantCount; ++n) {
            const int v = (round + n) % VariantCount;
            const Sample sample = runProbe(options, Variants[v]);
            ms[v].push_back(sample.frameMs);
            mib[v].push_back(sample.memoryMib);
        }
    }

    std::printf("start-up, %s, %d runs of each, load %s before and %s after:\n",
                options.platform.c_str(), options.runs, loadBefore.c_str(), loadAverages().c_str());
    printRow("to first frame", "ms", ms, TimeTarget);
    printRow("peak resident (VmHWM)", "MiB", mib, MemoryTarget);
    return 0;
}
