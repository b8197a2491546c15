#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "main_window.h"

namespace {

// While the application object connects to the display, the toolkit's messages are held back:
// where no display can be opened the toolkit would abort with several lines of its own, and the
// program says so in one line instead and exits cleanly.
// A message handler is a plain function, so what it keeps lives at file level.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
std::vector<QString> heldMessages;
QtMessageHandler defaultHandler = nullptr;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        std::fputs("arraydemo: cannot open a display; start it from a desktop session\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.push_back(qFormatLogMessage(type, context, text));
}

void releaseStartupMessages() {
    qInstallMessageHandler(defaultHandler);
    for (const QString &message : heldMessages)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    heldMessages.clear();
}

}  // namespace

int main(int argc, char *argv[]) {
    defaultHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication application(argc, argv);
    releaseStartupMessages();
    // Lets Wayland desktops and docks match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.ege.arraydemo"));

    // The window carries the program's taskbar button by itself: it is the only window.
    MainWindow window;
    window.show();
    return QApplication::exec();
}
