#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "window/main_window.h"
#include "window/qt_translation.h"
#include "window/settings.h"
#include "window/termination_signal.h"

namespace {

// While the application object connects to the display, the toolkit's messages are held back.
// Where no display can be opened the toolkit would abort with several lines of its own about
// platform plugins; the program says so in one line instead and exits cleanly. Any other fatal
// failure (a missing or broken platform plugin, say) is reported as the toolkit words it.
// A message handler is a plain function, so what it keeps lives at file level.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
std::vector<QString> heldMessages;
QtMessageHandler defaultHandler = nullptr;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// What the platform plugins say when the display they were to connect to is not there.
bool saysNoDisplay(const QString &message) {
    return message.contains(QLatin1String("could not connect to display")) ||
           message.contains(QLatin1String("Failed to create wl_display"));
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    heldMessages.push_back(qFormatLogMessage(type, context, text));
    if (type != QtFatalMsg)
        return;
    if (std::any_of(heldMessages.begin(), heldMessages.end(), saysNoDisplay)) {
        std::fputs("arraydemo: cannot open a display; start it from a desktop session\n", stderr);
    } else {
        for (const QString &message : heldMessages)
            std::fprintf(stderr, "arraydemo: %s\n", qUtf8Printable(message));
    }
    std::_Exit(EXIT_FAILURE);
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
    installQtTranslation(application);
    // Lets Wayland desktops and docks match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.ege.arraydemo"));

    // The window carries the program's taskbar button by itself: it is the only window.
    MainWindow window;
    // A task named on the command line is opened in place of the one shown last; one that
    // cannot be opened is reported, and the built-in task stays.
    const QStringList arguments = QApplication::arguments();
    Settings settings;
    window.keepSettingsIn(settings, arguments.size() <= 1);
    // The end of the session closes the window as the learner would, keeping the typed text.
    TerminationSignal ending;
    QObject::connect(&ending, &TerminationSignal::received, &window, &MainWindow::closeKeepingText);
    window.show();
    if (arguments.size() > 1) {
        QString error;
        if (!window.openTaskFile(arguments.at(1), &error)) {
            std::fprintf(stderr, "arraydemo: %s\n", qUtf8Printable(error));
            // Shown from the event loop, not a loop of its own: a SIGTERM that comes while it is
            // up ends the program as it does at any other time.
            auto *warning =
                new QMessageBox(QMessageBox::Warning, QStringLiteral("Задание не открыто"), error,
                                QMessageBox::Ok, &window);
            warning->setAttribute(Qt::WA_DeleteOnClose);
            warning->open();
        }
    }
    return QApplication::exec();
}
