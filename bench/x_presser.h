#pragma once

#include <vector>

// Presses of a run's buttons through the X server, as a mouse makes them (XTest), each timed to
// the first change of a strip of the window's pixels, read back from the server. Apart from
// the Qt code, for Xlib's macros (Bool, Status, None) clash with Qt's names.
class XPresser {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    // Where the clicks go, on the screen, and which pixels show a step, in the window.
    struct Targets {
        unsigned long window = 0;
        Point start;
        Point next;
        Point stripTop;
        int stripHeight = 0;
    };

    // `holdMs` 0: each click's press and release are sent at once, and timed from the press.
    // Otherwise the button is held that long, as a hand holds it, and timed from the release.
    XPresser(const Targets &targets, int holdMs) : targets_(targets), holdMs_(holdMs) {}

    // Start, then Next `presses` times, `runs` times over, on a connection of its own: the
    // milliseconds from each click on Next to the first changed pixels. False when the server
    // could not be reached or a press changed nothing.
    bool pressRuns(int runs, int presses);
    const std::vector<double> &nextMs() const { return nextMs_; }
    // When each click on Next was sent, on the steady clock, in nanoseconds since its epoch.
    const std::vector<long long> &nextSentAt() const { return nextSentAt_; }

private:
    double pressAndWait(const Point &at);
    std::vector<char> strip();

    Targets targets_;
    int holdMs_ = 0;
    void *display_ = nullptr;
    Point pointerAt_{-1, -1};
    std::vector<double> nextMs_;
    std::vector<long long> nextSentAt_;
    long long lastSentAt_ = 0;
};
