// Asks a window to close as a window manager's close box does: it sends the window's client a
// WM_DELETE_WINDOW message. The client closes the window itself, so a Qt program's exec()
// returns and its destructors run, unlike killing the client or sending it a signal.
// Usage: close_window WINDOW-ID (decimal or 0x-hexadecimal, as xdotool prints it).
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fputs("usage: close_window WINDOW-ID\n", stderr);
        return 2;
    }
    char *end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || id == 0) {
        std::fprintf(stderr, "close_window: not a window id: %s\n", argv[1]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("close_window: cannot open the display\n", stderr);
        return 1;
    }
    const auto window = static_cast<Window>(id);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);

    // A client that does not list the protocol would not answer the message.
    Atom *protocols = nullptr;
    int count = 0;
    bool listed = false;
    if (XGetWMProtocols(display, window, &protocols, &count) != 0) {
        for (int i = 0; i < count; ++i) listed = listed || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    if (!listed) {
        std::fprintf(stderr, "close_window: window %s does not take WM_DELETE_WINDOW\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    if (sent == 0) {
        std::fputs("close_window: the message could not be sent\n", stderr);
        return 1;
    }
    return 0;
}
