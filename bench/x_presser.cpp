/*
 * Sends clicks on Start and Next with XTest and times each by rereading a one-pixel-wide column of
 * the window until it differs from a copy taken before the click. pressRuns opens the connection
 * that strip and pressAndWait use through display_, so both work only while it runs. A negative
 * time ends all runs.
 */
#include "x_presser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// Between presses, as a pupil's are, so that each press finds the window idle.
constexpr auto BetweenPresses = std::chrono::milliseconds(60);
// The pointer rests on a button before its first click, so that the button's hover look is
// painted before the clock starts.
constexpr auto AfterPointerMoved = std::chrono::milliseconds(300);
constexpr auto GiveUp = std::chrono::seconds(2);

}  // namespace

bool XPresser::pressRuns(int runs, int presses) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr)
        return false;
    bool fine = true;
    for (int run = 0; run < runs && fine; ++run) {
        fine = pressAndWait(targets_.start) >= 0;
        for (int n = 0; n < presses && fine; ++n) {
            const double ms = pressAndWait(targets_.next);
            fine = ms >= 0;
            // A press that timed out is stored too, as -1, so that one index means the same press
            // in both lists.
            nextMs_.push_back(ms);
            nextSentAt_.push_back(lastSentAt_);
        }
    }
    XCloseDisplay(static_cast<Display *>(display_));
    return fine;
}

std::vector<char> XPresser::strip() {
    XImage *image =
        XGetImage(static_cast<Display *>(display_), targets_.window, targets_.stripTop.x,
                  targets_.stripTop.y, 1, unsigned(targets_.stripHeight), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    // XDestroyImage frees the pixels, so they are copied out first.
    std::vector<char> pixels(image->data,
                             image->data + std::ptrdiff_t(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

double XPresser::pressAndWait(const Point &at) {
    auto *display = static_cast<Display *>(display_);
    // Only a change of button costs the rest: Start and 93 presses of Next wait 2 × 300 ms and 94
    // × 60 ms.
    if (at.x != pointerAt_.x || at.y != pointerAt_.y) {
        XTestFakeMotionEvent(display, -1, at.x, at.y, 0);
        XSync(display, False);
        pointerAt_ = at;
        std::this_thread::sleep_for(AfterPointerMoved);
    }
    std::this_thread::sleep_for(BetweenPresses);
    if (holdMs_ > 0) {
        XTestFakeButtonEvent(display, 1, True, 0);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs_));
    }
    // Taken after a held press, so that what the press itself paints does not count as the
    // release's change.
    const std::vector<char> before = strip();
    const Clock::time_point clicked = Clock::now();
    lastSentAt_ =
        std::chrono::duration_cast<std::chrono::nanoseconds>(clicked.time_since_epoch()).count();
    if (holdMs_ == 0)
        XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    // Each look is a round trip to the server, and the time includes the one that finds the
    // change.
    while (strip() == before)
        if (Clock::now() - clicked > GiveUp)
            return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
}
