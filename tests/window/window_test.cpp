#include <fcntl.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QThread>
#include <QToolButton>
#include <QTranslator>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

#include "bundled_tasks.h"
#include "look/colours.h"
#include "pages/demonstration_page.h"
#include "pages/prediction_page.h"
#include "pages/value_table.h"
#include "pages/value_table_page.h"
#include "tasks/built_in_task.h"
#include "traced_run.h"
#include "widgets/bevel_panel.h"
#include "widgets/call_tree_view.h"
#include "widgets/frames_view.h"
#include "widgets/input_view.h"
#include "widgets/label_layer.h"
#include "widgets/listing_line.h"
#include "widgets/memo_box.h"
#include "widgets/memory_cell.h"
#include "widgets/notice_bar.h"
#include "widgets/program_editor.h"
#include "widgets/zoomable.h"
#include "window/help_dialog.h"
#include "window/interval_timer.h"
#include "window/lazy_page.h"
#include "window/main_window.h"
#include "window/page_control.h"
#include "window/qt_translation.h"
#include "window/settings.h"

namespace {

const char *const ButtonNames[] = {"startButton", "nextButton", "stopButton", "autoButton",
                                   "pauseButton"};
const QString EndMessage = QStringLiteral("Программа закончена...");
const QString FirstRow = QStringLiteral("  0  1  2  3  4  5  6  7  8  9 10");
const QString SecondRow = QStringLiteral(" 10  2  3  4  5  6  7  8  9 10 10");

QString programLine(int index) {
    const std::string_view line = engine::builtin::ProgramLines[index];
    return QString::fromUtf8(line.data(), int(line.size()));
}

}  // namespace

// Counts the events of one type that reach a widget.
class EventCounter : public QObject {
public:
    EventCounter(QWidget *widget, QEvent::Type type, int *count)
        : widget_(widget), type_(type), count_(count) {
        widget_->installEventFilter(this);
    }
    ~EventCounter() override { widget_->removeEventFilter(this); }
    EventCounter(const EventCounter &) = delete;
    EventCounter &operator=(const EventCounter &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == widget_ && event->type() == type_)
            ++*count_;
        return false;
    }

private:
    QWidget *widget_;
    QEvent::Type type_;
    int *count_;
};

class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;

    template <class T>
    T *control(const QString &name) const {
        T *widget = form->findChild<T *>(name);
        if (!widget)
            qWarning("no control named %s", qPrintable(name));
        return widget;
    }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }
    // A memory cell by the variable it shows: "i", "A[3]".
    MemoryCell *cell(const QString &variable) const {
        return control<MemoryCell>("cell:" + variable);
    }
    ListingLine *listingLine(int n) const {
        return control<ListingLine>(QString("listingLine%1").arg(n));
    }
    MemoBox *screen() const { return control<MemoBox>("screen"); }
    IntervalTimer *timer() const { return form->findChild<IntervalTimer *>("stepTimer"); }
    QTabWidget *pages() const { return control<QTabWidget>("pages"); }

    int listingLineCount() const { return int(form->findChildren<ListingLine *>().size()); }
    int highlightedLine() const {
        int found = 0;
        for (int n = 1; n <= listingLineCount(); ++n)
            if (listingLine(n)->isCurrent())
                found = found ? -1 : n;
        return found;
    }
    QList<int> blueLines() const {
        QList<int> lines;
        for (int n = 1; n <= listingLineCount(); ++n)
            if (listingLine(n)->isInBlock())
                lines << n;
        return lines;
    }
    QStringList screenLines() const {
        QStringList lines;
        for (int j = 0; j < screen()->lineCount(); ++j) lines << screen()->line(j);
        return lines;
    }
    QString buttonStates() const {
        QString states;
        for (const char *name : ButtonNames) states += button(name)->isEnabled() ? '1' : '0';
        return states;
    }
    // Whether every pixel of a text lies inside its box, as the alignment places it there.
    static bool inkFits(const QFont &font, const QString &text, Qt::Alignment alignment,
                        const QSize &box) {
        const QFontMetrics metrics(font);
        const QRect ink = metrics.boundingRect(text);
        const int advance = metrics.horizontalAdvance(text);
        int origin = 0;
        if (alignment & Qt::AlignRight)
            origin = box.width() - advance;
        if (alignment & Qt::AlignHCenter)
            origin = (box.width() - advance) / 2;
        return origin + ink.left() >= 0 && origin + ink.right() < box.width() &&
               metrics.height() <= box.height();
    }
    static bool inkFits(const QLabel *label) {
        return inkFits(label->font(), label->text(), label->alignment(), label->size());
    }
    // The smallest rectangle around the pixels in `area` that are not `background`; empty where
    // nothing is painted there. In the widget's own pixels, whatever the screen's scale.
    static QRect inkBounds(const QImage &image, const QRect &area, const QColor &background) {
        const qreal scale = image.devicePixelRatio();
        const QRect pixels(area.topLeft() * scale, area.size() * scale);
        QRect ink;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                if (image.pixelColor(x, y) != background)
                    ink = ink.united(QRect(x, y, 1, 1));
        return ink.isEmpty() ? ink : QRect(ink.topLeft() / scale, ink.size() / scale);
    }
    // The colours a listing line is painted in, read from its pixels: the background at its
    // top-left corner, above the text, and the ink where a letter's stem covers whole pixels,
    // which is the pixel furthest from the background.
    static std::pair<QColor, QColor> paintedColours(QWidget *line) {
        const QImage image = line->grab().toImage();
        const QColor background = image.pixelColor(0, 0);
        const auto distance = [&background](const QColor &c) {
            return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                   std::abs(c.blue() - background.blue());
        };
        QColor ink = background;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (distance(image.pixelColor(x, y)) > distance(ink))
                    ink = image.pixelColor(x, y);
        return {background, ink};
    }
    // The same of every text a page paints without a label of its own.
    static bool layersInkFits(const QWidget *page) {
        for (const LabelLayer *layer : page->findChildren<LabelLayer *>())
            for (const LabelLayer::Label &label : layer->labels())
                if (!inkFits(layer->font(), label.text, layer->alignment(), label.geometry.size()))
                    return false;
        return true;
    }
    // The second tab's text box, made as the tab makes it when the learner first opens it;
    // the tab shown before comes back.
    MemoBox *programText() const {
        const int shown = pages()->currentIndex();
        pages()->setCurrentIndex(1);
        auto *box = control<MemoBox>("programText");
        pages()->setCurrentIndex(shown);
        return box;
    }
    // How many pixels of a widget, as the window shows it, are dark enough to be text.
    int inkPixels(const QWidget *widget) const {
        const QImage window = form->grab().toImage();
        const qreal scale = window.devicePixelRatio();
        const QRect area(widget->mapTo(form.get(), QPoint(0, 0)) * scale, widget->size() * scale);
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += qGray(window.pixel(x, y)) < 96 ? 1 : 0;
        return ink;
    }
    // The cells whose caption, as drawn, is not whole: ink over the band of the cell's own
    // colour just inside its bevel (where a caption too wide for the cell is cut), or ink
    // narrower than the caption's in the cell's font.
    QStringList cutCaptions() const {
        QStringList cut;
        for (MemoryCell *c : form->findChildren<MemoryCell *>()) {
            const QImage image = c->grab().toImage();
            const qreal scale = image.devicePixelRatio();
            const QRect band = c->rect().adjusted(3, 3, -3, -3);
            bool whole = true;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x : {band.left(), band.right()})
                    whole = whole && image.pixelColor(QPoint(x, y) * scale) == c->colour();
            const QRect ink = inkBounds(image, c->clientRect(), c->colour());
            whole = whole &&
                    ink.width() + 2 >= QFontMetrics(c->font()).boundingRect(c->caption()).width();
            if (!whole)
                cut << c->variable() + '=' + c->caption();
        }
        return cut;
    }
    // The contrast of the darkest ink in `area` (in the window's coordinates) with the colour
    // most of the area has, as WCAG reckons it.
    static double inkContrast(const QImage &image, const QRect &area) {
        const qreal scale = image.devicePixelRatio();
        const QRect pixels(area.topLeft() * scale, area.size() * scale);
        QHash<QRgb, int> counts;
        double darkest = 1.0;
        const auto luminance = [](QColor c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                ++counts[pixel];
                darkest = std::min(darkest, luminance(QColor(pixel)));
            }
        QRgb ground = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                ground = it.key();
            }
        return (luminance(QColor(ground)) + 0.05) / (darkest + 0.05);
    }
    // Opens a task written out as a file, as a learner opens one.
    void openTaskText(const QByteArray &text, const QString &fileName = "task.pas") {
        QString error;
        QVERIFY2(openTaskBytes(text, &error, fileName), qPrintable(error));
    }
    // What a step paints: the listing, the screen and the cells, as one string.
    QString paintedState() const {
        QStringList parts{QString::number(highlightedLine()), QString::number(blueLines().size()),
                          screenLines().join('|')};
        for (MemoryCell *c : form->findChildren<MemoryCell *>())
            parts << c->caption() + ':' + QString::number(int(c->state()));
        return parts.join(';');
    }
    // Everything a step can change on screen, the buttons included.
    QString visibleState() const { return paintedState() + ';' + buttonStates(); }

    // Walks the accessibility tree from the window, as a screen reader does.
    QAccessibleInterface *accessibleNamed(const QString &name,
                                          QAccessibleInterface *from = nullptr) const {
        if (!from)
            from = QAccessible::queryAccessibleInterface(form.get());
        if (from->text(QAccessible::Name) == name ||
            (from->object() && from->object()->objectName() == name))
            return from;
        for (int c = 0; c < from->childCount(); ++c)
            if (QAccessibleInterface *found = accessibleNamed(name, from->child(c)))
                return found;
        return nullptr;
    }
    QString spoken(const QString &objectName) const {
        QAccessibleInterface *node = accessibleNamed(objectName);
        if (!node)
            return QString("(%1 not in the tree)").arg(objectName);
        return node->text(QAccessible::Name) + " — " + node->text(QAccessible::Description);
    }

    // The words screen readers were last given to speak: the notification's, where it is shown.
    QString announced() const {
        QAccessibleInterface *notice = accessibleNamed("stepAnnouncer");
        if (!notice || notice->role() != QAccessible::Notification || notice->state().invisible)
            return QString("(no notification shown)");
        return notice->text(QAccessible::Name);
    }
    // Gives commands as a learner does, each a letter and a count of times: "S" Start, "N" Next,
    // "X" Stop, "A" Auto, "P" Pause, "T" a tick of the timer, "B" a step back.
    void give(const QString &commands) {
        for (const QString &command : commands.split(' ', Qt::SkipEmptyParts)) {
            const int times = command.size() > 1 ? command.mid(1).toInt() : 1;
            for (int n = 0; n < times; ++n) {
                switch (command.at(0).toLatin1()) {
                    case 'S':
                        click("startButton");
                        break;
                    case 'N':
                        click("nextButton");
                        break;
                    case 'X':
                        click("stopButton");
                        break;
                    case 'A':
                        click("autoButton");
                        break;
                    case 'P':
                        click("pauseButton");
                        break;
                    case 'T':
                        form->onStepTimerTimeout();
                        break;
                    case 'B':
                        QTest::keyClick(form.get(), Qt::Key_Left);
                        break;
                    default:
                        QFAIL(qPrintable("no command " + command));
                }
            }
        }
    }

    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    void clickNext(int times) {
        for (int n = 0; n < times; ++n) click("nextButton");
    }
    // Next until the run is over, at most `times` presses.
    void clickNextToTheEnd(int times) {
        for (int n = 0; n < times && button("nextButton")->isEnabled(); ++n) click("nextButton");
    }
    void expectIdleCells() const {
        const QList<MemoryCell *> cells = form->findChildren<MemoryCell *>();
        QCOMPARE(cells.size(), 13);
        for (const MemoryCell *c : cells) {
            QCOMPARE(c->caption(), QString("?!"));
            QCOMPARE(c->state(), engine::CellState::Idle);
        }
    }
    // Waits until the highlighted line is `line`, and says how long that took.
    qint64 millisecondsUntilLine(int line, int timeout = 3000) {
        QElapsedTimer clock;
        clock.start();
        while (highlightedLine() != line && clock.elapsed() < timeout) QTest::qWait(1);
        return highlightedLine() == line ? clock.elapsed() : -1;
    }

    // Opens a task file that holds `bytes`, as a learner opens one.
    bool openTaskBytes(const QByteArray &bytes, QString *error,
                       const QString &fileName = "task.pas") {
        QTemporaryDir folder;
        QFile file(folder.filePath(fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        return form->openTaskFile(file.fileName(), error);
    }
    // The share of the pixels in `area` of `image` that are `colour`; `area` in the widget's
    // own pixels, whatever the screen's scale.
    static double shareOf(const QImage &image, const QRect &area, const QColor &colour) {
        const qreal scale = image.devicePixelRatio();
        const QRect pixels(area.topLeft() * scale, area.size() * scale);
        int matching = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                matching += image.pixelColor(x, y) == colour ? 1 : 0;
        return double(matching) / (pixels.width() * pixels.height());
    }

    // Where the first tab's controls stand as laid out, each in its parent.
    static QList<std::pair<const char *, QRect>> laidOutRects() {
        return {
            {"pages", {0, 0, 1056, 639}},
            {"taskStrip", {0, 0, 1048, 27}},
            {"buttonBar", {0, 569, 1048, 42}},
            {"startButton", {0, 1, 81, 40}},
            {"nextButton", {81, 1, 75, 40}},
            {"stopButton", {156, 1, 75, 40}},
            {"autoButton", {249, 1, 81, 40}},
            {"pauseButton", {330, 1, 81, 40}},
            {"creditLine", {865, 25, 180, 13}},
            {"announceBox", {420, 12, 112, 17}},
            {"listingPanel", {0, 27, 387, 542}},
            {"lineNumberColumn", {1, 1, 30, 540}},
            {"listingGap", {31, 1, 15, 540}},
            {"listingColumn", {46, 1, 340, 540}},
            {"memoryPanel", {387, 27, 661, 542}},
            {"memoryHeading", {4, 2, 655, 23}},
            {"memoryView", {1, 25, 659, 250}},
            {"screenPanel", {1, 275, 659, 266}},
            {"screenHeading", {3, 1, 655, 23}},
            {"screen", {0, 25, 659, 241}},
            {"programText", {0, 0, 1048, 611}},
            // In the memory view, the hand-placed layout of the built-in task.
            {"arrayHeading:A", {9, 18, 124, 29}},
            {"cell:A[0]", {9, 53, 60, 57}},
            {"cell:A[1]", {66, 53, 60, 57}},
            {"cell:A[2]", {121, 53, 60, 57}},
            {"cell:A[3]", {178, 53, 60, 57}},
            {"cell:A[4]", {235, 53, 60, 57}},
            {"cell:A[5]", {292, 53, 60, 57}},
            {"cell:A[6]", {349, 53, 60, 57}},
            {"cell:A[7]", {406, 53, 60, 57}},
            {"cell:A[8]", {463, 53, 60, 57}},
            {"cell:A[9]", {520, 53, 67, 57}},
            {"cell:A[10]", {584, 53, 67, 57}},
            {"cell:i", {66, 154, 60, 57}},
            {"cell:k", {178, 154, 60, 57}},
            {"indices:A", {32, 108, 599, 23}},
        };
    }
    // Where a widget stands in the window, whatever its parents.
    QRect inWindow(const QWidget *widget) const {
        return {widget->mapTo(form.get(), QPoint(0, 0)), widget->size()};
    }
    // The zoom steps the zoom tests take, and the keys that reach each from 100 %.
    static void addZoomSteps() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("presses");
        QTest::newRow("75 %") << 75 << Qt::Key_Minus << 2;
        QTest::newRow("150 %") << 150 << Qt::Key_Equal << 3;
        QTest::newRow("250 %") << 250 << Qt::Key_Equal << 6;
    }
    // The window of the next start, with the settings the last one left.
    void openNextWindow(Settings &settings) {
        form = std::make_unique<MainWindow>();
        form->keepSettingsIn(settings, true);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // Presses a key with Ctrl on the window, as the learner does.
    void pressCtrl(Qt::Key key) { QTest::keyClick(form.get(), key, Qt::ControlModifier); }
    // Puts the window on one of the test's screens (tests/window/screens.json).
    void moveToScreen(const QString &name) {
        QScreen *target = nullptr;
        for (QScreen *s : QGuiApplication::screens())
            if (s->name() == name)
                target = s;
        QVERIFY(target);
        form->windowHandle()->setScreen(target);
        form->move(target->geometry().topLeft());
        QTRY_COMPARE(form->screen(), target);
    }
    static QSize zoomedWindow(double factor) {
        return {qRound(1056 * factor), qRound(639 * factor)};
    }
    // The window's controls that lie wholly inside their parents, by name and class.
    QStringList controlsInsideTheirParents() const {
        QStringList inside;
        for (const QWidget *w : form->findChildren<QWidget *>())
            if (!w->isWindow() && w->isVisibleTo(form.get()) && w->parentWidget() &&
                w->parentWidget()->rect().contains(w->geometry()))
                inside << QString("%1 %2").arg(w->metaObject()->className(), w->objectName());
        inside.sort();
        return inside;
    }
    // Each of the first tab's controls stands where the factor puts it, within a pixel or two;
    // every label and painted text has room for its text, and every value its cell.
    void expectZoomedLayout(double factor) {
        for (const auto &[name, laidOut] : laidOutRects()) {
            if (QString(name) == "programText" || QString(name) == "pages")
                continue;  // the pages are placed on the window, or on a full screen
            const QRect shown = control<QWidget>(name)->geometry();
            const QRectF expected(laidOut.x() * factor, laidOut.y() * factor,
                                  laidOut.width() * factor, laidOut.height() * factor);
            const auto near = [](double a, double b) { return std::abs(a - b) <= 2.0; };
            QVERIFY2(near(shown.x(), expected.x()) && near(shown.y(), expected.y()) &&
                         near(shown.width(), expected.width()) &&
                         near(shown.height(), expected.height()),
                     qPrintable(QString("%1 at (%2,%3 %4x%5)")
                                    .arg(name)
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
        }
        for (QLabel *label : form->findChildren<QLabel *>())
            if (label->isVisibleTo(form.get()))
                QVERIFY2(inkFits(label), qPrintable(label->objectName() + " clips its text"));
        QVERIFY(layersInkFits(form.get()));
        for (const MemoryCell *c : form->findChildren<MemoryCell *>())
            QVERIFY2(QFontMetrics(c->font()).boundingRect(c->caption()).width() <=
                         c->clientRect().width(),
                     qPrintable(c->variable() + " cuts " + c->caption()));
    }

    // --- The zoom within the screen ---
    // Every control's font, by its parent's name, its class and its name, of the tabs made so
    // far; the popups' own windows apart.
    QStringList controlFonts() const {
        QStringList fonts;
        for (const QWidget *w : form->findChildren<QWidget *>())
            if (w->window() == form.get() && w != form.get())
                fonts << QString("%1 %2 %3: %4")
                             .arg(w->parentWidget()->objectName(), w->metaObject()->className(),
                                  w->objectName(), w->font().toString());
        return fonts;
    }
    // The fonts in `after` that are not in `before`, whatever their order.
    static QStringList changedFonts(QStringList before, const QStringList &after) {
        QStringList changed;
        for (const QString &font : after)
            if (!before.removeOne(font))
                changed << font;
        return changed;
    }

    // --- The screen's wide lines ---
    // How many rows of text `area` of `image` shows: runs of pixel rows with ink on them,
    // whatever is not `background`.
    static int textRows(const QImage &image, const QRect &area, const QColor &background) {
        const qreal scale = image.devicePixelRatio();
        const QRect pixels(area.topLeft() * scale, area.size() * scale);
        int rows = 0;
        bool inRow = false;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            bool ink = false;
            for (int x = pixels.left(); x <= pixels.right() && !ink; ++x)
                ink = image.pixelColor(x, y) != background;
            rows += ink && !inRow ? 1 : 0;
            inRow = ink;
        }
        return rows;
    }

    // Opens a bundled task by its title in the list of tasks, as a learner does.
    void openBundledTask(const QString &title) {
        pages()->setCurrentIndex(2);
        auto *list = control<QListWidget>("taskList");
        QVERIFY(list);
        const QList<QListWidgetItem *> found = list->findItems(title, Qt::MatchContains);
        QVERIFY2(found.size() == 1, qPrintable(title));
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(pages()->currentIndex(), 0);
    }
    // How many separate stretches of columns painted `colour` a line has: a call's name marked
    // current, and each cell marked, is one (a letter's stem that fills a column does not part
    // it; the blanks between the cells do).
    static int colourRuns(QWidget *line, const QColor &colour) {
        const QImage image = line->grab().toImage();
        const int gap = int(4 * image.devicePixelRatio());
        int runs = 0;
        int last = -gap - 1;  // the last column of the colour
        for (int x = 0; x < image.width(); ++x) {
            bool painted = false;
            for (int y = 0; y < image.height() && !painted; ++y)
                painted = image.pixelColor(x, y) == colour;
            if (!painted)
                continue;
            runs += x - last > gap ? 1 : 0;
            last = x;
        }
        return runs;
    }
    static int yellowRuns(QWidget *line) { return colourRuns(line, colours::Yellow); }

private Q_SLOTS:
    void init() {
        form = std::make_unique<MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void idleWindow() {
        QCOMPARE(form->windowTitle(), QString("Обработка массивов. ЕГЭ 2011. A17-34."));
        QCOMPARE(form->size(), QSize(1056, 639));
        QCOMPARE(form->minimumSize(), QSize(1056, 639));
        QCOMPARE(form->maximumSize(), QSize(1056, 639));
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!form->windowIcon().isNull());

        auto *tabs = pages();
        QCOMPARE(tabs->count(), 6);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QString("Демонстрация"));
        QCOMPARE(tabs->tabText(1), QString("Скопировать текст программы"));
        QCOMPARE(tabs->tabText(2), QString("Задания"));
        QCOMPARE(tabs->tabText(3), QString("Своя программа"));
        QCOMPARE(tabs->tabText(4), QString("Таблица значений"));
        QCOMPARE(tabs->tabText(5), QString("Проверь себя"));
        QVERIFY(!form->findChild<QLineEdit *>("prediction:A[0]"));
        QVERIFY(!form->findChild<QTableView *>("valueTable"));
        QVERIFY(!form->findChild<QListWidget *>("taskList"));  // made when first shown
        QVERIFY(!form->findChild<ProgramEditor *>("programEditor"));
        QVERIFY(!form->findChild<MemoBox *>("programText"));

        auto *numbers = control<LabelLayer>("lineNumbers");
        QCOMPARE(numbers->labels().size(), std::size_t(17));
        QCOMPARE(numbers->ink(), QColor(233, 233, 233));
        QVERIFY(numbers->alignment() & Qt::AlignRight);
        QCOMPARE(control<BevelPanel>("lineNumberColumn")->colour(), colours::White);
        // Each number is painted on its line's row, at the column's right.
        const QImage column = control<QWidget>("lineNumberColumn")->grab().toImage();
        for (int n = 1; n <= 17; ++n) {
            QLabel *line = listingLine(n);
            const LabelLayer::Label &number = numbers->labels()[std::size_t(n - 1)];
            QCOMPARE(line->text(), programLine(n - 1));
            QCOMPARE(paintedColours(line).first, colours::White);
            QCOMPARE(number.text, QString::number(n));
            QCOMPARE(number.geometry, QRect(0, line->y(), 30, 29));
            const QRect ink = inkBounds(column, number.geometry, colours::White);
            QVERIFY2(!ink.isEmpty() && ink.right() >= number.geometry.right() - 4,
                     qPrintable(number.text));
            QCOMPARE(line->height(), 29);
            QVERIFY(line->testAttribute(Qt::WA_OpaquePaintEvent));
        }
        QVERIFY(listingLine(10)->text().endsWith(" \t"));
        QCOMPARE(listingLine(1)->y(), 0);
        QCOMPARE(listingLine(17)->geometry().bottom() + 1, 493);
        QCOMPARE(blueLines(), (QList<int>{4, 6, 7, 11, 12, 13, 14}));
        QCOMPARE(highlightedLine(), 0);
        expectIdleCells();
        QCOMPARE(buttonStates(), QString("10010"));
        QCOMPARE(screen()->lineCount(), 0);
        QVERIFY(!timer()->isActive());
        QCOMPARE(timer()->interval(), 1000);
    }

    // A run button is painted pressed, and released, in the frame of what the press or the
    // click does, never in a frame of its own before it: on an X server such a frame held the
    // step's frame back.
    void aClickIsPaintedWithTheStepItPerforms() {
        click("startButton");
        QPushButton *next = button("nextButton");
        int paints = 0;
        EventCounter counter(next, QEvent::Paint, &paints);
        QTest::mousePress(next, Qt::LeftButton);
        QCOMPARE(paints, 0);
        QTRY_COMPARE(paints, 1);
        QVERIFY(next->isDown());
        const int before = highlightedLine();
        QTest::mouseRelease(next, Qt::LeftButton);
        QCOMPARE(paints, 1);
        QVERIFY(highlightedLine() != before);  // the step is made, to be painted with the button
        QTRY_COMPARE(paints, 2);
        QVERIFY(!next->isDown());
        QTest::qWait(50);
        QCOMPARE(paints, 2);
    }

    // A step's repaint stops at the demonstration page, which stands in its tab's colour: the
    // bar between the run buttons shows the colour Qt paints a plain tab widget's page on, in the
    // window's palette.
    void aStepRepaintsNothingUnderThePage() {
        QTabWidget plain;
        plain.setPalette(pages()->palette());
        plain.addTab(new QWidget, QStringLiteral("Демонстрация"));
        plain.resize(200, 100);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        const QImage reference = plain.grab().toImage();
        const QWidget *stack = plain.findChild<QStackedWidget *>();
        const QColor pane = reference.pixelColor(stack->geometry().center());
        QWidget *bar = control<QWidget>("buttonBar");
        const QPoint betweenButtons(
            (button("stopButton")->geometry().right() + button("autoButton")->geometry().left()) /
                2,
            bar->height() / 2);
        const QImage window = form->grab().toImage();
        QCOMPARE(
            window.pixelColor(bar->mapTo(form.get(), betweenButtons) * window.devicePixelRatio()),
            pane);

        click("startButton");
        QTest::qWait(50);  // Start's own frame
        int paints = 0;
        EventCounter counter(control<QWidget>("pages"), QEvent::Paint, &paints);
        for (int n = 0; n < 5; ++n) {
            click("nextButton");
            QTest::qWait(20);
        }
        QCOMPARE(paints, 0);
    }

    // What the learner chose comes back with the next window: the pace, the spoken steps, the
    // projector look, the task file shown last, and that file among the recent ones in the task
    // list.
    void settingsComeBackWithTheNextWindow() {
        QTemporaryDir folder;
        QFile task(folder.filePath("shift.pas"));
        QVERIFY(task.open(QIODevice::WriteOnly));
        task.write("program mine;\nvar i: integer;\nbegin\n  i := 1;\n  writeln(i)\nend.\n");
        task.close();
        {
            Settings settings(folder.filePath("settings.ini"));
            form->keepSettingsIn(settings, true);
            control<QComboBox>("paceBox")->setCurrentIndex(2);
            control<QCheckBox>("announceBox")->click();
            QTest::keyClick(form.get(), Qt::Key_F3);  // the projector look
            QString error;
            QVERIFY2(form->openTaskFile(task.fileName(), &error), qPrintable(error));
            form.reset();
        }
        Settings settings(folder.filePath("settings.ini"));
        openNextWindow(settings);
        QCOMPARE(listingLine(1)->text(), QString("program mine;"));
        QCOMPARE(control<QComboBox>("paceBox")->currentText(), QString("2 с"));
        QCOMPARE(timer()->interval(), 2000);
        QVERIFY(!control<QCheckBox>("announceBox")->isChecked());
        QVERIFY(control<QLabel>("taskStatement")->font().bold());
        pages()->setCurrentIndex(2);
        QVERIFY(control<QCheckBox>("projectorLookBox")->isChecked());
        const QList<QListWidgetItem *> found =
            control<QListWidget>("taskList")->findItems("shift.pas", Qt::MatchStartsWith);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.front()->data(Qt::UserRole).toString(),
                 QFileInfo(task.fileName()).absoluteFilePath());
    }

    // The own program shown last is shown again at the next start, and the editor holds it;
    // one edited since into a text that does not read leaves the built-in task shown, and the
    // text in the editor to mend.
    void ownProgramComesBackWithTheNextWindow_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("reads") << "program mine;\nbegin\n  writeln(5)\nend."
                               << "program mine;";
        QTest::newRow("does not read") << "program broken\nbegin" << programLine(0);
    }
    void ownProgramComesBackWithTheNextWindow() {
        QFETCH(QString, program);
        QFETCH(QString, firstLine);
        QTemporaryDir folder;
        {
            Settings settings(folder.filePath("settings.ini"));
            settings.rememberOwnProgram();
            settings.setOwnProgram(program);
        }
        Settings settings(folder.filePath("settings.ini"));
        form->keepSettingsIn(settings, true);
        QCOMPARE(listingLine(1)->text(), firstLine);
        pages()->setCurrentIndex(3);
        QCOMPARE(control<ProgramEditor>("programEditor")->toPlainText(), program);
    }

    // A settings file that is damaged, or holds values out of place, costs only what it held.
    void damagedSettingsGiveTheDefaults_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not settings") << QByteArray("\x00\xff\xfe[[[=\n\x01garbage");
        QTest::newRow("values out of place") << QByteArray(
            "[task]\nlast=file\nfile=/no/such/task.pas\n[run]\npace=123\n"
            "announce=maybe\n[files]\nrecent=/no/such/file.pas\n");
    }
    void damagedSettingsGiveTheDefaults() {
        QFETCH(QByteArray, contents);
        QTemporaryDir folder;
        QFile file(folder.filePath("settings.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        Settings settings(file.fileName());
        form->keepSettingsIn(settings, true);
        QCOMPARE(form->windowTitle(), QString("Обработка массивов. ЕГЭ 2011. A17-34."));
        QCOMPARE(listingLine(1)->text(), programLine(0));
        QCOMPARE(timer()->interval(), 1000);
        QVERIFY(control<QCheckBox>("announceBox")->isChecked());
        pages()->setCurrentIndex(2);
        QVERIFY(
            control<QListWidget>("taskList")->findItems("Недавно", Qt::MatchStartsWith).isEmpty());
    }

    // The projector look (F3) draws the grey captions dark enough to read on a wall, at least
    // 4.5:1 against what they stand on, and F3 again gives back the window as laid out.
    void projectorLookIsReadableAndGoesBack() {
        const QImage laidOut = form->grab().toImage();
        QTest::keyClick(form.get(), Qt::Key_F3);
        const QImage projected = form->grab().toImage();
        for (const char *name : {"lineNumbers", "memoryHeading", "screenHeading"}) {
            const QWidget *caption = control<QWidget>(name);
            const QRect area(caption->mapTo(form.get(), QPoint(0, 0)), caption->size());
            QVERIFY2(inkContrast(laidOut, area) < 2.0, name);  // as the desktop draws them
            QVERIFY2(inkContrast(projected, area) >= 4.5, name);
        }
        QVERIFY(control<QLabel>("stepCounter")->font().pixelSize() >
                control<QLabel>("creditLine")->font().pixelSize());
        QTest::keyClick(form.get(), Qt::Key_F3);
        QCOMPARE(form->grab().toImage(), laidOut);
    }

    // The built-in task's window is drawn as it was laid out, to the pixel: at rest, in the shift
    // loop at i = 4 (step 57) and at the run's end. The pictures are the window before its memory
    // view was made of layouts; the check holds at the desktop's scale of 1.
    void builtInTaskIsDrawnAsLaidOut_data() {
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QString>("picture");
        QTest::newRow("at rest") << ""
                                 << "built-in-at-rest.png";
        QTest::newRow("step 57") << "S N56"
                                 << "built-in-step-57.png";
        QTest::newRow("the end") << "S N93"
                                 << "built-in-at-end.png";
    }
    void builtInTaskIsDrawnAsLaidOut() {
        QFETCH(QString, commands);
        QFETCH(QString, picture);
        if (form->devicePixelRatio() != 1.0)
            QSKIP("the pictures are of a screen at the scale of 1");
        give(commands);
        const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage laidOut = QImage(QStringLiteral(PICTURES_DIR "/") + picture)
                                   .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), laidOut.size());
        QRect differing;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != laidOut.pixel(x, y))
                    differing = differing.united(QRect(x, y, 1, 1));
        if (!differing.isEmpty())
            shown.save(QDir::temp().filePath(picture));
        QVERIFY2(differing.isEmpty(),
                 qPrintable(QString("pixels differ within (%1,%2 %3x%4); the window is in %5")
                                .arg(differing.x())
                                .arg(differing.y())
                                .arg(differing.width())
                                .arg(differing.height())
                                .arg(QDir::temp().filePath(picture))));
    }

    void geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        const QList<std::pair<const char *, QRect>> rows = laidOutRects();
        for (const auto &[name, rect] : rows) QTest::newRow(name) << QString(name) << rect;
    }
    void geometry() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        programText();  // the second tab's box, made before the tab is shown
        QWidget *widget = control<QWidget>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), rect);
    }

    void labelsStandWhereTheyWereLaidOut() {
        const int indexX[] = {32, 89, 146, 204, 261, 319, 376, 433, 491, 548, 606};
        const std::vector<LabelLayer::Label> &indices = control<LabelLayer>("indices:A")->labels();
        QCOMPARE(indices.size(), std::size_t(11));
        for (int j = 0; j <= 10; ++j) {
            QCOMPARE(indices[std::size_t(j)].text, QString::number(j));
            QCOMPARE(indices[std::size_t(j)].geometry.topLeft(), QPoint(indexX[j], 108));
        }
        QCOMPARE(control<QLabel>("variableLabel:i")->pos(), QPoint(39, 174));
        QCOMPARE(control<QLabel>("variableLabel:k")->pos(), QPoint(151, 174));
        QCOMPARE(control<QWidget>("demonstrationPage")->size(), QSize(1048, 611));
        pages()->setCurrentIndex(1);
        QCOMPARE(control<QWidget>("programTextPage")->size(), QSize(1048, 611));
    }

    void cellsLieOnTopOfTheirLeftNeighbour() {
        const QObjectList siblings = cell("A[0]")->parent()->children();
        for (int j = 1; j <= 10; ++j) {
            MemoryCell *left = cell(QString("A[%1]").arg(j - 1));
            MemoryCell *right = cell(QString("A[%1]").arg(j));
            QVERIFY(left->geometry().intersects(right->geometry()));
            QVERIFY(siblings.indexOf(right) > siblings.indexOf(left));
        }
        // The indices under the cells lie beneath them.
        QVERIFY(siblings.indexOf(control<LabelLayer>("indices:A")) <
                siblings.indexOf(cell("A[0]")));
    }

    void labelsLookAsDeclared() {
        for (const char *name : {"memoryHeading", "screenHeading", "arrayHeading:A",
                                 "variableLabel:i", "variableLabel:k"}) {
            QLabel *label = control<QLabel>(name);
            QVERIFY2(!label->isEnabled(), name);
            // Disabled, yet drawn in its own colour.
            QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText),
                     label->palette().color(QPalette::Active, QPalette::WindowText));
        }
        QCOMPARE(control<QLabel>("memoryHeading")->palette().color(QPalette::WindowText),
                 QColor(192, 192, 192));
        QCOMPARE(control<LabelLayer>("indices:A")->ink(),
                 control<QLabel>("variableLabel:i")->palette().color(QPalette::WindowText));
        QCOMPARE(control<QLabel>("arrayHeading:A")->text(), QString("Массив \u0410:"));
        QCOMPARE(control<QLabel>("taskStatement")->text(),
                 QString("Задание: определить чему окажутся равны элементы этого массива."));
        for (QLabel *label : form->findChildren<QLabel *>())
            QVERIFY2(inkFits(label), qPrintable(label->objectName() + " clips its text"));
        QVERIFY(layersInkFits(form.get()));
    }

    // Ctrl+= and Ctrl+− zoom the whole window a step at a time, and the window takes the zoomed
    // size; the layout keeps its proportions, nothing is clipped, the pictures are drawn at the
    // zoomed size from their SVG; Ctrl+0 gives back the window exactly as laid out.
    void zoomStepsKeepTheLayout_data() { addZoomSteps(); }
    void zoomStepsKeepTheLayout() {
        QFETCH(int, percent);
        QFETCH(Qt::Key, key);
        QFETCH(int, presses);
        moveToScreen("wide");
        give("S N10");  // values in the cells, a line marked
        const QImage laidOut = form->grab().toImage();
        const QStringList inside = controlsInsideTheirParents();
        const int captionInk = inkPixels(cell("A[0]"));
        button("nextButton")->setFocus();
        for (int n = 0; n < presses; ++n) pressCtrl(key);
        QCOMPARE(form->focusWidget(), button("nextButton"));  // the zoom leaves the focus be
        const double factor = percent / 100.0;
        QCOMPARE(form->zoomPercent(), percent);
        QCOMPARE(form->zoomFactor(), factor);
        QCOMPARE(form->size(), zoomedWindow(factor));
        QCOMPARE(pages()->geometry(), QRect(QPoint(0, 0), zoomedWindow(factor)));
        expectZoomedLayout(factor);
        QStringList outside = inside;
        for (const QString &control : controlsInsideTheirParents()) outside.removeOne(control);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ") + " not inside their parents"));
        QCOMPARE(cell("A[0]")->font().pixelSize(), int(40 * factor));
        // A caption keeps its weight: its ink grows with its area, bold at every size.
        const double inkGrowth = double(inkPixels(cell("A[0]"))) / captionInk / (factor * factor);
        QVERIFY2(inkGrowth > 0.85 && inkGrowth < 1.2, qPrintable(QString::number(inkGrowth)));
        QCOMPARE(listingLine(1)->font().pixelSize(), int(24 * factor));
        const int icon = qRound(24 * factor);
        QCOMPARE(button("nextButton")->iconSize(), QSize(icon, icon));
        QCOMPARE(button("nextButton")->icon().pixmap(icon).toImage(),
                 QIcon(":/pictures/next.svg").pixmap(icon).toImage());
        const int line = highlightedLine();
        give("N");  // a step is still shown zoomed, and told on the counter
        QVERIFY(highlightedLine() != line);
        QCOMPARE(control<QLabel>("stepCounter")->text(), QString("Шаг 12 из 94"));
        QVERIFY(inkFits(control<QLabel>("stepCounter")));
        give("B");
        pressCtrl(Qt::Key_0);
        QCOMPARE(form->size(), QSize(1056, 639));
        // As laid out to the pixel once the screen's scroll bar has taken its range again.
        QTRY_COMPARE(form->grab().toImage(), laidOut);
    }

    // Ctrl++ zooms in as Ctrl+= does; the zoom stops at 75 % and, on a screen with room for it,
    // 250 %; the box on the task list shows the zoom and chooses one.
    void zoomKeysAndBox() {
        moveToScreen("wide");
        pressCtrl(Qt::Key_Equal);
        QCOMPARE(form->zoomPercent(), 110);
        pressCtrl(Qt::Key_Plus);
        QCOMPARE(form->zoomPercent(), 125);
        pressCtrl(Qt::Key_Minus);
        QCOMPARE(form->zoomPercent(), 110);
        pressCtrl(Qt::Key_0);
        QCOMPARE(form->zoomPercent(), 100);
        for (int n = 0; n < 5; ++n) pressCtrl(Qt::Key_Minus);
        QCOMPARE(form->zoomPercent(), 75);
        for (int n = 0; n < 12; ++n) pressCtrl(Qt::Key_Equal);
        QCOMPARE(form->zoomPercent(), 250);
        pressCtrl(Qt::Key_0);

        pages()->setCurrentIndex(2);
        auto *box = control<QComboBox>("zoomBox");
        QCOMPARE(box->currentText(), QString("100 %"));
        QVERIFY(box->isVisibleTo(form.get()));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(form->zoomPercent(), 110);
        QCOMPARE(form->size(), zoomedWindow(1.1));
        pressCtrl(Qt::Key_Equal);
        QCOMPARE(box->currentText(), QString("125 %"));
        // The tab made while zoomed is zoomed with the window.
        const QRect laidOut(10, 40, 1028, 500);
        QCOMPARE(control<QWidget>("taskList")->geometry(), zoomedRect(laidOut, 1.25));
        QVERIFY(pages()->currentWidget()->rect().contains(box->geometry()));
    }

    // The table of values, zoomed, fits its columns to the values in the zoomed font again.
    void zoomedTableFitsItsValues() {
        give("S N30");
        pages()->setCurrentIndex(4);
        auto *header = control<QTableView>("valueTable")->horizontalHeader();
        QList<int> laidOut;
        for (int c = 0; c < header->count() - 1; ++c) laidOut << header->sectionSize(c);
        for (int n = 0; n < 3; ++n) pressCtrl(Qt::Key_Equal);
        for (int c = 0; c < header->count() - 1; ++c)
            QVERIFY2(header->sectionSize(c) >= 1.3 * laidOut[c],
                     qPrintable(QString("column %1: %2 from %3")
                                    .arg(c)
                                    .arg(header->sectionSize(c))
                                    .arg(laidOut[c])));
    }

    // F11 shows the layout zoomed to fit the screen, centred on it; F11 again, the window as it
    // was. On a screen narrower than the window, the window takes the largest step that fits.
    void fullScreenFitsTheScreen_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QSize>("screenSize");
        QTest::addColumn<int>("windowPercent");
        QTest::newRow("1920×1080") << "fullHd" << QSize(1920, 1080) << 100;
        QTest::newRow("1024×768") << "projector" << QSize(1024, 768) << 90;
    }
    void fullScreenFitsTheScreen() {
        QFETCH(QString, screenName);
        QFETCH(QSize, screenSize);
        QFETCH(int, windowPercent);
        moveToScreen(screenName);
        QCOMPARE(form->screen()->size(), screenSize);
        pressCtrl(Qt::Key_0);  // the step chosen, on this screen
        QCOMPARE(form->size(), zoomedWindow(windowPercent / 100.0));

        QTest::keyClick(form.get(), Qt::Key_F11);
        QTRY_COMPARE(form->size(), screenSize);
        const double factor = std::min(screenSize.width() / 1056.0, screenSize.height() / 639.0);
        QCOMPARE(form->zoomFactor(), factor);
        const QRect layout = pages()->geometry();
        QVERIFY(std::abs(layout.width() - 1056 * factor) <= 1);
        QVERIFY(std::abs(layout.height() - 639 * factor) <= 1);
        QVERIFY(std::abs(layout.center().x() - form->rect().center().x()) <= 1);
        QVERIFY(std::abs(layout.center().y() - form->rect().center().y()) <= 1);
        QVERIFY(form->rect().contains(layout));
        expectZoomedLayout(factor);
        // The keys of the window's zoom wait while the screen decides.
        pressCtrl(Qt::Key_Equal);
        QCOMPARE(form->zoomFactor(), factor);

        QTest::keyClick(form.get(), Qt::Key_F11);
        QTRY_COMPARE(form->size(), zoomedWindow(windowPercent / 100.0));
        QVERIFY(!form->isFullScreen());
    }

    // The zoom chosen comes back with the next window; a damaged value is 100 %.
    void zoomComesBackWithTheNextWindow_data() {
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<int>("percent");
        QTest::newRow("chosen") << QByteArray() << 150;
        QTest::newRow("not a step") << QByteArray("[view]\nzoom=133\n") << 100;
        QTest::newRow("not a number") << QByteArray("[view]\nzoom=\xff\xfe;\n") << 100;
    }
    void zoomComesBackWithTheNextWindow() {
        QFETCH(QByteArray, kept);
        QFETCH(int, percent);
        QTemporaryDir folder;
        const QString path = folder.filePath("settings.ini");
        moveToScreen("wide");
        if (kept.isEmpty()) {
            Settings settings(path);
            form->keepSettingsIn(settings, true);
            for (int n = 0; n < 3; ++n) pressCtrl(Qt::Key_Equal);
            QCOMPARE(form->zoomPercent(), 150);
            form.reset();
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        Settings settings(path);
        QCOMPARE(settings.zoomPercent(), percent);
        form = std::make_unique<MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        moveToScreen("wide");
        form->keepSettingsIn(settings, true);
        QCOMPARE(form->zoomPercent(), percent);
        QCOMPARE(form->size(), zoomedWindow(percent / 100.0));
        expectZoomedLayout(percent / 100.0);
    }

    void fontsAreTheDeclaredOnes() {
        const QFont screenFont = screen()->font();
        QCOMPARE(screenFont.pixelSize(), 27);
        QVERIFY(screenFont.bold());
        QVERIFY(QFontInfo(screenFont).fixedPitch());
        const QFont cellFont = cell("A[0]")->font();
        QCOMPARE(cellFont.pixelSize(), 40);
        QVERIFY(cellFont.bold());
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(listingLine(1)->font().pixelSize(), 24);
        QVERIFY(listingLine(1)->font().bold());
        QCOMPARE(programText()->font().pixelSize(), 24);
        if (QFontDatabase::hasFamily("Tahoma"))
            QCOMPARE(QFontInfo(cellFont).family(), QString("Tahoma"));
    }

    void buttonsCarryPictures() {
        for (const char *name : ButtonNames) {
            QPushButton *b = button(name);
            QCOMPARE(b->iconSize(), QSize(24, 24));
            const QImage normal = b->icon().pixmap(24, QIcon::Normal).toImage();
            const QImage greyed = b->icon().pixmap(24, QIcon::Disabled).toImage();
            QVERIFY2(!normal.isNull(), name);
            QVERIFY2(normal != greyed, name);
            // Drawn from the vector source at the screen's pixel density, not scaled up.
            const qreal ratio = b->devicePixelRatioF();
            const QPixmap sharp = b->icon().pixmap(QSize(24, 24), ratio);
            QCOMPARE(sharp.size(), QSize(24, 24) * ratio);
            QCOMPARE(normal.pixelColor(0, 23).alpha(), 0);  // the corners are transparent
        }
        QCOMPARE(button("startButton")->text(), QString("Start"));
        QCOMPARE(button("pauseButton")->text(), QString("Pause"));
    }

    // The pixels built for the common sizes are the ones Qt's SVG icon engine draws from the
    // same source, in every look the buttons use.
    void picturesMatchTheirSvgSources() {
        const QList<std::pair<const char *, const char *>> pictures = {{"startButton", "start"},
                                                                       {"nextButton", "next"},
                                                                       {"stopButton", "stop"},
                                                                       {"autoButton", "auto"},
                                                                       {"pauseButton", "pause"}};
        auto same = [](const QIcon &shown, const QIcon &source, int size, QIcon::Mode mode) {
            const auto image = [&](const QIcon &icon) {
                return icon.pixmap(QSize(size, size), 1.0, mode)
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            };
            return image(shown) == image(source) && !image(shown).isNull();
        };
        for (const auto &[name, picture] : pictures) {
            QVERIFY(QFile::exists(QString(":/pixels/%1-24.rgba").arg(picture)));
            const QIcon source(QString(":/pictures/%1.svg").arg(picture));
            for (int size : {24, 48, 36})
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                    QVERIFY2(same(button(name)->icon(), source, size, mode),
                             qPrintable(QString("%1 at %2").arg(picture).arg(size)));
        }
        const QIcon icon(":/pictures/icon.svg");
        for (int size : {16, 32, 64, 128, 20})
            QVERIFY2(same(form->windowIcon(), icon, size, QIcon::Normal),
                     qPrintable(QString::number(size)));
    }

    void startPerformsStepZero() {
        click("startButton");
        QCOMPARE(highlightedLine(), 6);
        QCOMPARE(blueLines(), (QList<int>{6, 7}));
        QCOMPARE(cell("i")->caption(), QString("0"));
        QCOMPARE(cell("i")->state(), engine::CellState::Written);
        QCOMPARE(buttonStates(), QString("01101"));
        QCOMPARE(screen()->lineCount(), 0);
        QVERIFY(!timer()->isActive());
        click("nextButton");
        QCOMPARE(highlightedLine(), 7);
        QCOMPARE(cell("A[0]")->caption(), QString("0"));
        QCOMPARE(cell("A[0]")->state(), engine::CellState::Written);
        QCOMPARE(cell("i")->state(), engine::CellState::Read);
    }

    void ninetyThreeNextsEndTheRun() {
        click("startButton");
        for (int step = 1; step <= 92; ++step) {
            const QStringList cut = cutCaptions();
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
            QCOMPARE(cell("A[0]")->font().pixelSize(), 40);
            click("nextButton");
        }
        QCOMPARE(buttonStates(), QString("01101"));
        QCOMPARE(highlightedLine(), 15);
        QCOMPARE(cell("i")->caption(), QString("11"));
        click("nextButton");
        QCOMPARE(screenLines(), (QStringList{FirstRow, "", SecondRow, EndMessage}));
        QCOMPARE(buttonStates(), QString("10010"));
        QCOMPARE(highlightedLine(), 0);
        QCOMPARE(blueLines(), QList<int>{});
        expectIdleCells();
        click("nextButton");  // disabled: nothing happens
        QCOMPARE(screenLines().size(), 4);
    }

    // A screen cleared mid-run: every step, reached by Next, by the slider, by Home and End or
    // by Back, shows only what the program printed since the clear, never what it prints later.
    void clearedScreenShowsOnlyWhatWasPrintedSoFar() {
        openTaskText(
            "uses crt;\nvar i: integer;\nbegin\n  writeln('abc');\n  clrscr;\n"
            "  i := 1;\n  write('d')\nend.");
        const QList<QStringList> screens{{"abc", "", ""}, {}, {}, {"d"}};
        click("startButton");
        for (int step = 1; step <= screens.size(); ++step) {
            QCOMPARE(screenLines(), screens[step - 1]);
            if (step < screens.size())
                click("nextButton");
        }
        auto *slider = control<QSlider>("stepSlider");
        for (int step : {1, 4, 2, 1, 3}) {
            slider->setValue(step);
            QCOMPARE(screenLines(), screens[step - 1]);
        }
        QTest::keyClick(form.get(), Qt::Key_Home);
        QCOMPARE(screenLines(), screens[0]);
        slider->setValue(4);
        QTest::keyClick(form.get(), Qt::Key_Left);
        QCOMPARE(screenLines(), screens[2]);
        QTest::keyClick(form.get(), Qt::Key_End);
        QCOMPARE(screenLines(), (QStringList{"d", EndMessage}));
    }

    // Left and Backspace at the end of the run go to its last step, the final values in view.
    void backFromTheEndGoesToTheLastStep_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Left") << int(Qt::Key_Left);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void backFromTheEndGoesToTheLastStep() {
        QFETCH(int, key);
        click("startButton");
        clickNextToTheEnd(100);
        QCOMPARE(control<QLabel>("stepCounter")->text(), QString("Шаг 94 из 94"));
        QTest::keyClick(form.get(), Qt::Key(key));
        QCOMPARE(control<QLabel>("stepCounter")->text(), QString("Шаг 93 из 94"));
        QCOMPARE(highlightedLine(), 15);
        QCOMPARE(cell("A[0]")->caption(), QString("10"));
        QCOMPARE(cell("A[10]")->caption(), QString("10"));
        QCOMPARE(screenLines().last(), SecondRow);
        QVERIFY(button("nextButton")->isEnabled());
        click("nextButton");
        QCOMPARE(screenLines().last(), EndMessage);
    }

    void stopMidRunKeepsTheOutput() {
        click("startButton");
        clickNext(28);  // three numbers of the first row printed
        click("stopButton");
        QCOMPARE(screenLines(), (QStringList{"  0  1  2", EndMessage}));
        QCOMPARE(buttonStates(), QString("10010"));
        expectIdleCells();

        click("startButton");
        QCOMPARE(screen()->lineCount(), 0);
        QCOMPARE(cell("i")->caption(), QString("0"));
        for (int j = 0; j <= 10; ++j)
            QCOMPARE(cell(QString("A[%1]").arg(j))->caption(), QString("?!"));
        QCOMPARE(cell("k")->caption(), QString("?!"));
    }

    void autoStepsOncePerInterval() {
        click("autoButton");
        QCOMPARE(highlightedLine(), 6);  // step 0 inside the click
        QCOMPARE(buttonStates(), QString("00101"));
        QVERIFY(timer()->isActive());
        const qint64 wait = millisecondsUntilLine(7);
        QVERIFY2(wait >= 990 && wait <= 1300, qPrintable(QString::number(wait)));
        QVERIFY(timer()->isActive());
        QCOMPARE(cell("A[0]")->caption(), QString("0"));
    }

    void pauseHoldsAndResumesAFullIntervalLater() {
        click("autoButton");
        QVERIFY(millisecondsUntilLine(7) > 0);
        QVERIFY(!button("pauseButton")->isChecked());
        click("pauseButton");
        QVERIFY(!form->runControl().automatic());
        QVERIFY(!timer()->isActive());
        QCOMPARE(buttonStates(), QString("01101"));
        QVERIFY(button("pauseButton")->isChecked());  // pressed while paused
        QTest::qWait(1200);
        QCOMPARE(highlightedLine(), 7);

        click("pauseButton");
        QVERIFY(form->runControl().automatic());
        QCOMPARE(buttonStates(), QString("00101"));
        QVERIFY(!button("pauseButton")->isChecked());
        const qint64 wait = millisecondsUntilLine(6);
        QVERIFY2(wait >= 990 && wait <= 1300, qPrintable(QString::number(wait)));
        QCOMPARE(cell("i")->caption(), QString("1"));  // continued, not restarted
    }

    void pauseTurnsAManualRunAutomatic() {
        click("startButton");
        clickNext(2);
        click("pauseButton");
        QCOMPARE(buttonStates(), QString("00101"));
        QVERIFY(form->runControl().automatic());
        QVERIFY(!button("pauseButton")->isChecked());
        QVERIFY(timer()->isActive());
        QVERIFY(millisecondsUntilLine(7) >= 990);
        QCOMPARE(cell("i")->caption(), QString("1"));
    }

    void switchingTabsDoesNotDisturbARun() {
        auto *tabs = pages();
        click("autoButton");
        tabs->setCurrentIndex(1);
        QVERIFY(millisecondsUntilLine(7) > 0);
        QVERIFY(timer()->isActive());
        tabs->setCurrentIndex(0);
        QVERIFY(millisecondsUntilLine(6) > 0);
        QCOMPARE(cell("i")->caption(), QString("1"));
    }

    void programTextCanBeCopiedButNotChanged() {
        auto *memo = programText();
        QVERIFY(memo->isReadOnly());
        QStringList lines;
        for (int j = 0; j < 17; ++j) lines << programLine(j);
        QCOMPARE(memo->toPlainText(), lines.join('\n'));
        pages()->setCurrentIndex(1);
        memo->setFocus();
        QTest::keyClicks(memo, "xyz");
        QTest::keyClick(memo, Qt::Key_Delete);
        QCOMPARE(memo->toPlainText(), lines.join('\n'));
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), lines.join('\n'));
    }

    // The second tab, opened as the learner opens it, shows the program's text: at start and
    // after another task is opened.
    void programTextTabShowsTheProgram_data() {
        QTest::addColumn<QString>("path");  // the task opened first; none for the built-in one
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("built-in task") << QString() << programLine(0);
        QTest::newRow("task file")
            << QStringLiteral(TASKS_DIR "/12-bubble-pass.pas") << QStringLiteral("program bubble;");
    }
    void programTextTabShowsTheProgram() {
        QFETCH(QString, path);
        QFETCH(QString, firstLine);
        QString error;
        if (!path.isEmpty())
            QVERIFY2(form->openTaskFile(path, &error), qPrintable(error));
        pages()->setCurrentIndex(1);
        auto *box = control<MemoBox>("programText");
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->line(0), firstLine);
        // The ink of some hundreds of letters, not a blank page.
        QVERIFY2(inkPixels(box->viewport()) > 2000,
                 qPrintable(QString::number(inkPixels(box->viewport()))));
    }

    void keysPressTheirButtons_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("before");  // the button clicked first, if any
        QTest::addColumn<QString>("buttonsAfter");
        QTest::addColumn<int>("lineAfter");
        const QKeySequence ctrlR(Qt::CTRL | Qt::Key_R), right(Qt::Key_Right), esc(Qt::Key_Escape),
            a(Qt::Key_A), p(Qt::Key_P);
        QTest::newRow("Ctrl+R starts") << ctrlR << ""
                                       << "01101" << 6;
        QTest::newRow("Right is Next") << right << "startButton"
                                       << "01101" << 7;
        QTest::newRow("Esc stops") << esc << "startButton"
                                   << "10010" << 0;
        QTest::newRow("A is Auto") << a << ""
                                   << "00101" << 6;
        QTest::newRow("P pauses") << p << "autoButton"
                                  << "01101" << 6;
        QTest::newRow("P makes a run automatic") << p << "startButton"
                                                 << "00101" << 6;
        // The keys of disabled buttons do nothing.
        QTest::newRow("Right when idle") << right << ""
                                         << "10010" << 0;
        QTest::newRow("Right when automatic") << right << "autoButton"
                                              << "00101" << 6;
        QTest::newRow("Esc when idle") << esc << ""
                                       << "10010" << 0;
        QTest::newRow("Ctrl+R in a run") << ctrlR << "autoButton"
                                         << "00101" << 6;
        QTest::newRow("A in a run") << a << "startButton"
                                    << "01101" << 6;
        QTest::newRow("P when idle") << p << ""
                                     << "10010" << 0;
        // The keypad's arrows move the screen reader's review; they are no Next.
        QTest::newRow("keypad Right")
            << QKeySequence(Qt::KeypadModifier | Qt::Key_Right) << "startButton"
            << "01101" << 6;
    }
    void keysPressTheirButtons() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, before);
        QFETCH(QString, buttonsAfter);
        QFETCH(int, lineAfter);
        if (!before.isEmpty())
            click(qPrintable(before));
        QTest::keySequence(form.get(), key);
        QCOMPARE(buttonStates(), buttonsAfter);
        QCOMPARE(highlightedLine(), lineAfter);
    }

    // A keypad key that reaches the program, as it does when the screen reader answers late,
    // neither moves the focus from the run's button nor changes the step, the slider or pace.
    void keypadKeysThatReachTheProgramDoNothing() {
        click("startButton");
        const QString then = visibleState();
        const QList<Qt::Key> keys{Qt::Key_Right, Qt::Key_Left, Qt::Key_Up,
                                  Qt::Key_Down,  Qt::Key_Home, Qt::Key_End};
        for (const char *name : {"nextButton", "pauseButton", "stepSlider", "paceBox"}) {
            auto *control = this->control<QWidget>(name);
            control->setFocus();
            for (Qt::Key key : keys) {
                QTest::keyClick(control, key, Qt::KeypadModifier);
                QCOMPARE(form->focusWidget(), control);
            }
        }
        QCOMPARE(visibleState(), then);
        QCOMPARE(control<QSlider>("stepSlider")->value(), 1);
        QCOMPARE(control<QComboBox>("paceBox")->currentIndex(), 1);
    }

    void tooltipsNameTheKeys() {
        const QList<std::pair<const char *, QString>> keys = {
            {"startButton", "Ctrl+R"}, {"nextButton", "→"},    {"stopButton", "Esc"},
            {"autoButton", "(A)"},     {"pauseButton", "(P)"}, {"announceBox", "(F2)"}};
        for (const auto &[name, key] : keys)
            QVERIFY2(control<QWidget>(name)->toolTip().contains(key), name);
    }

    void stepBackReplaysToThePreviousStep() {
        click("startButton");
        int presses = 0;
        for (int target : {0, 4, 10, 46, 47, 56, 68, 69, 79, 90}) {
            for (; presses < target; ++presses) click("nextButton");
            const QString then = visibleState();
            click("nextButton");  // one step on, and back
            QVERIFY(visibleState() != then);
            QTest::keyClick(form.get(), Qt::Key_Left, Qt::KeypadModifier);  // the screen reader's
            QVERIFY(visibleState() != then);
            QTest::keyClick(form.get(), target % 2 ? Qt::Key_Left : Qt::Key_Backspace);
            QCOMPARE(visibleState(), then);
            clickNext(2);  // two on, and back
            QTest::keyClick(form.get(), Qt::Key_Left);
            QTest::keyClick(form.get(), Qt::Key_Left);
            QCOMPARE(visibleState(), then);
        }
        // Back from the first step has nowhere to go; in an automatic run it does nothing.
        click("stopButton");
        click("startButton");
        const QString first = visibleState();
        QTest::keyClick(form.get(), Qt::Key_Left);
        QCOMPARE(visibleState(), first);
        click("nextButton");
        click("pauseButton");
        const QString automatic = visibleState();
        QTest::keyClick(form.get(), Qt::Key_Left);
        QCOMPARE(visibleState(), automatic);
    }

    // The states look as they always have: written yellow, read light orange, idle the
    // desktop's tooltip colour; the current line on yellow, the block's lines in blue.
    void statesKeepTheirColours() {
        click("startButton");
        clickNext(57);  // the shift loop at i = 4: A[4] just written from A[5]
        QCOMPARE(cell("A[4]")->colour(), QColor(255, 255, 0));
        QCOMPARE(cell("A[5]")->colour(), QColor(255, 194, 128));
        QCOMPARE(cell("A[6]")->colour(), cell("A[6]")->palette().color(QPalette::ToolTipBase));
        QCOMPARE(paintedColours(listingLine(13)).first, QColor(255, 255, 0));
        QCOMPARE(paintedColours(listingLine(12)),
                 std::make_pair(QColor(255, 255, 255), QColor(0, 0, 255)));
        QCOMPARE(paintedColours(listingLine(14)),
                 std::make_pair(QColor(255, 255, 255), QColor(0, 0, 0)));
    }

    // The window-wide keys act only on the page that is shown, and a text box keeps the keys
    // that move its caret.
    void keysBelongToTheShownPageAndToTextBoxes_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");  // the text box that has focus
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("caretMoves");
        QTest::newRow("A on the program text") << 1 << "programText" << int(Qt::Key_A) << 0;
        QTest::newRow("P on the program text") << 1 << "programText" << int(Qt::Key_P) << 0;
        QTest::newRow("Esc on the program text") << 1 << "programText" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Right in the program text") << 1 << "programText" << int(Qt::Key_Right) << 1;
        QTest::newRow("Left in the program text") << 1 << "programText" << int(Qt::Key_Left) << -1;
        QTest::newRow("Backspace in the program text")
            << 1 << "programText" << int(Qt::Key_Backspace) << 0;
        QTest::newRow("Right in the screen") << 0 << "screen" << int(Qt::Key_Right) << 1;
        QTest::newRow("Left in the screen") << 0 << "screen" << int(Qt::Key_Left) << -1;
    }
    void keysBelongToTheShownPageAndToTextBoxes() {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, caretMoves);
        click("startButton");
        clickNext(30);  // the screen holds printed numbers to move along
        const QString before = visibleState();
        pages()->setCurrentIndex(page);
        auto *text = control<MemoBox>(box);
        text->setFocus();
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(3);
        text->setTextCursor(cursor);
        QTest::keyClick(text, Qt::Key(key));
        QCOMPARE(text->textCursor().position(), 3 + caretMoves);
        QCOMPARE(visibleState(), before);
        // Esc does not stop the run on the hidden page, even with no text box focused.
        if (page == 1) {
            pages()->setFocus();
            QTest::keySequence(form.get(), QKeySequence(Qt::Key_Escape));
            QCOMPARE(visibleState(), before);
        }
    }

    // A panel that its children cover shows nothing, so it has nothing to say.
    void coveredPanelIsNotAnnounced() {
        QVERIFY(control<QWidget>("listingPanel"));
        QAccessibleInterface *panel =
            QAccessible::queryAccessibleInterface(control<QWidget>("listingPanel"));
        QVERIFY(panel);
        QCOMPARE(panel->text(QAccessible::Name), QString());
        QVERIFY(!accessibleNamed("Panel8"));
    }

    // Another program's memory: its own arrays over their own bounds and its own variables, each
    // array in a row of its own under its heading, neighbours sharing no more than their edges
    // as the built-in task's cells do, painted by name and index.
    void pageShowsAnyProgramsMemory() {
        openTaskText(
            "var s, j, max: integer;\n  B: array[-5..5] of integer;\n"
            "  C: array[1..14] of integer;\nbegin\n  B[-5] := 1;\n  j := 7;\n"
            "  max := j\nend.\n");
        const QList<MemoryCell *> cells = form->findChildren<MemoryCell *>();
        QCOMPARE(cells.size(), 3 + 11 + 14);
        const QRect contents = inWindow(control<QWidget>("memoryContents"));
        for (const MemoryCell *c : cells) {
            QVERIFY2(contents.contains(inWindow(c)), qPrintable(c->objectName()));
            for (const MemoryCell *other : cells)
                if (other != c)
                    QVERIFY2(inWindow(c).intersected(inWindow(other)).width() <= 5,
                             qPrintable(c->objectName() + " overlaps " + other->objectName()));
        }
        for (int index = 2; index <= 14; ++index)
            QCOMPARE(inWindow(cell(QString("C[%1]").arg(index))).y(), inWindow(cell("C[1]")).y());
        QVERIFY(inWindow(cell("C[1]")).y() > inWindow(cell("B[5]")).bottom());
        QVERIFY(inWindow(control<QLabel>("arrayHeading:C")).bottom() < inWindow(cell("C[1]")).y());
        QCOMPARE(control<QLabel>("arrayHeading:B")->text(), QString("Массив B:"));
        const auto *indicesOfB = control<LabelLayer>("indices:B");
        QCOMPARE(indicesOfB->labels().front().text, QString("-5"));
        // Centred under its cell, which stands beside it in the row.
        const QRect underB = cell("B[-5]")->geometry();
        QCOMPARE(indicesOfB->parentWidget(), cell("B[-5]")->parentWidget());
        QVERIFY(std::abs(indicesOfB->labels().front().geometry.center().x() -
                         underB.center().x()) <= 1);
        QCOMPARE(control<QLabel>("variableLabel:max")->text(), QString("MAX:"));

        click("startButton");
        for (int n = 0; n < 10 && cell("B[-5]")->caption() != "1"; ++n) click("nextButton");
        QCOMPARE(cell("B[-5]")->caption(), QString("1"));
        QCOMPARE(cell("B[-5]")->state(), engine::CellState::Written);
        QCOMPARE(cell("B[-4]")->state(), engine::CellState::Idle);
        for (int n = 0; n < 10 && cell("max")->caption() != "7"; ++n) click("nextButton");
        QCOMPARE(cell("j")->caption(), QString("7"));
        QCOMPARE(cell("max")->caption(), QString("7"));
        QCOMPARE(cell("max")->state(), engine::CellState::Written);
        for (QLabel *label : control<QWidget>("memoryView")->findChildren<QLabel *>())
            QVERIFY2(inkFits(label), qPrintable(label->objectName() + " clips its text"));
        QVERIFY(layersInkFits(form.get()));
    }

    // Whatever the memory, its names and headings stand clear of its cells. Where it does not
    // fit, the view scrolls, drawn no smaller than is read from the back of a classroom, and
    // every cell a step writes is in view.
    void memoryNamesStandClearOfTheCells_data() {
        QTest::addColumn<QString>("path");        // a task file; none for the built-in task
        QTest::addColumn<QByteArray>("program");  // or a program written out as one
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("built-in") << QString() << QByteArray() << false;
        for (const QString &file : QDir(TASKS_DIR).entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(file))
                << QString(TASKS_DIR "/" + file) << QByteArray() << false;
        const QByteArray name(60, 'n');
        QTest::newRow("a long name")
            << QString()
            << "var " + name + ": integer;\n  A: array[1..5] of integer;\nbegin\n  " + name +
                   " := 7;\n  A[5] := " + name + "\nend.\n"
            << true;
        QByteArray many = "var v1";
        QByteArray writes;
        for (int n = 2; n <= 40; ++n) many += ", v" + QByteArray::number(n);
        for (int n = 1; n <= 40; ++n)
            writes += "  v" + QByteArray::number(n) + " := " + QByteArray::number(n * 7) + ";\n";
        QTest::newRow("forty variables")
            << QString() << many + ": integer;\nbegin\n" + writes + "end.\n"
            << true;
        QTest::newRow("sixty elements")
            << QString()
            << QByteArray(
                   "var i: integer;\n  A: array[1..60] of integer;\nbegin\n"
                   "  for i := 1 to 60 do A[i] := i * 100\nend.\n")
            << true;
    }
    void memoryNamesStandClearOfTheCells() {
        QFETCH(QString, path);
        QFETCH(QByteArray, program);
        QFETCH(bool, scrolls);
        QString error;
        if (!path.isEmpty())
            QVERIFY2(form->openTaskFile(path, &error), qPrintable(error));
        else if (!program.isEmpty())
            openTaskText(program);
        auto *view = control<QScrollArea>("memoryView");
        const QList<MemoryCell *> cells = view->findChildren<MemoryCell *>();
        // A recursion over parameters alone has no cells of its own until a call makes a frame.
        QCOMPARE(std::size_t(cells.size()), form->recording().cells().size());
        const QRect contents = inWindow(view->widget());
        for (const QLabel *label : view->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(view))
                continue;  // a frame's line while no call stands there
            // A marked text's lines are measured by the label itself, its markup being no ink.
            const bool fits = label->textFormat() == Qt::RichText
                                  ? label->size().expandedTo(label->sizeHint()) == label->size()
                                  : inkFits(label);
            QVERIFY2(fits, qPrintable(label->objectName() + " clips its text"));
            QVERIFY2(label->font().pixelSize() >= 16, qPrintable(label->objectName()));
            for (const MemoryCell *c : cells)
                QVERIFY2(!inWindow(label).intersects(inWindow(c)),
                         qPrintable(label->objectName() + " over " + c->objectName()));
        }
        for (const MemoryCell *c : cells) {
            QVERIFY2(contents.contains(inWindow(c)), qPrintable(c->objectName()));
            QVERIFY2(c->font().pixelSize() >= 18, qPrintable(c->objectName()));
        }
        const bool scrolled =
            view->horizontalScrollBar()->maximum() > 0 || view->verticalScrollBar()->maximum() > 0;
        QCOMPARE(scrolled, scrolls);

        const QRect inView(view->viewport()->mapTo(form.get(), QPoint(0, 0)),
                           view->viewport()->size());
        click("startButton");
        for (int step = 0; step < 400 && button("nextButton")->isEnabled(); ++step) {
            for (const MemoryCell *c : cells)
                if (c->state() == engine::CellState::Written)
                    QVERIFY2(
                        inView.contains(inWindow(c)),
                        qPrintable(
                            QString("%1 out of view at step %2").arg(c->objectName()).arg(step)));
            click("nextButton");
        }
        QCOMPARE(buttonStates(), QString("10010"));
        const QStringList cut = cutCaptions();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    }

    // A memory laid out in rows zooms with the window: its cells and names keep their places and
    // sizes times the factor, the names clear of the cells and every text whole; Ctrl+0 gives
    // it back as it was.
    void laidOutMemoryZoomsWithTheWindow_data() { addZoomSteps(); }
    void laidOutMemoryZoomsWithTheWindow() {
        QFETCH(int, percent);
        QFETCH(Qt::Key, key);
        QFETCH(int, presses);
        moveToScreen("wide");
        QString error;
        QVERIFY2(form->openTaskFile(TASKS_DIR "/13-bubble-flag.pas", &error), qPrintable(error));
        give("S N30");
        auto *view = control<QScrollArea>("memoryView");
        const QImage laidOut = view->grab().toImage();
        // Where each cell and name stands in the view, as laid out.
        const auto places = [view] {
            QHash<QString, QRect> found;
            for (const QWidget *w : view->widget()->findChildren<QWidget *>())
                if (qobject_cast<const MemoryCell *>(w) || qobject_cast<const QLabel *>(w))
                    found[w->objectName()] = QRect(w->mapTo(view, QPoint(0, 0)), w->size());
            return found;
        };
        const QHash<QString, QRect> before = places();
        for (int n = 0; n < presses; ++n) pressCtrl(key);
        QCOMPARE(form->zoomPercent(), percent);
        const double factor = percent / 100.0;
        const QHash<QString, QRect> after = places();
        for (auto place = after.cbegin(); place != after.cend(); ++place) {
            const QRect was = before.value(place.key());
            const QRect is = place.value();
            const auto near = [](int shown, double expected) {
                return std::abs(shown - expected) <= 4;
            };
            QVERIFY2(near(is.x(), was.x() * factor) && near(is.y(), was.y() * factor) &&
                         near(is.right() + 1, (was.right() + 1) * factor) &&
                         near(is.bottom() + 1, (was.bottom() + 1) * factor),
                     qPrintable(QString("%1 at (%2,%3 %4x%5)")
                                    .arg(place.key())
                                    .arg(is.x())
                                    .arg(is.y())
                                    .arg(is.width())
                                    .arg(is.height())));
        }
        for (const MemoryCell *c : view->findChildren<MemoryCell *>()) {
            QVERIFY2(QFontMetrics(c->font()).boundingRect(c->caption()).width() <=
                         c->clientRect().width(),
                     qPrintable(c->variable() + " cuts " + c->caption()));
            for (const QLabel *label : view->findChildren<QLabel *>())
                QVERIFY2(!inWindow(label).intersects(inWindow(c)),
                         qPrintable(label->objectName() + " over " + c->objectName()));
        }
        for (const QLabel *label : view->findChildren<QLabel *>())
            QVERIFY2(inkFits(label), qPrintable(label->objectName() + " clips its text"));
        QVERIFY(layersInkFits(view));
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
        pressCtrl(Qt::Key_0);
        QCOMPARE(view->grab().toImage(), laidOut);
    }

    // A task from a file takes the built-in one's place: its listing, its memory, its title,
    // run by the tracer to its end; a file at fault is reported with its line, and the task
    // shown stays.
    void opensATaskFile() {
        QString error;
        const QString path = QStringLiteral(TASKS_DIR "/12-bubble-pass.pas");
        QVERIFY2(form->openTaskFile(path, &error), qPrintable(error));
        QVERIFY(form->windowTitle().startsWith("12-bubble-pass.pas"));
        QCOMPARE(listingLine(1)->text(), QString("program bubble;"));
        QVERIFY(listingLine(18));
        QVERIFY(!form->findChild<ListingLine *>("listingLine19"));
        QCOMPARE(form->findChildren<MemoryCell *>().size(), 3 + 8);
        QVERIFY(cell("A[8]") && cell("t"));
        QVERIFY(control<QLabel>("taskStatement")->text().contains("пузырьком"));
        QCOMPARE(blueLines(), (QList<int>{8, 9, 10, 11, 12, 13, 14, 15}));
        QCOMPARE(programText()->line(17), QString("end."));

        click("startButton");
        QCOMPARE(highlightedLine(), 6);
        QCOMPARE(cell("i")->caption(), QString("1"));
        clickNextToTheEnd(2000);
        QCOMPARE(buttonStates(), QString("10010"));
        QCOMPARE(screenLines(), (QStringList{"  1  2  5  3  6  4  7  8", EndMessage}));

        QTemporaryDir folder;
        QFile broken(folder.filePath("broken.pas"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{ Задание: x }\nvar i: integer;\nbegin\n  i := j\nend.\n");
        broken.close();
        QVERIFY(!form->openTaskFile(broken.fileName(), &error));
        // Named by the listing's numbers, from the program's first line after the heading.
        QVERIFY2(error.contains("строка 3") && error.contains("«j»"), qPrintable(error));
        QFile wide(folder.filePath("wide.pas"));
        QVERIFY(wide.open(QIODevice::WriteOnly));
        wide.write("{ Задание: x }\nvar\n  B: array[1..201] of integer;\nbegin\nend.\n");
        wide.close();
        QVERIFY(!form->openTaskFile(wide.fileName(), &error));
        QVERIFY2(error.contains("строка 2, позиция 3") && error.contains("массивов 201"),
                 qPrintable(error));
        QVERIFY(!form->openTaskFile(folder.filePath("missing.pas"), &error));
        QVERIFY2(error.contains("missing.pas"), qPrintable(error));
        QCOMPARE(listingLine(1)->text(), QString("program bubble;"));
    }

    // A task file saved on a Windows computer (Windows-1251) or by an old DOS editor (CP866)
    // reads as one in UTF-8 does: its statement, and its string literals in the listing and on
    // the screen; a notice over the window names the encoding taken, and UTF-8 needs none.
    // A task whose heading states nothing is stated by what its program has: its arrays, else
    // what it prints, else its variables.
    void statementFitsTheProgram_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("statement");
        QTest::newRow("an array") << "a.pas"
                                  << QByteArray(
                                         "var A: array[1..3] of integer; i: integer;\nbegin\n"
                                         "  for i := 1 to 3 do A[i] := i;\n  writeln(A[1])\nend.\n")
                                  << "Задание: определить, чему окажутся равны элементы массива A.";
        QTest::newRow("two lists")
            << "a.py" << QByteArray("A = [1, 2]\nB = [0] * 2\nB[0] = A[1]\n")
            << "Задание: определить, чему окажутся равны элементы массивов A и B.";
        QTest::newRow("no array, printing")
            << "a.cpp"
            << QByteArray(
                   "#include <iostream>\nint main() {\n  int s = 0;\n"
                   "  for (int i = 1; i < 4; i++) s += i;\n  std::cout << s;\n}\n")
            << "Задание: определить, что напечатает программа.";
        QTest::newRow("variables, not printing")
            << "a.pas"
            << QByteArray("var a, b, c: integer;\nbegin\n  a := 1; b := a; c := b\nend.\n")
            << "Задание: определить, чему окажутся равны переменные a, b и c.";
        QTest::newRow("a loop's variable too")
            << "a.py" << QByteArray("s = 0\nfor i in range(3):\n    s = s + i\n")
            << "Задание: определить, чему окажутся равны переменные s и i.";
        QTest::newRow("one variable")
            << "a.pas" << QByteArray("var s: integer;\nbegin\n  s := 5\nend.\n")
            << "Задание: определить, чему окажется равна переменная s.";
    }
    void statementFitsTheProgram() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, text);
        QFETCH(QString, statement);
        openTaskText(text, fileName);
        QCOMPARE(control<QLabel>("taskStatement")->text(), statement);
    }

    void tasksInOtherEncodingsAreRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");  // named by the notice; none for UTF-8
        const QByteArray utf8 = QStringLiteral(
                                    "{ Задание: что напечатает программа? }\n"
                                    "begin\n  write('Ура!')\nend.\n")
                                    .toUtf8();
        QTest::newRow("UTF-8") << utf8 << QString();
        QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + utf8 << QString();
        // The same text with Windows' line breaks, as Python's str.encode('cp1251') and
        // str.encode('cp866') write it.
        QTest::newRow("Windows-1251")
            << QByteArray(
                   "{ \xc7\xe0\xe4\xe0\xed\xe8\xe5: \xf7\xf2\xee \xed\xe0\xef\xe5\xf7"
                   "\xe0\xf2\xe0\xe5\xf2 \xef\xf0\xee\xe3\xf0\xe0\xec\xec\xe0? }\r\n"
                   "begin\r\n  write('\xd3\xf0\xe0!')\r\nend.\r\n")
            << QString("Windows-1251");
        QTest::newRow("CP866")
            << QByteArray(
                   "{ \x87\xa0\xa4\xa0\xad\xa8\xa5: \xe7\xe2\xae \xad\xa0\xaf\xa5\xe7"
                   "\xa0\xe2\xa0\xa5\xe2 \xaf\xe0\xae\xa3\xe0\xa0\xac\xac\xa0? }\r\n"
                   "begin\r\n  write('\x93\xe0\xa0!')\r\nend.\r\n")
            << QString("CP866");
    }
    void tasksInOtherEncodingsAreRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QString error;
        QVERIFY2(openTaskBytes(bytes, &error), qPrintable(error));
        const QString statement = control<QLabel>("taskStatement")->text();
        QVERIFY2(statement.contains("что напечатает программа?"), qPrintable(statement));
        QCOMPARE(listingLine(2)->text().trimmed(), QString("write('Ура!')"));

        // The notice stands beside the tabs and is spoken; nothing waits for it to be closed.
        auto *notice = control<NoticeBar>("noticeBar");
        QCOMPARE(notice->isVisible(), !encoding.isEmpty());
        if (!encoding.isEmpty()) {
            const QString text = QString("Файл прочитан в кодировке %1.").arg(encoding);
            QCOMPARE(notice->text(), text);
            QVERIFY(notice->toolTip().contains("«task.pas»"));
            QVERIFY2(announced().startsWith(text), qPrintable(announced()));
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(QApplication::activeWindow(), form.get());
            const QRect tabs = control<QTabBar>("qt_tabwidget_tabbar")->geometry();
            QVERIFY(!notice->geometry().intersects(tabs));
            QVERIFY(notice->mapTo(form.get(), QPoint(0, 0)).y() <
                    listingLine(1)->mapTo(form.get(), QPoint(0, 0)).y());
        }
        QTest::keyClick(form.get(), Qt::Key_End);  // the keys go on to the run at once
        QCOMPARE(screenLines().value(0), QString("Ура!"));
        if (!encoding.isEmpty()) {
            QTest::mouseClick(control<QToolButton>("noticeClose"), Qt::LeftButton);
            QVERIFY(!notice->isVisible());
        }
    }

    // A program longer than the listing's column is drawn in smaller rows, and one longer still
    // scrolls; on every step of a run the current line and three on either side are in view.
    void longProgramsKeepTheCurrentLineInView_data() {
        QTest::addColumn<int>("bodyLines");  // statements in the loop's body
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("as high as the column allows") << 12 << false;
        QTest::newRow("drawn smaller") << 18 << false;
        QTest::newRow("scrolled") << 60 << true;
    }
    void longProgramsKeepTheCurrentLineInView() {
        QFETCH(int, bodyLines);
        QFETCH(bool, scrolls);
        QByteArray text = "var i, s: integer;\nbegin\n  s := 0;\n  for i := 1 to 2 do\n  begin\n";
        for (int n = 0; n < bodyLines; ++n) text += "    s := s + i;\n";
        text += "  end;\n  writeln(s)\nend.\n";
        openTaskText(text);

        auto *scroll = form->findChild<QScrollArea *>("listingScroll");
        QCOMPARE(bool(scroll), scrolls);
        const int lines = bodyLines + 8;
        const QWidget *column = control<QWidget>("listingPanel");
        QVERIFY(listingLine(lines) &&
                !form->findChild<ListingLine *>(QString("listingLine%1").arg(lines + 1)));
        QVERIFY(listingLine(1)->font().pixelSize() >= 16);
        for (int n = 1; n <= lines; ++n)
            QVERIFY2(inkFits(listingLine(n)), qPrintable(listingLine(n)->text()));
        const auto inView = [&](int line) {
            const QWidget *view = scroll ? scroll->viewport() : column;
            const QRect shown(listingLine(line)->mapTo(view, QPoint(0, 0)),
                              listingLine(line)->size());
            return view->rect().contains(shown);
        };
        if (!scrolls)
            for (int n = 1; n <= lines; ++n) QVERIFY2(inView(n), qPrintable(QString::number(n)));

        click("startButton");
        for (int step = 0; step < 1000 && button("nextButton")->isEnabled(); ++step) {
            int current = 0;
            for (int n = 1; n <= lines; ++n)
                if (listingLine(n)->isCurrent())
                    current = n;
            QVERIFY2(
                current && inView(std::max(current - 3, 1)) && inView(std::min(current + 3, lines)),
                qPrintable(QString("step %1, line %2").arg(step).arg(current)));
            click("nextButton");
        }
        QCOMPARE(screenLines().first(), QString::number(2 * (1 + 2) * bodyLines / 2));
    }

    // Every value of the integer range is shown whole in its cell at every step, in a row of
    // eleven cells, a short row and the variables alike; cells of one row share one size.
    void cellsShowEveryValueWhole_data() {
        QTest::addColumn<QString>("declarations");
        QTest::addColumn<QString>("statements");
        const QString writes = QStringLiteral(
            "A[0] := -32768; A[1] := 32767; A[2] := 12345; A[3] := -5; "
            "s := A[1]; s := A[0]; i := -1000; i := 21000");
        QTest::newRow("eleven elements") << "A: array[0..10] of integer;" << writes;
        QTest::newRow("four elements") << "A: array[0..3] of integer;" << writes;
        QTest::newRow("the built-in task's names")
            << "A: array[0..10] of integer;"
            << QStringLiteral("k := -32768; A[0] := 32767; A[10] := -5; i := 12345");
    }
    void cellsShowEveryValueWhole() {
        QFETCH(QString, declarations);
        QFETCH(QString, statements);
        const bool builtInMemory = statements.startsWith('k');
        const QString variables = builtInMemory ? "i, k" : "i, s";
        QString text =
            QStringLiteral("var %1: integer;\n  %2\nbegin\n").arg(variables, declarations);
        for (const QString &statement : statements.split("; ")) text += "  " + statement + ";\n";
        openTaskText((text + "end.\n").toUtf8());

        click("startButton");
        for (int step = 0; step < 50 && button("nextButton")->isEnabled(); ++step) {
            const QStringList cut = cutCaptions();
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
            click("nextButton");
        }
        QCOMPARE(buttonStates(), QString("10010"));
        QCOMPARE(cell("A[0]")->font(), cell("A[3]")->font());
    }

    // A line too long for the listing's column goes on in the rows under it, indented under
    // its own text; every row keeps its readable height, its number beside its first row.
    void longLinesWrapInReadableRows_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("85 characters")
            << "  if (A[i] > A[i + 1]) and (A[i] mod 2 = 0) and (A[i + 1] mod 2 = 1) then s := "
               "1;";
        QTest::newRow("37 characters") << "  if A[i] > A[i + 1] then s := s + 1;";
        QTest::newRow("one long word") << "  s := A[1]+A[2]+A[3]+A[4]+A[5]+A[6]+A[7]+A[8]+A[9];";
    }
    void longLinesWrapInReadableRows() {
        QFETCH(QString, line);
        openTaskText(("var i, s: integer;\n  A: array[1..10] of integer;\nbegin\n  s := 0;\n"
                      "  for i := 1 to 9 do\n    A[i] := i;\n  for i := 1 to 9 do\n" +
                      line + "\n  writeln(s)\nend.\n")
                         .toUtf8());
        ListingLine *wrapped = listingLine(8);
        QCOMPARE(wrapped->text(), line);
        const int rowHeight = listingLine(1)->height();
        QCOMPARE(listingLine(1)->font().pixelSize(), 24);  // as the built-in task's
        QVERIFY(rowHeight >= 20);
        QVERIFY2(wrapped->height() > rowHeight && wrapped->height() % rowHeight == 0,
                 qPrintable(QString::number(wrapped->height())));
        const QWidget *column = control<QWidget>("listingColumn");
        const auto *numbers = control<LabelLayer>("lineNumbers");
        for (int n = 1; n <= 10; ++n) {
            QVERIFY(column->rect().contains(listingLine(n)->geometry()));
            QCOMPARE(numbers->labels().at(std::size_t(n - 1)).geometry.top(), listingLine(n)->y());
        }

        click("startButton");
        while (!wrapped->isCurrent() && button("nextButton")->isEnabled()) click("nextButton");
        QVERIFY(wrapped->isCurrent());
        // Ink on every row, none at the column's edge, and as much of it as the whole line
        // drawn on one row that is wide enough: nothing is cut.
        const QColor background = colours::lineBackground(true);
        const QImage image = wrapped->grab().toImage();
        for (int top = 0; top < wrapped->height(); top += rowHeight)
            QVERIFY2(!inkBounds(image, {0, top, wrapped->width(), rowHeight}, background).isEmpty(),
                     qPrintable(QString("row at %1 is blank").arg(top)));
        QVERIFY(inkBounds(image, wrapped->rect(), background).right() < wrapped->width() - 1);
        QLabel whole(line);
        whole.setFont(wrapped->font());
        QPalette colours = whole.palette();
        colours.setColor(QPalette::Window, wrapped->background());
        colours.setColor(QPalette::WindowText, wrapped->ink());
        whole.setPalette(colours);
        whole.setAutoFillBackground(true);
        whole.resize(whole.sizeHint() + QSize(10, 0));
        const auto darkPixels = [](const QImage &picture) {
            int dark = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
            return dark;
        };
        const int inkOnOneRow = darkPixels(whole.grab().toImage());
        QVERIFY2(std::abs(darkPixels(image) - inkOnOneRow) <= inkOnOneRow / 20,
                 qPrintable(QString("%1 against %2").arg(darkPixels(image)).arg(inkOnOneRow)));
    }

    // Every bundled task runs in the window by hand, by Auto and back and forth, each way
    // painting the same steps, and ends with the screen and the values its trace ends with
    // (which fpc_test holds to Free Pascal's).
    void everyBundledTaskRunsEveryWay_data() {
        QTest::addColumn<QString>("path");
        for (const std::filesystem::path &file : bundledTaskFiles())
            QTest::newRow(file.filename().c_str()) << QString::fromStdString(file.string());
    }
    void everyBundledTaskRunsEveryWay() {
        QFETCH(QString, path);
        QString error;
        QVERIFY2(form->openTaskFile(path, &error), qPrintable(error));

        QStringList byHand;
        click("startButton");
        byHand << paintedState();
        while (button("nextButton")->isEnabled() && byHand.size() < 5000) {
            const QStringList cut = cutCaptions();
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
            click("nextButton");
            byHand << paintedState();
        }
        QCOMPARE(buttonStates(), QString("10010"));

        const engine::Task task = engine::readTask(readFile(path.toStdString()));
        TracedRun traced(task.program, int(task.lines.size()), task.input);
        QCOMPARE(traced.runToEnd(), byHand.size());
        QStringList tracedScreen;
        for (const std::string &line : traced.display.screen)
            tracedScreen << QString::fromStdString(line);
        QCOMPARE(screenLines(), tracedScreen);
        for (MemoryCell *c : form->findChildren<MemoryCell *>()) {
            const std::string name = c->objectName().mid(5).toStdString();  // "cell:A[3]"
            QCOMPARE(c->caption(), QString::fromStdString(traced.display.cell(name).caption));
        }

        click("autoButton");
        QCOMPARE(paintedState(), byHand.front());
        for (int step = 1; step < byHand.size(); ++step) {
            form->onStepTimerTimeout();
            QCOMPARE(paintedState(), byHand[step]);
        }
        QCOMPARE(buttonStates(), QString("10010"));

        const int middle = int(byHand.size()) / 2;
        click("startButton");
        clickNext(middle);
        QTest::keyClick(form.get(), Qt::Key_Left);
        QCOMPARE(paintedState(), byHand[middle - 1]);
        QTest::keyClick(form.get(), Qt::Key_Right);
        QCOMPARE(paintedState(), byHand[middle]);
    }

    // The language chosen above the list opens the bundled tasks in it, and shows the task open
    // now in it at once; a task that does not come in the language opens as it comes.
    void bundledTasksOpenInTheLanguageChosen() {
        pages()->setCurrentIndex(2);
        auto *language = control<QComboBox>("taskLanguageChoice");
        QVERIFY(language && language->isVisible());
        QCOMPARE(language->currentText(), QString("Паскаль"));
        language->setFocus();
        QTest::keyClick(language, Qt::Key_Down);
        QCOMPARE(language->currentText(), QString("Python"));
        auto *list = control<QListWidget>("taskList");
        QCOMPARE(list->item(7)->text(), QString("7. Подсчёт по остатку"));
        QCOMPARE(list->item(14)->text(),
                 QString("14. Выбор по остатку (case) (только на Паскале)"));
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(pages()->currentIndex(), 0);
        QVERIFY(form->windowTitle().startsWith("02-reverse.py"));
        QCOMPARE(listingLine(1)->text(), QString("A = [0] * 10"));
        QCOMPARE(blueLines(), (QList<int>{4, 5, 6, 7}));
        click("startButton");
        clickNextToTheEnd(200);
        QCOMPARE(screenLines(), (QStringList{"1 4 9 5 3 3 5 9 4 1 ", EndMessage}));

        pages()->setCurrentIndex(2);
        language->setFocus();
        QTest::keyClick(language, Qt::Key_Up);
        QVERIFY(form->windowTitle().startsWith("02-reverse.pas"));
        QCOMPARE(listingLine(1)->text(), QString("program reverse;"));
        QTest::keyClick(language, Qt::Key_Down);
        list->setCurrentRow(14);  // the case task, which Python lacks
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(form->windowTitle().startsWith("14-case.pas"));

        // The built-in task comes in Python too, its cells in rows; back in Pascal it is the
        // built-in program, placed by hand.
        pages()->setCurrentIndex(2);
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(listingLine(1)->text(), QString("A = [0] * 11"));
        pages()->setCurrentIndex(2);
        language->setFocus();
        QTest::keyClick(language, Qt::Key_Up);
        QCOMPARE(listingLine(1)->text(), QString("program ege;"));
        QCOMPARE(cell("A[9]")->geometry(), QRect(520, 53, 67, 57));
    }

    // The list offers the built-in task and every bundled one; Enter opens the current one and
    // shows it; a file dropped on the window opens as well.
    void chooseATaskFromTheListOrByDropping() {
        pages()->setCurrentIndex(2);
        auto *list = control<QListWidget>("taskList");
        QVERIFY(list);
        QCOMPARE(list->count(), 1 + int(bundledTaskFiles().size()));
        QVERIFY(list->item(0)->text().startsWith("Встроенное задание"));
        QVERIFY(list->item(12)->text().contains("пузырьком"));
        list->setCurrentRow(12);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(pages()->currentIndex(), 0);
        QCOMPARE(listingLine(1)->text(), QString("program bubble;"));
        QVERIFY(form->windowTitle().startsWith("12-bubble-pass.pas"));

        pages()->setCurrentIndex(2);
        list = control<QListWidget>("taskList");
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(listingLine(1)->text(), QString("program ege;"));
        QCOMPARE(form->windowTitle(), QString("Обработка массивов. ЕГЭ 2011. A17-34."));
        QCOMPARE(form->findChildren<MemoryCell *>().size(), 13);
        QCOMPARE(blueLines(), (QList<int>{4, 6, 7, 11, 12, 13, 14}));
        click("startButton");
        clickNext(93);
        QCOMPARE(screenLines(), (QStringList{FirstRow, "", SecondRow, EndMessage}));

        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(TASKS_DIR "/03-shift-left.pas")});
        QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &dropped, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCOMPARE(listingLine(1)->text(), QString("program shiftleft;"));
    }

    ProgramEditor *showOwnProgramPage() {
        pages()->setCurrentIndex(3);
        return control<ProgramEditor>("programEditor");
    }

    // In the editor Tab indents and stays, Shift+Tab takes the indent back, Return keeps the
    // line's indent and adds one after a line that opens a block, and Ctrl+Tab leaves.
    void editorKeysIndentAsAnEditorDoes_data() {
        QTest::addColumn<int>("downs");  // presses of Down in the language box, from Pascal
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("Pascal begin") << 0 << "begin"
                                      << "begin\n    x";
        QTest::newRow("Pascal keeps the indent") << 0 << "  i := 1;"
                                                 << "  i := 1;\n    x";
        QTest::newRow("Python colon") << 1 << "if a > 0:"
                                      << "if a > 0:\n        x";
        QTest::newRow("Python keeps the indent") << 1 << "    a = 1"
                                                 << "    a = 1\n        x";
        QTest::newRow("C++ brace") << 2 << "int main() {"
                                   << "int main() {\n        x";
    }
    void editorKeysIndentAsAnEditorDoes() {
        QFETCH(int, downs);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        ProgramEditor *editor = showOwnProgramPage();
        auto *language = control<QComboBox>("languageChoice");
        language->setFocus();
        for (int n = 0; n < downs; ++n) QTest::keyClick(language, Qt::Key_Down);
        editor->clear();
        editor->setFocus();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Tab);  // one indent more, and the editor keeps the keys
        QVERIFY(editor->hasFocus());
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::keyClick(editor, Qt::Key_Backtab);  // and one taken back
        QTest::keyClicks(editor, "x");
        QCOMPARE(editor->toPlainText(), written);
        QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!editor->hasFocus());
        QCOMPARE(editor->toPlainText(), written);
    }

    // The built-in task's cells are placed by hand; the same program typed as one's own is a
    // program like any other, its cells in rows.
    void onlyTheBuiltInTaskIsPlacedByHand() {
        QCOMPARE(cell("A[9]")->geometry(), QRect(520, 53, 67, 57));
        ProgramEditor *editor = showOwnProgramPage();
        QStringList lines;
        for (int j = 0; j < 17; ++j) lines << programLine(j);
        editor->setPlainText(lines.join('\n'));
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        QCOMPARE(listingLine(17)->text(), QString("end."));
        QCOMPARE(cell("A[9]")->width(), cell("A[0]")->width());
        click("startButton");
        clickNext(93);
        QCOMPARE(screenLines(), (QStringList{FirstRow, "", SecondRow, EndMessage}));
    }

    // The learner's own program, typed key by key, is shown step by step; the keys the
    // demonstration binds are the editor's while it has focus.
    void ownProgramIsShownStepByStep() {
        ProgramEditor *editor = showOwnProgramPage();
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(editor->document()->firstBlock().text(), programLine(0));
        editor->clear();
        // Each line typed after its indent, which Return keeps; Shift+Tab takes it back.
        const QStringList typed{"var a: array[1..3] of integer; i: integer;", "begin",
                                "for i := 1 to 3 do a[i] := i * i;", "write(a[3])", "end."};
        for (const QString &line : typed) {
            if (&line != &typed.front())
                QTest::keyClick(editor, Qt::Key_Return);
            if (&line == &typed.back())
                QTest::keyClick(editor, Qt::Key_Backtab);
            QTest::keyClicks(editor, line);
        }
        QCOMPARE(editor->toPlainText(),
                 QString("var a: array[1..3] of integer; i: integer;\nbegin\n"
                         "  for i := 1 to 3 do a[i] := i * i;\n  write(a[3])\nend."));
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Backspace);  // "end." loses its "d"
        QTest::keyClicks(editor, "d");
        QCOMPARE(editor->document()->lastBlock().text(), QString("end."));
        QCOMPARE(form->windowTitle(), QString("Обработка массивов. ЕГЭ 2011. A17-34."));

        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(pages()->currentIndex(), 0);
        QCOMPARE(form->windowTitle(), QString("Своя программа — Обработка массивов"));
        QCOMPARE(listingLine(1)->text(), QString("var a: array[1..3] of integer; i: integer;"));
        QVERIFY(cell("a[3]") && cell("i"));
        click("startButton");
        clickNextToTheEnd(100);
        QCOMPARE(screenLines(), (QStringList{"9", EndMessage}));

        // The text stays for the next try, and the open task's program can be taken back.
        editor = showOwnProgramPage();
        QCOMPARE(editor->document()->lastBlock().text(), QString("end."));
        editor->setPlainText("begin\n  write(1 div 0)\nend.");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        click("startButton");
        clickNextToTheEnd(100);
        QCOMPARE(highlightedLine(), 2);
        QVERIFY2(screenLines().join('|').contains("деление на ноль"),
                 qPrintable(screenLines().join('|')));
        editor = showOwnProgramPage();
        QTest::mouseClick(button("takeTaskTextButton"), Qt::LeftButton);
        QCOMPARE(editor->document()->firstBlock().text(), QString("begin"));
    }

    // A task file named .py is read as Python, its heading the # lines above the program; the
    // own program is read in the task's language or the one chosen beside the editor, which the
    // heading names and the next window remembers.
    void pythonTasksAndProgramsAreShownStepByStep() {
        QTemporaryDir folder;
        QFile file(folder.filePath("sum.py"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "# Название: Сумма\n# Задание: чему равна s?\n\nA = [3, 1, 4]\ns = 0\n"
            "for i in range(len(A)):\n    s += A[-i - 1]\nprint(s, end='')\n");
        file.close();
        QString error;
        QVERIFY2(form->openTaskFile(file.fileName(), &error), qPrintable(error));
        QCOMPARE(listingLine(1)->text(), QString("A = [3, 1, 4]"));
        // Python tells case apart: its names are labelled as written.
        QCOMPARE(control<QLabel>("variableLabel:s")->text(), QString("s:"));
        click("startButton");
        QCOMPARE(cell("A[2]")->caption(), QString("4"));
        clickNextToTheEnd(100);
        QCOMPARE(screenLines(), (QStringList{"8", EndMessage}));

        ProgramEditor *editor = showOwnProgramPage();
        auto *language = control<QComboBox>("languageChoice");
        QVERIFY(language && language->isVisible());
        QCOMPARE(language->currentText(), QString("Python"));  // the task's
        language->setFocus();
        QTest::keyClick(language, Qt::Key_Up);
        QCOMPARE(language->currentText(), QString("Паскаль"));
        QTest::keyClick(language, Qt::Key_Down);
        QCOMPARE(language->currentText(), QString("Python"));
        QVERIFY(control<QLabel>("ownProgramHeading")->text().contains("на Python"));
        editor->setPlainText("k = 7\nwhile k > 1:\n    k = k // 2 if False else k // 2\n");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        QVERIFY(control<QLabel>("programFault")->text().startsWith("Строка 3, позиция 16:"));
        editor->setPlainText("k = 7\nwhile k > 1:\n    k //= 2\nprint(k, -7 // 2)\n");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        QCOMPARE(pages()->currentIndex(), 0);
        click("startButton");
        clickNextToTheEnd(100);
        QCOMPARE(screenLines(), (QStringList{"1 -4", "", "", EndMessage}));
    }

    // A program with routines has a tab of its tree of calls, last, which one without has not:
    // it shows the calls made by the step shown, the current one in the current line's colour
    // and a function's result once it has returned; a click on a call shows the step it began
    // with, and the tree stays in view.
    void theTreeOfCallsFollowsTheRun() {
        QCOMPARE(pages()->count(), 6);  // the built-in task makes no calls
        openTaskText(
            "var k: integer;\nfunction F(n: integer): integer;\nbegin\n"
            "  if n < 2 then F := n\n  else F := F(n - 1) + F(n - 2)\nend;\n"
            "begin\n  k := F(4);\n  writeln(k)\nend.\n");
        QCOMPARE(pages()->count(), 7);
        QCOMPARE(pages()->tabText(6), QString("Дерево вызовов"));
        const std::vector<engine::CallRecord> &calls = form->recording().calls();
        QCOMPARE(int(calls.size()), 9);  // F(4) calls F 8 times
        give("S N10");
        pages()->setCurrentIndex(6);
        auto *tree = control<CallTreeView>("callTreeView");
        QVERIFY(tree->isVisible());
        const int step = form->runControl().shownStep();
        int made = 0;
        for (const engine::CallRecord &call : calls) made += call.enteredAt <= step ? 1 : 0;
        QCOMPARE(tree->callsMade(), made);
        QCOMPARE(control<QLabel>("callCount")->text(),
                 QString("Вызовов сделано: %1 из 9").arg(made));
        const int current = tree->currentCall();
        QVERIFY(current >= 0 && current < made);
        QCOMPARE(tree->nodeText(0), QString("F(4)"));  // not returned yet
        const QImage shown = tree->viewport()->grab().toImage();
        QCOMPARE(QColor(shown.pixel(tree->nodeRect(current).center() + QPoint(0, 8))),
                 colours::Yellow);

        // A click on F(1), the first call that makes none, shows the step of its entry.
        const QPoint at = tree->nodeRect(3).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(form->runControl().shownStep(), calls[3].enteredAt);
        QCOMPARE(pages()->currentIndex(), 6);
        QCOMPARE(tree->currentCall(), 3);
        QVERIFY(listingLine(2)->isCurrent());  // the entry, on the routine's header
        // Its return is spoken with its result.
        for (int n = 0; n < 10 && !announced().contains("вернула"); ++n) give("N");
        QVERIFY2(announced().startsWith("F(1) вернула 1. Строка 6"), qPrintable(announced()));
        clickNextToTheEnd(200);
        QCOMPARE(tree->nodeText(0), QString("F(4) = 3"));
        QCOMPARE(tree->callsMade(), 9);
    }

    // The memory shows the calls under way under the program's own cells, each with its
    // parameters and locals, the innermost last and marked as the current line is; a deep
    // recursion folds its middle calls into their count, and at rest no call is shown.
    void theMemoryShowsTheCallsUnderWay() {
        openTaskText(
            "var s: integer;\nprocedure Down(n: integer);\nvar t: integer;\nbegin\n"
            "  t := n * 2;\n  if n > 1 then\n    Down(n - 1)\nend;\nbegin\n  Down(9);\n"
            "  s := 1\nend.\n");
        auto *frames = control<FramesView>("framesView");
        QCOMPARE(frames->lines(), QStringList{"Вызовы: нет"});
        give("S N");  // the call, and its entry, which is spoken
        QVERIFY2(announced().startsWith("Вызов Down(9). Строка 2"), qPrintable(announced()));
        give("N");  // t := 18
        QCOMPARE(frames->lines(), (QStringList{"Вызовы (1):", "Down(9):   n = 9   t = 18"}));
        for (int n = 0; n < 100 && frames->lines().first() != "Вызовы (9):"; ++n) give("N");
        QCOMPARE(
            frames->lines(),
            (QStringList{"Вызовы (9):", "Down(9):   n = 9   t = 18", "Down(8):   n = 8   t = 16",
                         "… ещё вызовов: 4 …", "Down(3):   n = 3   t = 6",
                         "Down(2):   n = 2   t = 4", "Down(1):   n = 1   t = ?!"}));
        // The innermost call's name is marked as the current line is, the one before's not.
        QCOMPARE(frames->currentLine(), control<QLabel>("frameLine5"));
        QVERIFY(yellowRuns(control<QLabel>("frameLine5")) >= 1);
        QCOMPARE(yellowRuns(control<QLabel>("frameLine4")), 0);
        QTest::keyClick(form.get(), Qt::Key_End);
        QCOMPARE(frames->lines(), QStringList{"Вызовы: нет"});
    }

    // Python's calls, as the learner steps through them: the call on its line, the entry on
    // the def line with its frame, and a list passed written where it lives, the caller's
    // cell marked.
    void pythonCallsShowTheirFramesAndTheCallersList() {
        openTaskText(
            "def swap(a, i, j):\n    t = a[i]\n    a[i] = a[j]\n    a[j] = t\n"
            "A = [5, 7, 9]\nswap(A, 0, 2)\nprint(A[0], A[2])\n",
            "swap.py");
        auto *frames = control<FramesView>("framesView");
        give("S N");  // the list made, then the call on its line
        QCOMPARE(highlightedLine(), 6);
        QCOMPARE(frames->lines(), QStringList{"Вызовы: нет"});
        give("N");  // the entry, on the def line
        QCOMPARE(highlightedLine(), 1);
        QCOMPARE(frames->lines().size(), 2);
        QCOMPARE(frames->lines().first(), QString("Вызовы (1):"));
        QVERIFY2(frames->lines().last().contains("i = 0   j = 2   t = ?!"),
                 qPrintable(frames->lines().last()));
        give("N");  // t = a[i] reads the caller's A[0]
        QCOMPARE(cell("A[0]")->state(), engine::CellState::Read);
        give("N");  // a[i] = a[j] writes it
        QCOMPARE(highlightedLine(), 3);
        QCOMPARE(cell("A[0]")->caption(), QString("9"));
        QCOMPARE(cell("A[0]")->state(), engine::CellState::Written);
        QCOMPARE(cell("A[2]")->state(), engine::CellState::Read);
        QVERIFY2(frames->lines().last().endsWith("t = 5"), qPrintable(frames->lines().last()));
        give("N N");  // a[j] = t, then the return on the body's last line
        QCOMPARE(highlightedLine(), 4);
        QCOMPARE(cell("A[2]")->caption(), QString("5"));
        give("N");
        QCOMPARE(frames->lines(), QStringList{"Вызовы: нет"});
        clickNextToTheEnd(20);
        QCOMPARE(screen()->line(0), QString("9 5"));
    }

    // The own program follows the language of the task opened while it holds nothing of the
    // learner's own, takes it with the task's program, and saves as it; a program refused in
    // the language chosen that reads in another says so and switches to it.
    void ownProgramTakesTheTasksLanguage() {
        const QByteArray python = "s = 0\nfor i in range(4):\n    s = s + i\nprint(s)\n";
        openTaskText(python, "sum.py");
        ProgramEditor *editor = showOwnProgramPage();
        auto *language = control<QComboBox>("languageChoice");
        QCOMPARE(language->currentText(), QString("Python"));
        QCOMPARE(editor->toPlainText() + '\n', QString(python));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(pages()->currentIndex(), 0);
        click("startButton");
        clickNextToTheEnd(100);
        QCOMPARE(screenLines().value(0), QString("6"));

        // A Pascal task opened over the learner's own Python program leaves it as it is, until
        // the learner takes the task's program.
        showOwnProgramPage();
        editor->setPlainText("print(2)\n");
        openTaskText("begin\n  writeln(3)\nend.\n", "three.pas");
        QCOMPARE(language->currentText(), QString("Python"));
        QCOMPARE(editor->toPlainText(), QString("print(2)\n"));
        QTest::mouseClick(button("takeTaskTextButton"), Qt::LeftButton);
        QCOMPARE(language->currentText(), QString("Паскаль"));
        QCOMPARE(editor->toPlainText(), QString("begin\n  writeln(3)\nend."));

        // Read as Python, the Pascal text is refused with the way to read it as Pascal.
        language->setCurrentIndex(language->findText("Python"));
        language->activated(language->currentIndex());
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        QVERIFY2(
            control<QLabel>("programFault")->text().endsWith(". Похоже, это программа на Паскале."),
            qPrintable(control<QLabel>("programFault")->text()));
        QPushButton *switchButton = button("switchLanguageButton");
        QVERIFY(switchButton->isVisible());
        QCOMPARE(switchButton->text(), QString("Переключить на Паскаль"));
        QTest::mouseClick(switchButton, Qt::LeftButton);
        QCOMPARE(language->currentText(), QString("Паскаль"));
        QCOMPARE(pages()->currentIndex(), 0);
        click("startButton");
        clickNextToTheEnd(100);
        QCOMPARE(screenLines().value(0), QString("3"));

        // The save dialog offers the program's own kind of file.
        showOwnProgramPage();
        language->setCurrentIndex(language->findText("C++"));
        language->activated(language->currentIndex());
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        auto *dialog = shownDialog<QFileDialog>("saveProgramDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->selectedNameFilter(), QString("Программы на C++ (*.cpp)"));
        dialog->reject();
    }

    // A task file named .cpp is read as C++, its heading the comment above the program, its
    // globals shown from the first step; the own program may be in C++ too.
    void cppTasksAndProgramsAreShownStepByStep() {
        QTemporaryDir folder;
        QFile file(folder.filePath("sum.cpp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "/* Название: Сумма\n   Задание: чему равна s? */\n#include <iostream>\n"
            "using namespace std;\nint A[3] = {3, 1, 4};\nint main() {\n    int s = 0;\n"
            "    for (int i = 0; i < 3; i++)\n        s += A[2 - i];\n"
            "    cout << s;\n    return 0;\n}\n");
        file.close();
        QString error;
        QVERIFY2(form->openTaskFile(file.fileName(), &error), qPrintable(error));
        QCOMPARE(listingLine(1)->text(), QString("#include <iostream>"));
        click("startButton");
        QCOMPARE(cell("A[2]")->caption(), QString("4"));
        clickNextToTheEnd(100);
        QCOMPARE(screenLines(), (QStringList{"8", EndMessage}));

        ProgramEditor *editor = showOwnProgramPage();
        auto *language = control<QComboBox>("languageChoice");
        language->setFocus();
        QTest::keyClick(language, Qt::Key_Down);
        QTest::keyClick(language, Qt::Key_Down);
        QCOMPARE(language->currentText(), QString("C++"));
        QVERIFY(control<QLabel>("ownProgramHeading")->text().contains("на C++"));
        editor->setPlainText(
            "#include <iostream>\nusing namespace std;\nint main() {\n"
            "    int k = 7;\n    do k /= 2; while (k > 1);\n"
            "    cout << k << \" \" << -7 / 2 << endl;\n}\n");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        QCOMPARE(pages()->currentIndex(), 0);
        click("startButton");
        clickNextToTheEnd(100);
        QCOMPARE(screenLines(), (QStringList{"1 -3", "", "", EndMessage}));
    }

    // A program at fault is told of with its line and column and marked there; the
    // demonstration keeps the task it shows.
    void ownProgramFaultsAreMarkedAndTheTaskStays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("words");
        QTest::newRow("syntax") << "var i: integer;\nbegin\n  i := 1\n  i := 2\nend." << 4 << 3
                                << "ожидается";
        QTest::newRow("unknown name") << "begin\n  x := 1\nend." << 2 << 3 << "«x»";
        QTest::newRow("type the subset lacks") << "var r: real;\nbegin\nend." << 1 << 8 << "real";
        QTest::newRow("memory past the most cells")
            << "var i, j: integer;\n  a: array[1..150] of integer;\n  b: array[1..50] of "
               "integer;\nbegin\nend."
            << 3 << 3 << "массивов 202, а на экране помещается не больше 200";
        QTest::newRow("one array past it")
            << "{ Задание: много }\nvar\n  b: array[0..200] of integer;\nbegin\nend." << 3 << 3
            << "массивов 201";
    }
    void ownProgramFaultsAreMarkedAndTheTaskStays() {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, words);
        ProgramEditor *editor = showOwnProgramPage();
        editor->setPlainText(text);
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        QCOMPARE(pages()->currentIndex(), 3);
        const QString fault = control<QLabel>("programFault")->text();
        QVERIFY2(fault.startsWith(QString("Строка %1, позиция %2: ").arg(line).arg(column)) &&
                     fault.contains(words),
                 qPrintable(fault));
        QVERIFY(editor->hasFaultMark() && editor->hasFocus());
        QCOMPARE(editor->textCursor().blockNumber() + 1, line);
        QCOMPARE(editor->textCursor().positionInBlock() + 1, column);
        QCOMPARE(listingLine(1)->text(), programLine(0));
        QCOMPARE(form->windowTitle(), QString("Обработка массивов. ЕГЭ 2011. A17-34."));

        QTest::keyClicks(editor, " ");  // a change to the text takes the mark and the message
        QVERIFY(!editor->hasFaultMark());
        QVERIFY(control<QLabel>("programFault")->text().isEmpty());
    }

private:
    // A dialog the window opened and shows, found by its name as a test finds it; one that
    // was closed may wait to be deleted.
    template <class T>
    T *shownDialog(const QString &name) const {
        for (T *dialog : form->findChildren<T *>(name))
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Answers the program's file dialog with a path, as the learner types it there. Where the
    // dialog offers a file that is there, it selects it again once it has read the folder, over
    // what was typed before: the learner waits for that, and so does the test.
    static void choosePath(QFileDialog *dialog, const QString &path) {
        QVERIFY2(dialog, "no file dialog shown");
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(name && model);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        if (QFile::exists(dialog->directory().filePath(name->text())))
            QVERIFY(loaded.count() > 0 || loaded.wait(5000));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }
    QString ownProgramTab() const { return pages()->tabText(3); }
    // Puts a text in place of the editor's as pasting it over the whole text does.
    static void pasteOver(ProgramEditor *editor, const QString &text) {
        editor->selectAll();
        editor->insertPlainText(text);
    }
    static QByteArray fileBytes(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not there)");
    }

private Q_SLOTS:

    // The own program goes to a file in UTF-8 and comes back from it; the tab and the title
    // name the file and show a change not yet saved; a file in another encoding is read too.
    void ownProgramIsSavedAndOpenedAgain() {
        QTemporaryDir folder;
        ProgramEditor *editor = showOwnProgramPage();
        const QString typed = "{ Задание: сумма }\nbegin\n  write('Привет', 1 + 2)\nend.";
        pasteOver(editor, typed);
        QCOMPARE(ownProgramTab(), QString("Своя программа*"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        auto *dialog = shownDialog<QFileDialog>("saveProgramDialog");
        QVERIFY(dialog);
        // First offered under the task's name.
        QCOMPARE(dialog->findChild<QLineEdit *>("fileNameEdit")->text(),
                 QString("Встроенное задание.pas"));
        const QString path = folder.filePath("сумма.pas");
        choosePath(dialog, path);
        QCOMPARE(fileBytes(path), typed.toUtf8());
        QCOMPARE(ownProgramTab(), QString("Своя программа — сумма.pas"));
        QCOMPARE(form->windowTitle(), QString("сумма.pas — Своя программа — Обработка массивов"));
        // A tab renamed keeps the pages where they were laid out.
        QCOMPARE(control<QWidget>("ownProgramPage")->size(), QSize(1048, 611));
        pages()->setCurrentIndex(0);
        QCOMPARE(form->windowTitle(), QString("Обработка массивов. ЕГЭ 2011. A17-34."));

        // Ctrl+S writes the same file again without asking.
        editor = showOwnProgramPage();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, " ");
        QCOMPARE(ownProgramTab(), QString("Своя программа — сумма.pas*"));
        QCOMPARE(form->windowTitle(), QString("сумма.pas* — Своя программа — Обработка массивов"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!shownDialog<QFileDialog>("saveProgramDialog"));
        QCOMPARE(fileBytes(path), (typed + " ").toUtf8());
        QCOMPARE(ownProgramTab(), QString("Своя программа — сумма.pas"));

        // Another program, in Windows-1251, opened by Ctrl+O; Ctrl+Z brings the text back.
        const QString other = "begin\n  write('Ответ')\nend.";
        const QString otherPath = folder.filePath("старый.pas");
        QFile old(otherPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QStringEncoder("Windows-1251").encode(other));
        old.close();
        QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
        dialog = shownDialog<QFileDialog>("openProgramDialog");
        QVERIFY(dialog);
        choosePath(dialog, otherPath);
        QCOMPARE(editor->toPlainText(), other);
        QCOMPARE(ownProgramTab(), QString("Своя программа — старый.pas"));
        auto *notice = shownDialog<QMessageBox>("programEncodingNotice");
        QVERIFY(notice && notice->text().contains("Windows-1251"));
        notice->accept();
        editor->undo();
        QCOMPARE(editor->toPlainText(), typed + " ");

        // The first file, opened by the button, is what was saved; the text changed since
        // the last file was opened is let go only when the learner says so.
        // Not saving and then opening no file after all leaves the text as not saved.
        QTest::mouseClick(button("openProgramButton"), Qt::LeftButton);
        auto *question = shownDialog<QMessageBox>("unsavedEditsQuestion");
        QVERIFY(question);
        QTest::mouseClick(question->button(QMessageBox::Discard), Qt::LeftButton);
        dialog = shownDialog<QFileDialog>("openProgramDialog");
        QVERIFY(dialog);
        dialog->reject();
        QCOMPARE(ownProgramTab(), QString("Своя программа — старый.pas*"));
        QVERIFY(!form->close());
        question = shownDialog<QMessageBox>("unsavedEditsQuestion");
        QVERIFY(question);
        question->reject();
        QVERIFY(form->isVisible());
        QTest::mouseClick(button("openProgramButton"), Qt::LeftButton);
        question = shownDialog<QMessageBox>("unsavedEditsQuestion");
        QVERIFY(question);
        QTest::mouseClick(question->button(QMessageBox::Discard), Qt::LeftButton);
        dialog = shownDialog<QFileDialog>("openProgramDialog");
        QVERIFY(dialog);
        choosePath(dialog, path);
        QCOMPARE(editor->toPlainText(), typed + " ");
        QVERIFY(!shownDialog<QMessageBox>("programEncodingNotice"));
    }

    // A picture renamed to .pas is not text, and says so at its place, opened as a task and as
    // one's own program; the task shown and the text typed stay.
    void aFileThatIsNotTextSaysSo() {
        QTemporaryDir folder;
        const QString picture = folder.filePath("picture.pas");
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(70000, '\xff'));
        file.close();
        QString error;
        QVERIFY(!form->openTaskFile(picture, &error));
        QVERIFY2(error.startsWith("picture.pas, строка 2, позиция 1: это не текст"),
                 qPrintable(error));
        QCOMPARE(listingLine(1)->text(), programLine(0));

        ProgramEditor *editor = showOwnProgramPage();
        const QString before = editor->toPlainText();
        QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
        choosePath(shownDialog<QFileDialog>("openProgramDialog"), picture);
        auto *notice = shownDialog<QMessageBox>("openFailedNotice");
        QVERIFY(notice);
        QVERIFY2(notice->text().startsWith("Файл picture.pas — не текст: в строке 2, позиции 1"),
                 qPrintable(notice->text()));
        QCOMPARE(editor->toPlainText(), before);
        notice->accept();
    }

    // A write that fails is told of in Russian, and neither the text nor the file saved before
    // is lost; the text still counts as not saved.
    void aFailedSaveKeepsTheTextAndTheFile() {
        QTemporaryDir folder;
        ProgramEditor *editor = showOwnProgramPage();
        pasteOver(editor, "begin\nend.");
        const QString kept = folder.filePath("kept.pas");
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        choosePath(shownDialog<QFileDialog>("saveProgramDialog"), kept);
        QCOMPARE(fileBytes(kept), QByteArray("begin\nend."));

        pasteOver(editor, "begin\n  write(1)\nend.");
        QTest::mouseClick(button("saveProgramAsButton"), Qt::LeftButton);
        // No one, not even root, makes a file among the kernel's.
        const QString nowhere = "/proc/x.pas";
        choosePath(shownDialog<QFileDialog>("saveProgramDialog"), nowhere);
        auto *notice = shownDialog<QMessageBox>("saveFailedNotice");
        QVERIFY(notice);
        QVERIFY2(notice->text().startsWith("Не удалось сохранить файл") &&
                     notice->text().contains("x.pas"),
                 qPrintable(notice->text()));
        QCOMPARE(editor->toPlainText(), QString("begin\n  write(1)\nend."));
        QCOMPARE(fileBytes(kept), QByteArray("begin\nend."));
        QVERIFY(!QFile::exists(nowhere));
        QCOMPARE(ownProgramTab(), QString("Своя программа — kept.pas*"));
        notice->accept();
    }

    // Closing the window with typed text not saved asks first: saving writes the file and
    // closes, not saving closes, going back keeps the window and the text; a save that fails
    // keeps them too.
    // "Не сохранять" on closing gives back the text as its file holds it at the next start, and
    // the file with it: Ctrl+S then saves there without asking for a name.
    void notSavingGivesBackTheFileAtTheNextStart() {
        QTemporaryDir folder;
        const QString saved = folder.filePath("saved.pas");
        {
            Settings settings(folder.filePath("settings.ini"));
            form->keepSettingsIn(settings, true);
            ProgramEditor *editor = showOwnProgramPage();
            pasteOver(editor, "begin\nend.");
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            choosePath(shownDialog<QFileDialog>("saveProgramDialog"), saved);
            pasteOver(editor, "begin\n  write(1)\nend.");
            QVERIFY(!form->close());
            auto *question = shownDialog<QMessageBox>("unsavedEditsQuestion");
            QVERIFY(question);
            QTest::mouseClick(question->button(QMessageBox::Discard), Qt::LeftButton);
            QVERIFY(!form->isVisible());
            form.reset();
        }
        Settings settings(folder.filePath("settings.ini"));
        openNextWindow(settings);
        ProgramEditor *editor = showOwnProgramPage();
        QCOMPARE(editor->toPlainText(), QString("begin\nend."));
        QCOMPARE(ownProgramTab(), QString("Своя программа — saved.pas"));
        pasteOver(editor, "begin\n  write(2)\nend.");
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!shownDialog<QFileDialog>("saveProgramDialog"));
        QCOMPARE(fileBytes(saved), QByteArray("begin\n  write(2)\nend."));
    }

    void closingAsksAboutUnsavedText_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("fileName");  // typed into the save dialog
        QTest::addColumn<bool>("closes");
        QTest::newRow("save") << int(QMessageBox::Save) << "program.pas" << true;
        QTest::newRow("save fails") << int(QMessageBox::Save) << "/proc/program.pas" << false;
        QTest::newRow("discard") << int(QMessageBox::Discard) << "" << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << "" << false;
    }
    void closingAsksAboutUnsavedText() {
        QFETCH(int, answer);
        QFETCH(QString, fileName);
        QFETCH(bool, closes);
        QTemporaryDir folder;
        ProgramEditor *editor = showOwnProgramPage();
        QTest::keyClicks(editor, "{ my text }");
        const QString text = editor->toPlainText();
        pages()->setCurrentIndex(0);

        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(pages()->currentIndex(), 3);  // the text the question is about
        auto *question = shownDialog<QMessageBox>("unsavedEditsQuestion");
        QVERIFY(question);
        QCOMPARE(question->button(QMessageBox::Discard)->text(), QString("Не сохранять"));
        QTest::mouseClick(question->button(QMessageBox::StandardButton(answer)), Qt::LeftButton);
        if (!fileName.isEmpty())
            choosePath(shownDialog<QFileDialog>("saveProgramDialog"),
                       QDir(folder.path()).filePath(fileName));
        QCOMPARE(!form->isVisible(), closes);
        QCOMPARE(editor->toPlainText(), text);
        QCOMPARE(QFile::exists(folder.filePath("program.pas")), fileName == "program.pas");
        if (fileName == "program.pas")
            QCOMPARE(fileBytes(folder.filePath("program.pas")), text.toUtf8());
        QCOMPARE(bool(shownDialog<QMessageBox>("saveFailedNotice")), fileName.contains('/'));
        // A window kept open asks again; one that closed with the changes let go does not.
        if (!closes) {
            QVERIFY(!form->close());
            QVERIFY(shownDialog<QMessageBox>("unsavedEditsQuestion"));
        }
    }

    // Qt's own dialogs speak the program's language: a message box's standard buttons, and the
    // labels and buttons of the file dialog Qt draws itself.
    void standardDialogsAreInRussian() {
        const QString catalogue =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm";
        if (!QFile::exists(catalogue)) {
            if (qEnvironmentVariable("CI") == "true")
                QFAIL(qPrintable(catalogue + " is missing: install qt6-translations-l10n"));
            QSKIP(qPrintable(catalogue + " is not installed (Debian's qt6-translations-l10n): "
                                         "Qt's dialogs stay in English"));
        }
        QVERIFY(installQtTranslation(*QCoreApplication::instance()));
        auto *translator = QCoreApplication::instance()->findChild<QTranslator *>("qtTranslation");
        QVERIFY(translator);
        const auto removeTranslator = qScopeGuard([translator] {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        });

        QMessageBox box(QMessageBox::Question, "?", "?",
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, form.get());
        QCOMPARE(box.button(QMessageBox::Save)->text(), QString("Сохранить"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Отмена"));
        QCOMPARE(box.button(QMessageBox::Discard)->text(), QString("Отклонить"));

        QFileDialog dialog(form.get());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto *fileNameLabel = dialog.findChild<QLabel *>("fileNameLabel");
        QVERIFY(fileNameLabel);
        QCOMPARE(fileNameLabel->text(), QString("&Имя файла:"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));
    }

    // F1 opens the help: the legend in the window's own colours, the keys and how to write a
    // task file; F1 again brings the same help forward.
    void helpShowsTheColoursTheKeysAndTaskFiles() {
        QVERIFY(!shownDialog<HelpDialog>("helpDialog"));
        QTest::keyClick(form.get(), Qt::Key_F1);
        auto *help = shownDialog<HelpDialog>("helpDialog");
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QString text = help->text()->toPlainText();
        for (const char *words : {"Текущая строка", "Оранжевая ячейка", "Жёлтая ячейка", "?!",
                                  "Ctrl+R", "Backspace", "Ctrl+Shift+S", "F1", "Название:",
                                  "Подсказка:", "Варианты:", "Ctrl+=", "Ctrl+−", "Ctrl+0", "F11"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
        const QImage shown = help->text()->viewport()->grab().toImage();
        const QRect legend(0, 0, 200, 300);  // the swatches, at the top of the text
        const struct {
            const char *what;
            QColor colour;
        } swatches[] = {{"current line", colours::lineBackground(true)},
                        {"cell read", colours::cellBackground(engine::CellState::Read, {})},
                        {"block ink", colours::lineInk(true)},
                        {"not yet given", help->palette().color(colours::IdleCellRole)},
                        {"given ink", colours::Maroon}};
        for (const auto &s : swatches)  // inks are a few letters' pixels, swatches blocks
            QVERIFY2(shareOf(shown, legend, s.colour) > 0.0003, s.what);
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(form->findChildren<HelpDialog *>().size(), 1);
    }

    // The help opens as large as the window is zoomed, and follows the zoom while open.
    void helpTakesTheWindowsZoom() {
        moveToScreen("wide");
        for (int n = 0; n < 3; ++n) pressCtrl(Qt::Key_Equal);
        QCOMPARE(form->zoomPercent(), 150);
        QTest::keyClick(form.get(), Qt::Key_F1);
        auto *help = shownDialog<HelpDialog>("helpDialog");
        QVERIFY(help);
        QCOMPARE(help->text()->font().pixelSize(), 23);
        QCOMPARE(help->size(), QSize(1140, 900));
        pressCtrl(Qt::Key_0);
        QCOMPARE(help->text()->font().pixelSize(), 15);
        QCOMPARE(help->size(), QSize(760, 600));
    }

    QLabel *stepCounter() const { return control<QLabel>("stepCounter"); }
    QSlider *stepSlider() const { return control<QSlider>("stepSlider"); }

    // The counter and the slider follow the run; going to a step by the slider, Home or End
    // shows what stepping there shows, for every step of the run; during an automatic run it
    // pauses the run.
    void goingToAnyStepShowsWhatSteppingThereShows() {
        QCOMPARE(stepCounter()->text(), QString("Шаг 0 из 94"));
        QCOMPARE(stepSlider()->maximum(), 94);
        QStringList stepped;
        click("startButton");
        stepped << visibleState();
        for (int n = 2; n <= 94; ++n) {
            click("nextButton");
            stepped << visibleState();
            QCOMPARE(stepCounter()->text(), QString("Шаг %1 из 94").arg(n));
            QCOMPARE(stepSlider()->value(), n);
        }
        for (int n = 1; n <= 94; ++n) {
            const int target = n % 2 ? n : 96 - n;  // up and down by turns
            stepSlider()->setValue(target);
            QCOMPARE(visibleState(), stepped[target - 1]);
            QCOMPARE(stepCounter()->text(), QString("Шаг %1 из 94").arg(target));
        }
        QTest::keyClick(form.get(), Qt::Key_Home);
        QCOMPARE(visibleState(), stepped.front());
        QTest::keyClick(form.get(), Qt::Key_End);
        QCOMPARE(visibleState(), stepped.back());

        click("autoButton");
        QVERIFY(timer()->isActive());
        stepSlider()->setValue(40);
        QCOMPARE(paintedState(), stepped[39].section(';', 0, -2));
        QVERIFY(!timer()->isActive());
        QCOMPARE(buttonStates(), QString("01101"));  // paused: Next steps by hand
        click("stopButton");
        QCOMPARE(stepCounter()->text(), QString("Шаг 0 из 94"));
    }

    // The pace box sets the interval of automatic steps; S chooses the next pace, and the pace
    // holds when another task is opened.
    void paceSetsTheStepInterval() {
        auto *pace = control<QComboBox>("paceBox");
        QCOMPARE(pace->currentText(), QString("1 с"));
        QCOMPARE(timer()->interval(), 1000);
        QVERIFY(pace->toolTip().contains("(S)"));
        QTest::keyClick(form.get(), Qt::Key_S);
        QCOMPARE(pace->currentText(), QString("2 с"));
        QCOMPARE(timer()->interval(), 2000);
        pace->setCurrentIndex(0);
        QCOMPARE(timer()->interval(), 500);
        QString error;
        QVERIFY(form->openTaskFile(TASKS_DIR "/01-formula.pas", &error));
        QCOMPARE(control<QComboBox>("paceBox")->currentText(), QString("0,5 с"));
        QCOMPARE(timer()->interval(), 500);
        QVERIFY(stepCounter()->text().startsWith("Шаг 0 из "));
    }

    // The table grows a row a step and loses rows going back; after a whole run it has a row
    // for each of the 94 steps, with the cells' values and marks as the memory view showed
    // them; it copies as text, saves as CSV and prints as a PDF handout; a click on a row goes
    // to that step.
    void tableOfValuesFollowsTheRun() {
        auto *page = control<ValueTablePage>("valueTablePage");
        ValueTable *table = page->table();
        click("startButton");
        clickNext(7);  // step 8: A[3] := i with i = 3
        QCOMPARE(table->rowCount(), 8);
        const int written = int(table->rowsOfText().front().indexOf("A[3]"));
        const int read = int(table->rowsOfText().front().indexOf("i"));
        QVERIFY(written > 0 && read > 0);
        QCOMPARE(table->index(7, written).data().toString(), QString("3"));
        QCOMPARE(table->index(7, written).data(Qt::BackgroundRole).value<QColor>(),
                 colours::Yellow);
        QCOMPARE(table->index(7, read).data(Qt::BackgroundRole).value<QColor>(),
                 colours::ReadOrange);
        QCOMPARE(table->index(7, 1).data().toString(), QString("7"));
        QCOMPARE(table->index(7, 2).data().toString(), QString("A[i] := i;"));
        QTest::keyClick(form.get(), Qt::Key_Left);
        QCOMPARE(table->rowCount(), 7);

        pages()->setCurrentIndex(4);
        auto *view = control<QTableView>("valueTable");
        QVERIFY(view);
        QCOMPARE(view->currentIndex().row(), 6);
        QTest::keyClick(form.get(), Qt::Key_End);  // a key of the demonstration only
        QCOMPARE(table->rowCount(), 7);
        pages()->setCurrentIndex(0);
        QTest::keyClick(form.get(), Qt::Key_End);
        QCOMPARE(table->rowCount(), 94);
        const QList<QStringList> rows = table->rowsOfText();
        QCOMPARE(rows.size(), 95);
        QCOMPARE(rows.last()[1], QString("—"));
        QVERIFY(rows.last().last().endsWith(EndMessage));
        QCOMPARE(rows.last()[written], QString("4"));  // the values the run leaves
        QCOMPARE(rows[93].size(), 3 + 13 + 1);

        page->copyToClipboard();
        const QStringList copied = QApplication::clipboard()->text().split('\n');
        QCOMPARE(copied.first(), rows.first().join('\t'));
        QCOMPARE(copied[10], rows[10].join('\t'));

        QTemporaryDir folder;
        const QString csvPath = folder.filePath("table.csv");
        QVERIFY(page->saveCsv(csvPath));
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList csvLines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
        QCOMPARE(csvLines.size(), 96);  // and the empty one after the last line break
        QCOMPARE(csvLines[0], rows[0].join(';'));
        QCOMPARE(csvLines[94], rows[94].join(';'));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdfPath = folder.filePath("table.pdf");
        printer.setOutputFileName(pdfPath);
        QVERIFY(page->print(printer));
        if (!qEnvironmentVariableIsEmpty("WINDOW_TEST_PDF"))
            QFile::copy(pdfPath, qEnvironmentVariable("WINDOW_TEST_PDF"));
        // The PDF, drawn as pages: A4 landscape, the table running over more than one.
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", "20", "-png", pdfPath, folder.filePath("page")});
        QVERIFY(pdftoppm.waitForFinished() && pdftoppm.exitCode() == 0);
        const QStringList drawn = QDir(folder.path()).entryList({"page*.png"}, QDir::Files);
        QVERIFY2(drawn.size() >= 2, qPrintable(drawn.join(' ')));
        const QImage first(folder.filePath(drawn.front()));
        QVERIFY(first.width() > first.height());
        QVERIFY(qAbs(double(first.width()) / first.height() - 297.0 / 210.0) < 0.02);

        // A click selects a row and stays; a double click goes to its step.
        pages()->setCurrentIndex(4);
        view = control<QTableView>("valueTable");
        const QPoint row5 = view->visualRect(table->index(4, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row5);
        QCOMPARE(pages()->currentIndex(), 4);
        QCOMPARE(view->currentIndex().row(), 4);
        QCOMPARE(stepCounter()->text(), QString("Шаг 94 из 94"));
        QCOMPARE(table->rowCount(), 94);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row5);
        QCOMPARE(pages()->currentIndex(), 0);
        QCOMPARE(stepCounter()->text(), QString("Шаг 5 из 94"));
        QCOMPARE(table->rowCount(), 5);
        // And Enter on the row the arrows reach.
        pages()->setCurrentIndex(4);
        view = control<QTableView>("valueTable");
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(pages()->currentIndex(), 4);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(pages()->currentIndex(), 0);
        QCOMPARE(stepCounter()->text(), QString("Шаг 3 из 94"));
    }

    // The screen's column keeps the blanks a program lines its numbers up with, in a
    // fixed-pitch face, loses a long line's start rather than its end, and holds the whole
    // lines in its tooltip.
    void tableScreenColumnKeepsTheLinesAsPrinted() {
        click("startButton");
        while (screenLines().value(0) != FirstRow) click("nextButton");
        const int step = form->runControl().shownStep();
        pages()->setCurrentIndex(4);
        auto *view = control<QTableView>("valueTable");
        QVERIFY(view);
        const QAbstractItemModel *table = view->model();
        const QModelIndex screen = table->index(step - 1, table->columnCount() - 1);
        QCOMPARE(screen.data().toString(), FirstRow);
        QCOMPARE(screen.data(Qt::ToolTipRole).toString(), screen.data().toString());
        const QFont font = screen.data(Qt::FontRole).value<QFont>().resolve(view->font());
        QVERIFY(QFontInfo(font).fixedPitch());
        QCOMPARE(QFontMetrics(font).horizontalAdvance(' '),
                 QFontMetrics(font).horizontalAdvance('0'));
        QCOMPARE(view->textElideMode(), Qt::ElideLeft);
    }

    // The text pdftotext reads on one page of a PDF, laid out as printed.
    static QString pdfText(const QString &pdf, int page) {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                      QString::number(page), pdf, "-"});
        if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
            return "(pdftotext failed)";
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // The handout holds the whole run whatever step is shown, under the task's title and
    // statement; the table spans the page, its heading stands atop every page and each page
    // has its number. Its files are named after the task.
    void handoutHoldsTheWholeRunOnNumberedPages() {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty() ||
            QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("poppler-utils (pdftoppm, pdftotext) are not installed");
        click("startButton");
        clickNext(7);  // step 8 of 94 shown
        pages()->setCurrentIndex(4);
        auto *page = control<ValueTablePage>("valueTablePage");
        QTest::mouseClick(button("saveCsvButton"), Qt::LeftButton);
        auto *csvDialog = shownDialog<QFileDialog>("saveCsvDialog");
        QVERIFY(csvDialog);
        QCOMPARE(csvDialog->findChild<QLineEdit *>("fileNameEdit")->text(),
                 QString("Встроенное задание — таблица значений.csv"));
        csvDialog->reject();
        QTest::mouseClick(button("printTableButton"), Qt::LeftButton);
        auto *printDialog = shownDialog<QPrintDialog>("printDialog");
        QVERIFY(printDialog);
        QCOMPARE(printDialog->printer()->docName(),
                 QString("Встроенное задание — таблица значений"));
        printDialog->reject();

        QTemporaryDir folder;
        const QString pdf = folder.filePath("handout.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(page->print(printer));
        if (!qEnvironmentVariableIsEmpty("WINDOW_TEST_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("WINDOW_TEST_PDF"));
        QCOMPARE(page->table()->rowCount(), 8);  // the tab still shows the steps shown
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", "40", "-gray", "-png", pdf, folder.filePath("page")});
        QVERIFY(pdftoppm.waitForFinished() && pdftoppm.exitCode() == 0);
        const QStringList drawn = QDir(folder.path()).entryList({"page*.png"}, QDir::Files);
        QVERIFY2(drawn.size() >= 2, qPrintable(drawn.join(' ')));
        const int pageCount = int(drawn.size());

        const QString first = pdfText(pdf, 1);
        QVERIFY2(first.contains("Встроенное задание") &&
                     first.contains("определить чему окажутся") &&
                     first.contains("for i := 0 to 10 do"),
                 qPrintable(first));
        QVERIFY2(first.contains(QString("лист 1 из %1").arg(pageCount)), qPrintable(first));
        const QString second = pdfText(pdf, 2);
        for (const char *head : {"Шаг", "Строка", "Текст строки", "A[10]", "Экран"})
            QVERIFY2(second.section('\n', 0, 2).contains(QString::fromUtf8(head)),
                     qPrintable(head + QString(" not atop page 2: ") + second.left(400)));
        QVERIFY2(second.contains(QString("лист 2 из %1").arg(pageCount)), qPrintable(second));
        const QString last = pdfText(pdf, pageCount);
        QVERIFY2(last.contains("конец программы"), qPrintable(last));  // step 94

        // The table's rules run from margin to margin: 12 mm each side of the 297.
        const QImage second_page(folder.filePath(drawn.at(1)));
        QRect ink;
        for (int y = second_page.height() / 4; y < second_page.height() * 3 / 4; ++y)
            for (int x = 0; x < second_page.width(); ++x)
                if (qGray(second_page.pixel(x, y)) < 224)  // the rules are grey
                    ink = ink.united(QRect(x, y, 1, 1));
        const double span = double(ink.width()) / second_page.width();
        QVERIFY2(span > 0.9 && span < 0.93, qPrintable(QString::number(span)));
    }

    QLineEdit *predictionField(const QString &cell) const {
        return control<QLineEdit>("prediction:" + cell);
    }
    QString verdictOf(const QString &cell) const {
        return control<QLabel>("verdict:" + cell)->text();
    }

    // A longint array's field takes a value past integer's range, which an integer array's
    // refuses.
    void longintPredictionsTakeLongintValues() {
        ProgramEditor *editor = showOwnProgramPage();
        editor->setPlainText(
            "var A: array[1..2] of longint;\nbegin\n  A[1] := 40000;\n  A[2] := -1\nend.");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        pages()->setCurrentIndex(5);
        QTest::keyClicks(predictionField("A[1]"), "40000");
        QTest::keyClicks(predictionField("A[2]"), "-2");
        QTest::mouseClick(button("checkButton"), Qt::LeftButton);
        QCOMPARE(verdictOf("A[1]"), QString("верно"));
        QCOMPARE(verdictOf("A[2]"), QString("неверно"));
    }

    // The built-in task, predicted by typing: a field without a whole number of the integer
    // range is refused and nothing is checked; then each element is marked right or wrong, the
    // right values come only when asked for, and the predictions stay until the task changes.
    void predictionsAreCheckedElementByElement() {
        pages()->setCurrentIndex(5);
        QLineEdit *first = predictionField("A[0]");
        QVERIFY(first && first->hasFocus());
        const QStringList answer{"10", "2", "3", "4", "5", "6", "7", "8", "9", "10", "10"};
        for (int index = 0; index <= 10; ++index) {
            QTest::keyClicks(form->focusWidget(), index == 4 ? "40000" : answer[index]);
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);  // Tab moves along the row
        }
        QTest::mouseClick(button("checkButton"), Qt::LeftButton);
        QCOMPARE(verdictOf("A[4]"), QString("не число"));
        QVERIFY(predictionField("A[4]")->hasFocus());
        QCOMPARE(verdictOf("A[3]"), QString());
        QVERIFY(control<QLabel>("predictionSummary")->text().contains("-32768"));
        QCOMPARE(announced(), control<QLabel>("predictionSummary")->text());

        predictionField("A[4]")->clear();
        QTest::keyClicks(predictionField("A[4]"), "4");  // wrong: A[4] ends as 5
        QTest::keyClick(predictionField("A[4]"), Qt::Key_Return, Qt::ControlModifier);
        for (int index = 0; index <= 10; ++index)
            QCOMPARE(verdictOf(QString("A[%1]").arg(index)),
                     QString(index == 4 ? "неверно" : "верно"));
        QCOMPARE(predictionField("A[4]")->accessibleDescription(), QString("неверно"));
        QCOMPARE(control<QLabel>("predictionSummary")->text(), QString("Верно 10 из 11."));
        // Spoken as a step is, with the fields that are wrong.
        QCOMPARE(announced(), QString("Верно 10 из 11. Неверно: A[4]."));
        // Ctrl+O, which opens a file on another tab, shows nothing here; the answer has a key
        // of its own.
        QTest::keyClick(predictionField("A[4]"), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(verdictOf("A[4]"), QString("неверно"));
        QTest::keyClick(predictionField("A[4]"), Qt::Key_A,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(verdictOf("A[4]"), QString("неверно\n5"));
        QTest::mouseClick(button("revealButton"), Qt::LeftButton);
        QCOMPARE(verdictOf("A[4]"), QString("неверно\n5"));

        pages()->setCurrentIndex(0);
        pages()->setCurrentIndex(5);
        QCOMPARE(predictionField("A[4]")->text(), QString("4"));  // kept while the task is shown
        QTest::mouseClick(button("showStepsButton"), Qt::LeftButton);
        QCOMPARE(pages()->currentIndex(), 0);
        QVERIFY(timer()->isActive());
        click("stopButton");
        QString error;
        QVERIFY(form->openTaskFile(TASKS_DIR "/01-formula.pas", &error));
        pages()->setCurrentIndex(5);
        QVERIFY(predictionField("A[1]") && predictionField("A[1]")->text().isEmpty());
    }

    // A long array's fields go on in rows of fifteen, each wide enough for a value and clear of
    // the others, and Tab reaches every one, the rows scrolling into view.
    void longArraysPredictionFieldsStayReadable() {
        QString error;
        QVERIFY2(openTaskBytes("var A: array[1..60] of integer; i: integer;\nbegin\n"
                               "  for i := 1 to 60 do A[i] := i\nend.\n",
                               &error),
                 qPrintable(error));
        pages()->setCurrentIndex(5);
        QList<QRect> placed;
        for (int index = 1; index <= 60; ++index) {
            QLineEdit *edit = predictionField(QString("A[%1]").arg(index));
            QVERIFY(edit);
            QVERIFY(edit->width() >= 44);
            const QRect at(edit->mapTo(form.get(), QPoint(0, 0)), edit->size());
            for (const QRect &other : placed) QVERIFY(!at.intersects(other));
            placed << at;
        }
        QVERIFY(placed[14].top() < placed[15].top());  // the sixteenth starts a row
        predictionField("A[1]")->setFocus();
        for (int index = 1; index < 60; ++index) QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QLineEdit *last = predictionField("A[60]");
        QVERIFY(last->hasFocus());
        auto *area = control<QScrollArea>("predictionFields");
        QVERIFY(area->viewport()->rect().contains(
            last->mapTo(area->viewport(), last->rect().center())));
    }

    // A bundled task's answer options: picking one fills the fields, and the check marks it.
    void anAnswerOptionIsCheckedToo() {
        QString error;
        QVERIFY(form->openTaskFile(TASKS_DIR "/03-shift-left.pas", &error));
        pages()->setCurrentIndex(5);
        auto *wrong = control<QRadioButton>("answerOption2");  // A[9] kept, not wrapped round
        QVERIFY(wrong);
        const auto pick = [](QRadioButton *option) {  // on its round mark
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        };
        pick(wrong);
        QCOMPARE(predictionField("A[9]")->text(), QString("91"));
        QVERIFY(control<PredictionPage>("predictionPage")->check());
        QCOMPARE(verdictOf("A[8]"), QString("верно"));
        QCOMPARE(verdictOf("A[9]"), QString("неверно"));
        pick(control<QRadioButton>("answerOption3"));
        QVERIFY(control<PredictionPage>("predictionPage")->check());
        QCOMPARE(control<QLabel>("predictionSummary")->text(), QString("Верно 10 из 10."));
    }

    // A long run's screen stands in the table by its last lines only.
    void tableShowsTheScreensLastLines() {
        QTemporaryDir folder;
        QFile file(folder.filePath("lines.pas"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("var i: integer;\nbegin\n  for i := 1 to 10 do\n    writeln(i)\nend.\n");
        file.close();
        QString error;
        QVERIFY2(form->openTaskFile(file.fileName(), &error), qPrintable(error));
        QTest::keyClick(form.get(), Qt::Key_End);
        const QList<QStringList> rows =
            control<ValueTablePage>("valueTablePage")->table()->rowsOfText();
        QCOMPARE(rows.last().last(), QString("… / 6 / 7 / 8 / 9 / 10 / ") + EndMessage);
        QCOMPARE(rows[3].last(), QString("1"));  // step 3: the first writeln
    }

    // Values and step numbers that grow late in a long run are shown whole: every column but
    // the screen's is as wide as the widest text it holds in any step, and the screen's takes
    // the rest of the row.
    void tableColumnsFitTheWholeRun_data() {
        QTest::addColumn<int>("passes");  // of a loop that keeps the values small
        QTest::addColumn<QString>("last");
        QTest::newRow("five digits at the end") << 60 << "s := 30000 + s";
        QTest::newRow("negative at the end") << 60 << "s := -32000 - s";
        QTest::newRow("four-digit step numbers") << 600 << "s := 0";
    }
    void tableColumnsFitTheWholeRun() {
        QFETCH(int, passes);
        QFETCH(QString, last);
        const QString task = QString(
                                 "var i, s: integer;\nbegin\n  s := 0;\n"
                                 "  for i := 1 to %1 do\n    s := i;\n  %2\nend.\n")
                                 .arg(passes)
                                 .arg(last);
        QString error;
        QVERIFY2(openTaskBytes(task.toUtf8(), &error), qPrintable(error));
        QTest::keyClick(form.get(), Qt::Key_End);
        pages()->setCurrentIndex(4);
        auto *view = control<QTableView>("valueTable");
        QVERIFY(view);
        const QAbstractItemModel *table = view->model();
        QCOMPARE(table->rowCount(), form->runControl().shownStep());
        QHeaderView *header = view->horizontalHeader();
        const int screen = table->columnCount() - 1;
        // Qt cuts a cell's text short where it is wider than the cell less this either side.
        const int margin =
            view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        for (int column = 0; column < screen; ++column) {
            const QString heading = table->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSizeHint(column) <= header->sectionSize(column),
                     qPrintable(heading));
            for (int row = 0; row < table->rowCount(); ++row) {
                const QModelIndex index = table->index(row, column);
                const QFont font = index.data(Qt::FontRole).value<QFont>().resolve(view->font());
                const QString text = index.data().toString();
                QVERIFY2(
                    QFontMetrics(font).horizontalAdvance(text) <=
                        view->visualRect(index).width() - 2 * margin,
                    qPrintable(QString("%1, step %2: %3").arg(heading).arg(row + 1).arg(text)));
            }
        }
        QCOMPARE(header->sectionViewportPosition(screen) + header->sectionSize(screen),
                 view->viewport()->width());
    }

    // The learner may widen or narrow any column by dragging its edge in the heading; the
    // screen's column then takes what is left.
    void tableColumnsCanBeResized() {
        click("startButton");
        pages()->setCurrentIndex(4);
        auto *view = control<QTableView>("valueTable");
        QVERIFY(view);
        QHeaderView *header = view->horizontalHeader();
        const int screen = header->count() - 1;
        for (int column = 0; column < screen; ++column)
            QCOMPARE(header->sectionResizeMode(column), QHeaderView::Interactive);
        const int column = 3;  // the first variable's
        for (const int by : {40, -10}) {
            const int width = header->sectionSize(column);
            const int edge = header->sectionViewportPosition(column) + width - 1;
            const int middle = header->height() / 2;
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, middle));
            QTest::mouseMove(header->viewport(), QPoint(edge + by, middle));
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + by, middle));
            QCOMPARE(header->sectionSize(column), width + by);
            QCOMPARE(header->sectionViewportPosition(screen) + header->sectionSize(screen),
                     view->viewport()->width());
        }
    }

    // The current step's row is selected, and the cell the step wrote still shows yellow and
    // the one it read orange, the selection a frame round them; the row's other cells are
    // highlighted.
    void theSelectedRowKeepsItsMarks() {
        click("startButton");
        clickNext(7);  // step 8: A[3] := i with i = 3
        pages()->setCurrentIndex(4);
        auto *view = control<QTableView>("valueTable");
        QVERIFY(view);
        const QAbstractItemModel *table = view->model();
        QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList{table->index(7, 0)});
        QStringList headings;
        for (int column = 0; column < table->columnCount(); ++column)
            headings << table->headerData(column, Qt::Horizontal).toString();
        const QImage drawn = view->viewport()->grab().toImage();
        const QColor highlight = view->palette().color(QPalette::Highlight);
        const auto cellArea = [&](const QString &heading) {
            return view->visualRect(table->index(7, int(headings.indexOf(heading))));
        };
        const QRect written = cellArea("A[3]");
        const QRect read = cellArea("i");
        QVERIFY(shareOf(drawn, written, colours::Yellow) > 0.4);
        QVERIFY(shareOf(drawn, read, colours::ReadOrange) > 0.4);
        for (const QRect &marked : {written, read}) {
            const QRect frame(marked.left(), marked.center().y(), 2, 1);
            QCOMPARE(shareOf(drawn, frame, highlight), 1.0);
        }
        QVERIFY(shareOf(drawn, cellArea("k"), highlight) > 0.4);
    }

    // Ctrl+Tab goes to the next tab from whatever each page gives the focus to: no page's
    // list, editor, table or field keeps it.
    void controlTabWalksEveryTab() {
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        click("startButton");
        for (int n = 1; n <= 6; ++n) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(pages()->currentIndex(), n % 6);
        }
    }

    void screenReadersHearTheCellsTheLineAndTheScreen() {
        QCOMPARE(spoken("cell:A[4]"), QString("A[4]: не задано — в покое"));
        QCOMPARE(spoken("listingLine4"), QString("  A: array[0..10] of integer; — подсказка"));
        QCOMPARE(spoken("listingLine5"), QString("begin — "));
        click("startButton");
        clickNext(7);  // step 10 with i = 3: A[3] has just been written from i
        QCOMPARE(spoken("cell:A[3]"), QString("A[3]: 3 — только что записано"));
        QCOMPARE(spoken("cell:i"), QString("i: 3 — читается"));
        QCOMPARE(spoken("cell:k"), QString("k: не задано — в покое"));
        QCOMPARE(cell("k")->caption(), QString("?!"));
        QCOMPARE(spoken("listingLine4"), QString("  A: array[0..10] of integer; — "));
        QCOMPARE(spoken("listingLine7"), QString("    A[i] := i; — текущая строка, текущий цикл"));
        QCOMPARE(spoken("listingLine8"), QString("  for i := 0 to 10 do — "));
        clickNext(23);  // step 40 with i = 3: A[3] is being printed
        QCOMPARE(spoken("cell:A[3]"), QString("A[3]: 3 — читается"));
        QCOMPARE(spoken("cell:i"), QString("i: 3 — в покое"));
        QAccessibleInterface *out = accessibleNamed("Экран");
        QVERIFY(out && out->textInterface());
        QCOMPARE(out->textInterface()->text(0, out->textInterface()->characterCount()),
                 QString("  0  1  2  3"));
        QVERIFY(accessibleNamed("memoryHeading")->state().disabled);
        click("stopButton");
        QCOMPARE(spoken("cell:i"), QString("i: не задано — в покое"));
        QCOMPARE(spoken("listingLine7"), QString("    A[i] := i; — "));
    }

    // Announcing is for a pupil who cannot see the run; a sighted class turns it off with the
    // check box or F2, and F2 says which it has become. A task opened keeps the choice.
    void announcingCanBeTurnedOff() {
        auto *box = control<QCheckBox>("announceBox");
        QVERIFY(box->isChecked());
        click("startButton");
        box->click();
        click("nextButton");
        QCOMPARE(announced(), QString("Строка 6: for i := 0 to 10 do. Записано i = 0."));
        QTest::keyClick(form.get(), Qt::Key_F2);
        QVERIFY(box->isChecked());
        QCOMPARE(announced(), QString("Шаги озвучиваются."));
        click("nextButton");
        QCOMPARE(announced(), QString("Строка 6: for i := 0 to 10 do. Записано i = 1."));
        QTest::keyClick(form.get(), Qt::Key_F2);
        QVERIFY(!box->isChecked());
        QCOMPARE(announced(), QString("Шаги не озвучиваются."));
        QString error;
        QVERIFY2(form->openTaskFile(TASKS_DIR "/03-shift-left.pas", &error), qPrintable(error));
        QVERIFY(!control<QCheckBox>("announceBox")->isChecked());
        click("startButton");
        QCOMPARE(announced(), QString("Шаги не озвучиваются."));
    }

    // A button that goes off while it has the focus hands it to the one that carries the run
    // on, never to the screen; and Tab reaches every control a pupil needs during a run.
    void focusStaysWithTheRun_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pressed");  // with Space, as a pupil who cannot see does
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Start") << ""
                               << "startButton"
                               << "nextButton";
        QTest::newRow("Auto") << ""
                              << "autoButton"
                              << "pauseButton";
        QTest::newRow("Stop") << "S"
                              << "stopButton"
                              << "startButton";
        QTest::newRow("Next at the end") << "S N92"
                                         << "nextButton"
                                         << "startButton";
    }
    // A task opened mid-run, here dropped on the window, takes the place of the one shown on
    // the same page: the page stays where it was laid out, the focus goes with the run to
    // Start, and nothing of the task before stays, neither its cells nor its lines nor its
    // screen.
    void aTaskOpenedMidRunTakesThePage() {
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QWidget *page = control<QWidget>("demonstrationPage");
        const QRect laidOut = inWindow(page);
        give("S N56");
        QVERIFY(!screenLines().isEmpty());
        QCOMPARE(QApplication::focusWidget(), button("nextButton"));
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(TASKS_DIR "/13-bubble-flag.pas")});
        QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &dropped, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCOMPARE(listingLine(1)->text(), QString("program bubbleflag;"));
        QCOMPARE(control<QWidget>("demonstrationPage"), page);
        QCOMPARE(pages()->currentWidget(), page);
        QCOMPARE(inWindow(page), laidOut);
        QCOMPARE(QApplication::focusWidget(), button("startButton"));
        QCOMPARE(listingLineCount(), 22);
        QCOMPARE(form->findChildren<MemoryCell *>().size(), 3 + 8);
        QVERIFY(!form->findChild<MemoryCell *>("cell:k") &&
                !form->findChild<QLabel *>("variableLabel:k"));
        QCOMPARE(form->findChildren<LabelLayer *>("indices:A").size(), 1);
        QCOMPARE(screen()->lineCount(), 0);
        QCOMPARE(highlightedLine(), 0);
        QCOMPARE(buttonStates(), QString("10010"));
        QCOMPARE(control<QLabel>("stepCounter")->text(), QString("Шаг 0 из 169"));
    }

    void focusStaysWithTheRun() {
        QFETCH(QString, before);
        QFETCH(QString, pressed);
        QFETCH(QString, focusAfter);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        give(before);
        button(qPrintable(pressed))->setFocus();
        QTest::keyClick(button(qPrintable(pressed)), Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }
    void tabReachesEveryControlOfARun() {
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        click("startButton");
        button("nextButton")->setFocus();
        QStringList reached{QApplication::focusWidget()->objectName()};
        for (int n = 0; n < 8; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached.mid(0, 7),
                 (QStringList{"nextButton", "stopButton", "pauseButton", "announceBox",
                              "stepSlider", "paceBox", "screen"}));
        QVERIFY(!reached.mid(7).contains("screen"));  // Tab leaves the screen too
        QCOMPARE(highlightedLine(), 6);
    }

    // Each command of a run is announced, whatever has the focus: the line the step performed,
    // what it wrote and read, what it printed, and how the run goes on or ends.
    void eachCommandIsAnnounced_data() {
        QTest::addColumn<QString>("task");  // a bundled task, a program's text, or the built-in
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QString>("words");
        const QString builtIn;
        QTest::newRow("Start") << builtIn << "S"
                               << "Строка 6: for i := 0 to 10 do. Записано i = 0.";
        QTest::newRow("writing from a variable")
            << builtIn << "S N"
            << "Строка 7: A[i] := i. Записано A[0] = 0, прочитано i = 0.";
        QTest::newRow("printing") << builtIn << "S N24"
                                  << "Строка 9: write(A[i]:3). Прочитано A[0] = 0. На экран: 0.";
        QTest::newRow("a new line") << builtIn << "S N46"
                                    << "Строка 10: writeln. На экран: новая строка.";
        QTest::newRow("writing from a cell")
            << builtIn << "S N57"
            << "Строка 13: A[i] := A[i+1]. Записано A[4] = 5, прочитано A[5] = 5.";
        QTest::newRow("the program's end") << builtIn << "S N93"
                                           << "Программа закончена.";
        QTest::newRow("Stop") << builtIn << "S N3 X"
                              << "Программа закончена.";
        QTest::newRow("a step back") << builtIn << "S N3 B"
                                     << "Шаг назад. Строка 6: for i := 0 to 10 do. Записано i = 1.";
        QTest::newRow("Auto") << builtIn << "A"
                              << "Автоматический прогон. Строка 6: for i := 0 to 10 do. "
                                 "Записано i = 0.";
        QTest::newRow("a tick") << builtIn << "A T"
                                << "Строка 7: A[i] := i. Записано A[0] = 0, прочитано i = 0.";
        QTest::newRow("Pause") << builtIn << "A P"
                               << "Пауза.";
        QTest::newRow("Pause in a run by hand") << builtIn << "S N P"
                                                << "Автоматический прогон.";
        QTest::newRow("a task from a file")
            << "03-shift-left.pas"
            << "S N"
            << "Строка 7: A[i] := 10 * i + 1. Записано A[0] = 1, прочитано i = 0.";
        QTest::newRow("a failing step")
            << "{ Задание: x }\nvar\n  i: integer;\n  A: array[0..2] of integer;\nbegin\n"
               "  i := 3;\n  A[i] := 1\nend.\n"
            << "S N"
            << "Строка 6: A[i] := 1. На экран: Ошибка в строке 6: индекс 3 вне границ массива "
               "A[0..2].";
    }
    void eachCommandIsAnnounced() {
        QFETCH(QString, task);
        QFETCH(QString, commands);
        QFETCH(QString, words);
        QTemporaryDir folder;
        if (task.endsWith(".pas")) {
            QString error;
            QVERIFY2(form->openTaskFile(TASKS_DIR "/" + task, &error), qPrintable(error));
        } else if (!task.isEmpty()) {
            QFile file(folder.filePath("task.pas"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(task.toUtf8());
            file.close();
            QString error;
            QVERIFY2(form->openTaskFile(file.fileName(), &error), qPrintable(error));
        }
        QCOMPARE(announced(), QString("(no notification shown)"));
        button("nextButton")->setFocus();  // not where the words come from
        give(commands);
        QCOMPARE(announced(), words);
    }

    // --- The zoom within the screen ---
    // The window keeps its place through Ctrl+= and Ctrl+−, and comes back to it at 100 %;
    // where the zoomed window would run off the screen's free area, it moves only as far as it
    // must, its frame counted.
    void zoomKeepsThePlace_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QPoint>("place");  // of the frame, from the screen's corner
        QTest::newRow("room to grow") << "wide" << QPoint(432, 240);
        QTest::newRow("full HD, to the right and low") << "fullHd" << QPoint(700, 400);
    }
    void zoomKeepsThePlace() {
        QFETCH(QString, screenName);
        QFETCH(QPoint, place);
        moveToScreen(screenName);
        const QRect room = form->screen()->availableGeometry();
        form->move(room.topLeft() + place);
        QTRY_COMPARE(form->pos(), room.topLeft() + place);
        for (int round = 0; round < 3; ++round) {
            for (int n = 0; n < 3; ++n) {
                pressCtrl(Qt::Key_Equal);
                const QRect frame = form->frameGeometry();
                QVERIFY2(room.contains(frame), qPrintable(QString("%1 %: frame at %2,%3 %4×%5")
                                                              .arg(form->zoomPercent())
                                                              .arg(frame.x())
                                                              .arg(frame.y())
                                                              .arg(frame.width())
                                                              .arg(frame.height())));
                // It moves only where it must: the frame's far edge on the screen's.
                if (frame.topLeft() != room.topLeft() + place)
                    QVERIFY(frame.right() == room.right() || frame.bottom() == room.bottom());
            }
            QCOMPARE(form->zoomPercent(), 150);
            for (int n = 0; n < 3; ++n) pressCtrl(Qt::Key_Minus);
            QCOMPARE(form->zoomPercent(), 100);
            QCOMPARE(form->pos(), room.topLeft() + place);
        }
    }

    // On a full HD screen the whole window, title bar and frame, fits the free area at 150 %,
    // and the button bar is on the screen.
    void zoomedWindowFitsTheScreen() {
        moveToScreen("fullHd");
        const QRect room = form->screen()->availableGeometry();
        form->move(room.topLeft() + QPoint(500, 300));
        for (int n = 0; n < 3; ++n) pressCtrl(Qt::Key_Equal);
        QCOMPARE(form->zoomPercent(), 150);
        QCOMPARE(form->size(), zoomedWindow(1.5));
        QVERIFY(room.contains(form->frameGeometry()));
        const QWidget *bar = control<QWidget>("buttonBar");
        QVERIFY(room.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
    }

    // A step the keys cannot take says why, on the window and to the screen reader, and the
    // zoom stays as it is.
    void aRefusedZoomStepSaysWhy_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full HD at 150 %") << "fullHd" << Qt::Key_Equal << 3 << 150
                                          << "Крупнее нельзя: окно не поместится на экране";
        QTest::newRow("the largest step")
            << "wide" << Qt::Key_Equal << 6 << 250 << "Крупнее нельзя: это наибольший масштаб";
        QTest::newRow("the smallest step")
            << "wide" << Qt::Key_Minus << 2 << 75 << "Мельче нельзя: это наименьший масштаб";
    }
    void aRefusedZoomStepSaysWhy() {
        QFETCH(QString, screenName);
        QFETCH(Qt::Key, key);
        QFETCH(int, presses);
        QFETCH(int, percent);
        QFETCH(QString, reason);
        moveToScreen(screenName);
        for (int n = 0; n < presses; ++n) pressCtrl(key);
        QCOMPARE(form->zoomPercent(), percent);
        auto *notice = control<NoticeBar>("noticeBar");
        QVERIFY(notice);
        QVERIFY(!notice->isVisible());
        const QSize size = form->size();
        pressCtrl(key);
        QCOMPARE(form->zoomPercent(), percent);
        QCOMPARE(form->size(), size);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), reason);
        QVERIFY(inkFits(control<QLabel>("noticeText")));
        QVERIFY(form->rect().contains(notice->geometry()));
        QCOMPARE(announced(), reason);
        // The notice goes by itself; a step that is taken clears it at once.
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 10000);
        pressCtrl(key);
        QVERIFY(notice->isVisible());
        pressCtrl(key == Qt::Key_Equal ? Qt::Key_Minus : Qt::Key_Equal);
        QVERIFY(!notice->isVisible());
    }

    // A step chosen in the box that the screen has no room for shows the largest that fits,
    // and says so.
    void aZoomChosenTooLargeSaysWhatIsShown() {
        moveToScreen("fullHd");
        pages()->setCurrentIndex(2);
        auto *box = control<QComboBox>("zoomBox");
        box->setFocus();
        for (int n = 0; n < 4; ++n) QTest::keyClick(box, Qt::Key_Down);  // to 175 %
        QCOMPARE(form->size(), zoomedWindow(1.5));
        QCOMPARE(box->currentText(), QString("150 %"));
        const QString words("175 % не поместится на экране: окно показано в 150 %");
        QVERIFY(control<NoticeBar>("noticeBar")->isVisible());
        QCOMPARE(control<NoticeBar>("noticeBar")->text(), words);
        QCOMPARE(announced(), words);
    }

    // Ctrl+0 gives every control back its font, the table's headings among them.
    void resetZoomGivesBackEveryFont() {
        give("S N30");
        for (int tab = pages()->count() - 1; tab >= 0; --tab) pages()->setCurrentIndex(tab);
        pages()->setCurrentIndex(4);
        const QHeaderView *header = control<QTableView>("valueTable")->horizontalHeader();
        const QFont headings = header->font();
        const int headingHeight = header->height();
        const QStringList before = controlFonts();
        for (int n = 0; n < 3; ++n) pressCtrl(Qt::Key_Equal);
        QVERIFY(header->font().pixelSize() > headings.pixelSize());
        pressCtrl(Qt::Key_0);
        QCOMPARE(header->font(), headings);
        QCOMPARE(header->height(), headingHeight);
        const QStringList changed = changedFonts(before, controlFonts());
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    }

    // --- The screen's wide lines ---
    // A task that prints ten numbers of four places on one line shows them on one row, as
    // printed: the screen scrolls sideways to the number printed last, and says, to the eye
    // and to the screen reader, that the line is wider than it. At the run's end the window
    // shows two rows of text on the screen, the numbers and the end's message.
    void theScreenKeepsAWideLineWhole() {
        QString error;
        QVERIFY2(form->openTaskFile(TASKS_DIR "/02-reverse.pas", &error), qPrintable(error));
        MemoBox *box = screen();
        auto *sign = control<QLabel>("wideLineSign");
        QVERIFY(sign);
        QVERIFY(!sign->isVisible());
        click("startButton");
        for (int n = 0; n < 200 && box->line(0).size() < 40; ++n) click("nextButton");
        QCOMPARE(screenLines(), QStringList{"   1   4   9   5   3   3   5   9   4   1"});
        QCOMPARE(box->document()->firstBlock().layout()->lineCount(), 1);
        QTRY_VERIFY(box->horizontalScrollBar()->isVisible());
        QTextCursor end(box->document()->firstBlock());
        end.movePosition(QTextCursor::EndOfBlock);
        QVERIFY2(box->viewport()->rect().contains(box->cursorRect(end)),
                 "the number printed last is out of view");
        QVERIFY(sign->isVisible());
        QVERIFY(inkFits(sign));
        QVERIFY(!sign->geometry().intersects(
            QRect(control<QLabel>("screenHeading")->pos(),
                  QFontMetrics(sign->font()).boundingRect("Экран:").size())));
        QAccessibleInterface *told = accessibleNamed("wideLineSign");
        QVERIFY(told && !told->state().invisible);
        QCOMPARE(told->text(QAccessible::Name), QString("строка шире экрана"));
        QCOMPARE(spoken("screen"), QString("Экран — строка шире экрана"));

        QTest::keyClick(form.get(), Qt::Key_End);
        QCOMPARE(screenLines(),
                 (QStringList{"   1   4   9   5   3   3   5   9   4   1", EndMessage}));
        const QImage window = form->grab().toImage();
        QCOMPARE(textRows(window, inWindow(box->viewport()), colours::Cream), 2);
        QVERIFY(sign->isVisible());
        // A task whose lines fit shows no sign.
        form->showBuiltInTask();
        QTest::keyClick(form.get(), Qt::Key_End);
        QCOMPARE(screenLines().last(), EndMessage);
        QVERIFY(!sign->isVisible());
        QTRY_VERIFY(!box->horizontalScrollBar()->isVisible());
        QCOMPARE(spoken("screen"), QString("Экран — "));
    }

    // Grids: a two-dimensional array opened as a learner opens its file is drawn as a grid
    // under its heading, a row's index at its left and a column's under the last row, each
    // element painted as the step marks it, and named A[i][j] in the table of values.
    void gridIsDrawnWithItsIndices_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("low");
        QTest::newRow("Pascal")
            << "grid.pas"
            << QByteArray(
                   "var i, j: integer; A: array[1..2, 1..3] of integer;\nbegin\n"
                   "  for i := 1 to 2 do\n    for j := 1 to 3 do\n"
                   "      A[i, j] := i * 10 + j\nend.\n")
            << 1;
        QTest::newRow("Python") << "grid.py"
                                << QByteArray(
                                       "A = [[0] * 3 for i in range(2)]\n"
                                       "for i in range(2):\n    for j in range(3):\n"
                                       "        A[i][j] = i * 10 + j\n")
                                << 0;
        QTest::newRow("C++") << "grid.cpp"
                             << QByteArray(
                                    "int main() {\n    int A[2][3];\n"
                                    "    for (int i = 0; i < 2; i++)\n"
                                    "        for (int j = 0; j < 3; j++)\n"
                                    "            A[i][j] = i * 10 + j;\n}\n")
                             << 0;
    }
    void gridIsDrawnWithItsIndices() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, text);
        QFETCH(int, low);
        openTaskText(text, fileName);
        const auto at = [&](int row, int column) {
            return cell(QString("A[%1][%2]").arg(low + row).arg(low + column));
        };
        QVERIFY(control<QLabel>("arrayHeading:A"));
        QCOMPARE(control<QLabel>("arrayHeading:A")->text(), QString("Массив A:"));
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) QVERIFY(at(row, column));
        // Up to the step that writes the second row's middle element.
        const QString value = QString::number((low + 1) * 10 + low + 1);
        click("startButton");
        for (int n = 0; n < 40 && at(1, 1)->caption() != value; ++n) click("nextButton");
        QCOMPARE(at(1, 1)->caption(), value);
        QCOMPARE(at(1, 1)->state(), engine::CellState::Written);
        QCOMPARE(at(1, 0)->caption(), QString::number((low + 1) * 10 + low));

        auto *view = control<QWidget>("memoryView");
        const auto box = [&](int row, int column) {
            const MemoryCell *c = at(row, column);
            return QRect(c->mapTo(view, QPoint(0, 0)), c->size());
        };
        for (int row = 0; row < 2; ++row)
            for (int column = 1; column < 3; ++column) {
                QCOMPARE(box(row, column).top(), box(row, 0).top());
                QVERIFY(box(row, column).left() > box(row, column - 1).right() - 4);
            }
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(box(1, column).left(), box(0, column).left());
            QVERIFY(box(1, column).top() > box(0, column).bottom() - 4);
        }
        const QImage drawn = view->grab().toImage();
        const QRect written = box(1, 1).adjusted(4, 4, -4, -4);
        QVERIFY(shareOf(drawn, written, colours::Yellow) > 0.5);
        QVERIFY(shareOf(drawn, box(0, 1).adjusted(4, 4, -4, -4), colours::Yellow) < 0.01);

        // The indices: the rows' at the left of their first cells, level with them; the
        // columns' under the last row, each under its own cell.
        auto *indices = control<LabelLayer>("indices:A");
        QVERIFY(indices);
        QStringList rowsSeen;
        QStringList columnsSeen;
        for (const LabelLayer::Label &label : indices->labels()) {
            const QRect placed(indices->parentWidget()->mapTo(view, label.geometry.topLeft()),
                               label.geometry.size());
            if (placed.right() < box(0, 0).left()) {
                const int row = label.text.toInt() - low;
                QVERIFY(row >= 0 && row < 2);
                QVERIFY2(std::abs(placed.center().y() - box(row, 0).center().y()) <= 3,
                         qPrintable(QString("row %1 index at %2, cell at %3")
                                        .arg(row)
                                        .arg(placed.center().y())
                                        .arg(box(row, 0).center().y())));
                rowsSeen << label.text;
            } else {
                const int column = label.text.toInt() - low;
                QVERIFY(column >= 0 && column < 3);
                QVERIFY(placed.top() >= box(1, column).bottom() - 3);
                QVERIFY(std::abs(placed.center().x() - box(1, column).center().x()) <= 3);
                columnsSeen << label.text;
            }
        }
        QCOMPARE(rowsSeen, (QStringList{QString::number(low), QString::number(low + 1)}));
        QCOMPARE(columnsSeen, (QStringList{QString::number(low), QString::number(low + 1),
                                           QString::number(low + 2)}));

        pages()->setCurrentIndex(4);
        const QAbstractItemModel *table = control<QTableView>("valueTable")->model();
        QStringList headings;
        for (int column = 0; column < table->columnCount(); ++column)
            headings << table->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(headings.contains(QString("A[%1][%2]").arg(low + 1).arg(low + 2)),
                 qPrintable(headings.join(' ')));
    }

    // A grid wider than the view at its cells' first width has them narrower, their captions
    // smaller but still read, and scrolls up and down only.
    void aLargeGridNarrowsItsCells() {
        openTaskText(
            "var i, j: integer;\n  A: array[1..10, 1..18] of integer;\nbegin\n"
            "  for i := 1 to 10 do\n    for j := 1 to 18 do\n      A[i, j] := (i * j) mod 10\n"
            "end.\n");
        auto *view = control<QScrollArea>("memoryView");
        const QList<MemoryCell *> cells = view->findChildren<MemoryCell *>();
        QCOMPARE(cells.size(), 10 * 18 + 2);
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        const QRect shown(QPoint(0, 0), view->viewport()->size());
        for (const MemoryCell *c : cells) {
            QVERIFY2(c->font().pixelSize() >= 18, qPrintable(c->objectName()));
            const QRect box(c->mapTo(view->viewport(), QPoint(0, 0)), c->size());
            QVERIFY2(box.left() >= 0 && box.right() < shown.right(), qPrintable(c->objectName()));
        }
        QVERIFY(cell("A[1][18]")->width() < 60);  // the built-in task's cells are 60 wide
    }

    // Saving and printing: what a full disk, a long handout and a program of many cells do.
private:
    // A file system of 64 KB of its own, in memory, mounted in a temporary folder for as long
    // as it lives. Only root may mount one.
    struct SmallDisk {
        QTemporaryDir folder;
        bool mounted = false;
        SmallDisk() {
            mounted = QProcess::execute(
                          "mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder.path()}) == 0;
        }
        ~SmallDisk() {
            if (mounted)
                QProcess::execute("umount", {folder.path()});
        }
        SmallDisk(const SmallDisk &) = delete;
        SmallDisk &operator=(const SmallDisk &) = delete;
        QString filePath(const QString &name) const { return folder.filePath(name); }
        // Takes what room is left, as a disk filled by other files is; or leaves the disk to be
        // read only, as a locked memory stick is.
        bool fill(bool readOnly) const {
            if (readOnly)
                return QProcess::execute("mount", {"-o", "remount,ro", folder.path()}) == 0;
            QFile filler(filePath("filler"));
            if (!filler.open(QIODevice::WriteOnly))
                return false;
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            return QStorageInfo(folder.path()).bytesAvailable() == 0;
        }
        QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }
    };
    static void writeFile(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    // The file dialog asks before it writes over a file that is there: the learner says yes.
    static void agreeToReplace() {
        QTimer::singleShot(0, [] {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (question != nullptr && question->button(QMessageBox::Yes) != nullptr)
                question->button(QMessageBox::Yes)->click();
        });
    }
    // The print dialog answered with a PDF file, as choosing «Печать в файл» there does.
    void printToPdf(const QString &path) {
        QTest::mouseClick(button("printTableButton"), Qt::LeftButton);
        auto *dialog = shownDialog<QPrintDialog>("printDialog");
        QVERIFY(dialog);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(path);
        dialog->done(QDialog::Accepted);
    }

private Q_SLOTS:
    // On a full disk, or one that may only be read, each save fails with its reason and leaves
    // the old file whole: the own program (whose tab still says it is not saved), the table's
    // CSV and the handout's PDF.
    void aSaveToAFullOrReadOnlyDiskKeepsTheOldFile_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("readOnly");  // the disk made read-only, rather than full
        QTest::addColumn<QString>("reason");
        QTest::newRow("own program") << "prog.pas" << false << "на диске нет места";
        QTest::newRow("table") << "table.csv" << false << "на диске нет места";
        QTest::newRow("handout") << "handout.pdf" << false << "на диске нет места";
        QTest::newRow("own program, read-only") << "prog.pas" << true << "диск только для чтения";
        QTest::newRow("handout, read-only") << "handout.pdf" << true << "диск только для чтения";
    }
    void aSaveToAFullOrReadOnlyDiskKeepsTheOldFile() {
        QFETCH(QString, saved);
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        SmallDisk disk;
        if (!disk.mounted)
            QSKIP("mounting a small tmpfs needs root");
        const QString path = disk.filePath(saved);
        const QByteArray old = "the file saved before\n";
        QString notice;
        if (saved == "prog.pas") {
            ProgramEditor *editor = showOwnProgramPage();
            pasteOver(editor, QString::fromUtf8(old));
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            choosePath(shownDialog<QFileDialog>("saveProgramDialog"), path);
            QCOMPARE(fileBytes(path), old);
            QVERIFY(disk.fill(readOnly));
            pasteOver(editor, "begin\n  writeln(1)\nend.");
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(ownProgramTab(), QString("Своя программа — prog.pas*"));
            QCOMPARE(editor->toPlainText(), QString("begin\n  writeln(1)\nend."));
            notice = "saveFailedNotice";
        } else {
            writeFile(path, old);
            QVERIFY(disk.fill(readOnly));
            click("startButton");
            clickNext(3);
            pages()->setCurrentIndex(4);
            if (saved == "table.csv") {
                QTest::mouseClick(button("saveCsvButton"), Qt::LeftButton);
                agreeToReplace();
                choosePath(shownDialog<QFileDialog>("saveCsvDialog"), path);
                notice = "csvFailedNotice";
            } else {
                printToPdf(path);
                notice = "printFailedNotice";
            }
        }
        QTRY_VERIFY(shownDialog<QMessageBox>(notice));
        const QString said = shownDialog<QMessageBox>(notice)->text();
        QVERIFY2(said.startsWith("Не удалось сохранить файл " + QDir::toNativeSeparators(path) +
                                 ": " + reason),
                 qPrintable(said));
        QCOMPARE(fileBytes(path), old);
        // Nothing half-written is left beside it.
        const QStringList left = readOnly ? QStringList{saved} : QStringList{"filler", saved};
        QCOMPARE(disk.files(), left);
    }

    // The handout of a long run says how many pages it takes and shows their progress while
    // the window answers; giving it up leaves the old PDF as it was and no other file.
    void aLongHandoutShowsItsPagesAndCanBeGivenUp() {
        QTemporaryDir folder;
        const QString task = folder.filePath("long.pas");
        writeFile(task,
                  "var i: integer;\nbegin\n  for i := 1 to 1000 do\n    if i mod 11 = 0 "
                  "then\n      writeln('" +
                      QByteArray(200, 'x') + "')\nend.\n");
        QString error;
        QVERIFY2(form->openTaskFile(task, &error), qPrintable(error));
        const QString pdf = folder.filePath("handout.pdf");
        writeFile(pdf, "the handout printed before");
        pages()->setCurrentIndex(4);
        printToPdf(pdf);
        QProgressDialog *progress = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((progress = shownDialog<QProgressDialog>("handoutProgress")),
                                 5000);
        // Said in the dialog once the handout is laid out, before its pages are drawn.
        const QRegularExpression pageCount("Раздаточный лист: ([\\d\\x{00A0} ]+) лист");
        QTRY_VERIFY_WITH_TIMEOUT(progress->labelText().contains(pageCount), 60000);
        QString count = pageCount.match(progress->labelText()).captured(1);
        count.remove(QRegularExpression("\\D"));
        QVERIFY2(count.toInt() > 100, qPrintable(progress->labelText()));
        QTRY_VERIFY(progress->value() > 0);  // pages drawn between the window's events
        QVERIFY(progress->value() < progress->maximum());
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shownDialog<QProgressDialog>("handoutProgress"), 1000);
        QCOMPARE(fileBytes(pdf), QByteArray("the handout printed before"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{"handout.pdf", "long.pas"}));
        QVERIFY(!shownDialog<QMessageBox>("printFailedNotice"));
        pages()->setCurrentIndex(0);
        click("startButton");
        click("nextButton");
        QCOMPARE(stepCounter()->text(), QString("Шаг 2 из %1").arg(form->recording().length()));
    }

    // A program of more cells than the memory view shows is refused at once, at the
    // declaration that passes the bound, however many arrays it declares and however long it
    // would run.
    void manyArraysAreRefusedAtOnce_data() {
        QTest::addColumn<int>("arrays");
        QTest::addColumn<int>("language");  // downs in the language box, from Pascal
        QTest::addColumn<int>("line");      // where the array that passes the bound is declared
        // i and j and nine arrays of twenty are 182 cells, the tenth passes: on the first line
        // of arrays. In C++ the loops' variables come later: the eleventh, on the second.
        QTest::newRow("100 arrays of 20 in Pascal") << 100 << 0 << 2;
        QTest::newRow("1 000 arrays of 20 in Pascal") << 1000 << 0 << 2;
        QTest::newRow("1 000 arrays of 20 in C++") << 1000 << 2 << 3;
    }
    void manyArraysAreRefusedAtOnce() {
        QFETCH(int, arrays);
        QFETCH(int, language);
        QFETCH(int, line);
        // Ten arrays a line, which keeps the program within its thousand lines.
        QStringList names;
        for (int k = 1; k <= arrays; ++k) names << QString("a%1").arg(k);
        QString text;
        if (language == 0) {
            text = "var i, j: integer;\n";
            for (int k = 0; k < arrays; k += 10)
                text += "  " + names.mid(k, 10).join(", ") + ": array[1..20] of integer;\n";
            text += QString(
                        "begin\n  for i := 1 to 6000 do\n    for j := 1 to 20 do\n"
                        "      a%1[j] := i;\nend.\n")
                        .arg(arrays);
        } else {
            text = "int main() {\n";
            for (int k = 0; k < arrays; k += 10)
                text += "    int " + names.mid(k, 10).join("[20], ") + "[20];\n";
            text += QString(
                        "    for (int i = 0; i < 6000; i++)\n        for (int j = 0; j < 20; "
                        "j++) a%1[j] = i;\n}\n")
                        .arg(arrays);
        }
        ProgramEditor *editor = showOwnProgramPage();
        auto *languages = control<QComboBox>("languageChoice");
        languages->setFocus();
        for (int n = 0; n < language; ++n) QTest::keyClick(languages, Qt::Key_Down);
        editor->setPlainText(text);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        const qint64 ms = clock.elapsed();
        QCOMPARE(pages()->currentIndex(), 3);
        const QString fault = control<QLabel>("programFault")->text();
        QVERIFY2(fault.startsWith(QString("Строка %1, позиция ").arg(line)) &&
                     fault.contains("на экране помещается не больше 200"),
                 qPrintable(fault));
        QVERIFY2(ms < 3000, qPrintable(QString("%1 ms").arg(ms)));
    }

    // Reading files: the editor's paste and its limit, the text kept through a crash, special
    // and huge files, a UTF-8 file with stray bytes, and the words for what cannot be read.
private:
    // A file of `bytes` in `folder`, named `name`.
    static QString writtenFile(const QTemporaryDir &folder, const QString &name,
                               const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }
    // What the settings file holds on the disk, as a crash would leave it.
    static QByteArray settingsOnDisk(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Pasting from a clipboard another program left empty (no formats at all) pastes nothing,
    // and the text stays.
    void pastingAnEmptyClipboardKeepsTheText() {
        ProgramEditor *editor = showOwnProgramPage();
        pasteOver(editor, "begin\n  write(1)\nend.");
        QApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), QString("begin\n  write(1)\nend."));
        QTest::keyClicks(editor, "x");  // the editor goes on taking keys
        QVERIFY(editor->toPlainText().contains('x'));
    }

    // A short while after the typing stops, the text is in the settings file on the disk, so a
    // crash after it loses nothing; the next start shows it.
    void typedTextIsOnTheDiskSoonAfterTyping() {
        QTemporaryDir folder;
        const QString path = folder.filePath("settings.ini");
        {
            Settings settings(path);
            form->keepSettingsIn(settings, true);
            ProgramEditor *editor = showOwnProgramPage();
            editor->selectAll();
            QTest::keyClicks(editor, "{ typed before a crash }");
            QTRY_VERIFY_WITH_TIMEOUT(settingsOnDisk(path).contains("typed before a crash"), 5000);
            form.reset();
        }
        Settings settings(path);
        openNextWindow(settings);
        QCOMPARE(showOwnProgramPage()->toPlainText(), QString("{ typed before a crash }"));
    }

    // A FIFO, a device, a folder, a loop of links or a file that is not there, named as a task
    // or opened as one's own program, is refused at once with its reason in Russian; the task
    // shown and the text typed stay.
    void specialFilesAreRefusedAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("inTheDialog");  // one the open dialog lets the learner choose
        QTest::newRow("FIFO") << "fifo"
                              << "это не обычный файл" << true;
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "это не обычный файл" << true;
        QTest::newRow("folder") << "folder"
                                << "это папка, а не файл" << false;
        QTest::newRow("loop of links") << "loop"
                                       << "ссылки на файл замкнуты в круг" << false;
        QTest::newRow("not there") << "missing"
                                   << "такого файла нет" << false;
    }
    void specialFilesAreRefusedAtOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(bool, inTheDialog);
        QTemporaryDir folder;
        QString path = folder.filePath(kind + ".pas");
        if (kind == "fifo")
            QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
        else if (kind == "/dev/zero")
            path = kind;
        else if (kind == "folder")
            QVERIFY(QDir(folder.path()).mkdir("folder.pas"));
        else if (kind == "loop")
            QVERIFY(QFile::link(path, path));
        // Should the window wait on a FIFO after all, a writer that comes and goes ends the
        // wait, and the time taken shows it.
        std::atomic<bool> done{false};
        std::thread writer([&] {
            for (int n = 0; n < 40 && !done; ++n) QThread::msleep(100);
            // Without waiting for a reader: where there is none, there is nothing to end.
            const int end = kind == "fifo" ? ::open(qPrintable(path), O_WRONLY | O_NONBLOCK) : -1;
            if (end >= 0)
                ::close(end);
        });
        QElapsedTimer clock;
        clock.start();
        QString error;
        const bool opened = form->openTaskFile(path, &error);
        const qint64 taken = clock.elapsed();
        done = true;
        writer.join();
        QVERIFY(!opened);
        QVERIFY2(taken < 1000, qPrintable(QString("%1 ms").arg(taken)));
        QVERIFY2(error.startsWith("Не удалось открыть файл " + QFileInfo(path).fileName() + ": ") &&
                     error.contains(reason),
                 qPrintable(error));
        QCOMPARE(listingLine(1)->text(), programLine(0));
        if (!inTheDialog)
            return;
        ProgramEditor *editor = showOwnProgramPage();
        const QString before = editor->toPlainText();
        QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
        clock.restart();
        choosePath(shownDialog<QFileDialog>("openProgramDialog"), path);
        auto *notice = shownDialog<QMessageBox>("openFailedNotice");
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(notice);
        QVERIFY2(notice->text().contains(reason), qPrintable(notice->text()));
        QCOMPARE(editor->toPlainText(), before);
        notice->accept();
    }

    // A file of a gigabyte (on the disk a few blocks) is refused for its length at once: no
    // more of it is read than the limit and a byte.
    void aHugeFileIsRefusedAtOnce() {
        QTemporaryDir folder;
        QByteArray text;
        while (text.size() < 70000) text += "{ a comment " + QByteArray(100, '-') + " }\n";
        const QString path = writtenFile(folder, "huge.pas", text);
        QVERIFY(QFile::resize(path, qint64(1) << 30));
        QElapsedTimer clock;
        clock.start();
        QString error;
        QVERIFY(!form->openTaskFile(path, &error));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        QVERIFY2(error.contains("длиннее 64 КБ"), qPrintable(error));
    }

    // A file in UTF-8 but for a stray byte or two is read as UTF-8: its letters stay as they
    // are, the stray bytes are shown as such and the first is named by its place; saved from
    // the editor, the Russian text goes back whole.
    void aFewStrayBytesLeaveTheFileUtf8() {
        const QByteArray bytes = QByteArray(
            "{ Задание: Привет }\nbegin\n  { caf\xe9 }\n"
            "  write('Привет')\nend.\n");
        QString error;
        QVERIFY2(openTaskBytes(bytes, &error), qPrintable(error));
        QCOMPARE(listingLine(3)->text().trimmed(), QString("write('Привет')"));
        auto *notice = control<NoticeBar>("noticeBar");
        QVERIFY(notice->isVisible());
        QVERIFY2(notice->text().startsWith("Файл прочитан в UTF-8, но в строке 3, позиции 8"),
                 qPrintable(notice->text()));
        QVERIFY2(announced().startsWith(notice->text()), qPrintable(announced()));

        QTemporaryDir folder;
        const QString path = writtenFile(folder, "stray.pas", bytes);
        ProgramEditor *editor = showOwnProgramPage();
        QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
        choosePath(shownDialog<QFileDialog>("openProgramDialog"), path);
        QCOMPARE(editor->document()->findBlockByNumber(3).text(), QString("  write('Привет')"));
        QCOMPARE(editor->document()->findBlockByNumber(2).text(), QString("  { caf\uFFFD }"));
        auto *told = shownDialog<QMessageBox>("programEncodingNotice");
        QVERIFY(told);
        QVERIFY2(told->text().contains("строке 3, позиции 8"), qPrintable(told->text()));
        told->accept();
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fileBytes(path).contains(QString("write('Привет')").toUtf8()));
    }

    // The editor holds no more than a program may be: a paste or a key past the limit is
    // refused with a word under the editor, and the text stays as it was.
    void theEditorHoldsNoMoreThanTheLimit_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");  // none: a key is typed
        const QString line = QString("{ Привет, это строка комментария }\n");
        QString nearly;
        while ((nearly + line).toUtf8().size() <= 65536) nearly += line;
        nearly += QString(65536 - nearly.toUtf8().size(), 'x');
        QTest::newRow("a paste past it") << QString("begin\nend.") << QString(33000, u'я');
        QTest::newRow("a key at it") << nearly << QString();
    }
    void theEditorHoldsNoMoreThanTheLimit() {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        ProgramEditor *editor = showOwnProgramPage();
        pasteOver(editor, before);
        QCOMPARE(editor->toPlainText(), before);
        editor->moveCursor(QTextCursor::End);
        if (pasted.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_A);
        } else {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        }
        QVERIFY(editor->toPlainText().toUtf8().size() <= 65536);
        QCOMPARE(editor->toPlainText(), before);
        const QString fault = control<QLabel>("programFault")->text();
        QVERIFY2(fault.contains("64 КБ"), qPrintable(fault));
    }

    // An own program of ten megabytes left in the settings does not hold up the start or the
    // tab: the editor takes its first 64 KB and says so.
    void aHugeRememberedProgramIsCutAtTheStart() {
        QTemporaryDir folder;
        const QString path = folder.filePath("settings.ini");
        {
            Settings settings(path);
            QString huge;
            huge.reserve(10 << 20);
            while (huge.size() < (10 << 20)) huge += QString("begin write(1) end.\n");
            settings.setOwnProgram(huge);
            settings.rememberOwnProgram();
        }
        form.reset();
        QElapsedTimer clock;
        clock.start();
        Settings settings(path);
        openNextWindow(settings);
        ProgramEditor *editor = showOwnProgramPage();
        QCoreApplication::processEvents();
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        QVERIFY(editor->toPlainText().toUtf8().size() <= 65536);
        QVERIFY(editor->toPlainText().startsWith("begin write(1) end.\n"));
        const QString fault = control<QLabel>("programFault")->text();
        QVERIFY2(fault.contains("64 КБ"), qPrintable(fault));
    }

    // A NUL in a task file is named by its place in words, with no NUL of its own in the message
    // (which would cut it where it is printed); pasted into the editor, where it would show as
    // a box, it is refused by its place in the text pasted.
    void aNulIsNamedByItsPlace() {
        QString error;
        QVERIFY(!openTaskBytes(QByteArray("begin\n  write(1)\0\nend.\n", 23), &error));
        QVERIFY2(error.startsWith("task.pas, строка 2, позиция 11: ") && !error.contains(QChar(0)),
                 qPrintable(error));
        ProgramEditor *editor = showOwnProgramPage();
        pasteOver(editor, "begin\nend.");
        QApplication::clipboard()->setText(QString::fromUtf8("write(1)\n  write(2)\0", 20));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), QString("begin\nend."));
        const QString fault = control<QLabel>("programFault")->text();
        QVERIFY2(fault.startsWith("Текст не вставлен: в его строке 2, позиции 11 ") &&
                     !fault.contains(QChar(0)),
                 qPrintable(fault));
    }

    // Calls. A program of procedures and functions, typed as one's own, runs as any other: its
    // globals are the cells (a routine's parameters and locals are not among them), the call
    // is a step on the calling line and the entry one on the routine's header.
    void ownProgramWithCallsRunsStepByStep() {
        ProgramEditor *editor = showOwnProgramPage();
        editor->setPlainText(
            "var k: integer;\nprocedure P(n: integer);\nbegin\n  if n > 0 then\n  begin\n"
            "    write(n);\n    P(n - 1)\n  end\nend;\nbegin\n  P(3);\n  k := 7\nend.");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        QVERIFY(cell("k"));
        QVERIFY(!cell("n"));
        click("startButton");
        QCOMPARE(highlightedLine(), 11);
        click("nextButton");
        QCOMPARE(highlightedLine(), 2);
        click("nextButton");
        QCOMPARE(highlightedLine(), 4);
        for (int n = 0; n < 100 && highlightedLine() != 12; ++n) click("nextButton");
        QCOMPARE(cell("k")->caption(), QString("7"));
        QCOMPARE(cell("k")->state(), engine::CellState::Written);
        clickNextToTheEnd(100);
        QCOMPARE(screenLines(), (QStringList{"321", EndMessage}));
    }

    // C++ functions. A recursion opened as a C++ task shows each call's frame with its
    // parameters and locals, and a reference parameter as standing for the caller's cell,
    // which a write through it changes where it lives; the returns are spoken with their
    // values, and the run prints what g++'s program prints.
    void cppRecursionShowsItsFramesAndSpeaksItsCalls() {
        openTaskText(
            "#include <iostream>\nusing namespace std;\nint total;\n"
            "void add(int &to, int v) {\n    to += v;\n}\n"
            "int down(int n) {\n    int t = n * 2;\n    if (n <= 1)\n        return t;\n"
            "    add(total, t);\n    return down(n - 1) + 1;\n}\n"
            "int main() {\n    cout << down(3) << endl;\n}\n",
            "down.cpp");
        auto *frames = control<FramesView>("framesView");
        give("S N");  // the call on line 15, and the entry on down's header
        QVERIFY2(announced().startsWith("Вызов down(3). Строка 7"), qPrintable(announced()));
        give("N");  // int t = 6
        QCOMPARE(frames->lines(), (QStringList{"Вызовы (1):", "down(3):   n = 3   t = 6"}));
        for (int n = 0; n < 20 && highlightedLine() != 5; ++n) give("N");  // to += v
        QCOMPARE(frames->lines(), (QStringList{"Вызовы (2):", "down(3):   n = 3   t = 6",
                                               "add(0, 6):   to → total   v = 6"}));
        QCOMPARE(cell("total")->caption(), QString("6"));
        QCOMPARE(cell("total")->state(), engine::CellState::Written);
        for (int n = 0; n < 100 && !announced().contains("вернула"); ++n) give("N");
        QVERIFY2(announced().startsWith("down(1) вернула 2. Строка 10"), qPrintable(announced()));
        QCOMPARE(cell("total")->caption(), QString("10"));
        clickNextToTheEnd(200);
        const QStringList screen = screenLines();
        QCOMPARE(screen.first(), QString("4"));
        QCOMPARE(screen.last(), EndMessage);
    }

    // The view of calls. A var parameter names the caller's cell it stands for, and a cell
    // written through it turns yellow where it lives, among the program's cells; the frame's
    // own cells are marked as those are, and the current call stays marked.
    void callViewVarParameterNamesTheCellItStandsFor() {
        openBundledTask("Обмен через параметры-переменные");
        QVERIFY(form->windowTitle().startsWith("19-swap-var.pas"));
        auto *frames = control<FramesView>("framesView");
        give("S");
        for (int n = 0; n < 100 && frames->lines().size() < 2; ++n) give("N");
        QCOMPARE(frames->lines(),
                 (QStringList{"Вызовы (1):", "Swap(3, 4):   x → A[1]   y → A[6]   t = ?!"}));
        QLabel *line = control<QLabel>("frameLine0");
        QCOMPARE(frames->currentLine(), line);
        QCOMPARE(yellowRuns(line), 1);  // the current call's name alone
        give("N");                      // t := x, the listing's line 10 below the task's words
        QCOMPARE(highlightedLine(), 10);
        QCOMPARE(frames->lines().value(1), QString("Swap(3, 4):   x → A[1]   y → A[6]   t = 3"));
        QCOMPARE(yellowRuns(line), 2);  // and t, written
        QCOMPARE(cell("A[1]")->state(), engine::CellState::Read);
        give("N");  // x := y writes A[1]
        QCOMPARE(highlightedLine(), 11);
        QCOMPARE(cell("A[1]")->caption(), QString("4"));
        QCOMPARE(cell("A[1]")->state(), engine::CellState::Written);
        QCOMPARE(cell("A[6]")->state(), engine::CellState::Read);
        const QImage memory = form->grab().toImage();
        const qreal scale = memory.devicePixelRatio();
        const QPoint a1 = cell("A[1]")->mapTo(form.get(), cell("A[1]")->rect().center());
        QCOMPARE(memory.pixelColor(a1 * scale + QPoint(0, 12 * int(scale))), colours::Yellow);
        QCOMPARE(yellowRuns(line), 1);  // t only read now, and not by this step
    }

    // A frame's parameter read by a step turns orange in it, as a read cell of the program's.
    void callViewMarksTheCellsAFrameReads() {
        openBundledTask("Значение рекурсивной функции");
        auto *frames = control<FramesView>("framesView");
        give("S");
        for (int n = 0; n < 100 && highlightedLine() != 5; ++n) give("N");
        QCOMPARE(highlightedLine(), 5);  // if n <= 2, in F(6), below the task's words
        QCOMPARE(frames->lines().value(1), QString("F(6):   n = 6   F = ?!"));
        QVERIFY(colourRuns(frames->currentLine(), colours::ReadOrange) == 1);
        give("N2");  // the call on line 8 reads n again; F(5)'s entry writes its own n
        QCOMPARE(frames->lines().value(2), QString("F(5):   n = 5   F = ?!"));
        QCOMPARE(colourRuns(control<QLabel>("frameLine0"), colours::ReadOrange), 0);
        QCOMPARE(yellowRuns(frames->currentLine()), 2);
    }

    // The table of values says for every step which call it is in and that call's cells, as
    // the frames show them after the step; the main program's steps leave both empty. The
    // columns are wide enough for their longest text.
    void callViewTableSaysWhichCallEachStepIsIn() {
        openBundledTask("Обмен через параметры-переменные");
        ValueTable *table = control<ValueTablePage>("valueTablePage")->table();
        auto *frames = control<FramesView>("framesView");
        give("S");
        int inCalls = 0;
        for (int n = 0; n < 100 && button("nextButton")->isEnabled(); ++n) {
            const QStringList row = table->rowsOfText().last();
            const QStringList shown = frames->lines();
            if (shown.size() == 1) {
                QCOMPARE(row[3], QString());
                QCOMPARE(row[4], QString());
                give("N");
                continue;
            }
            ++inCalls;
            const QString innermost = shown.last();
            QVERIFY2(innermost.startsWith(row[3] + ":") || innermost.startsWith(row[3] + " "),
                     qPrintable(innermost + " | " + row[3]));
            QCOMPARE(innermost.section(":   ", 1), QString(row[4]).replace(", ", "   "));
            give("N");
        }
        QCOMPARE(inCalls, 3 * 5);  // three swaps of an entry, three statements and a return
        const QList<QStringList> rows = table->rowsOfText();
        QCOMPARE(rows[0].mid(2, 4), (QStringList{"Текст строки", "Вызов", "Ячейки вызова", "i"}));
        const int entry =
            int(std::find_if(rows.begin(), rows.end(),
                             [](const QStringList &r) { return r[2].startsWith("procedure"); }) -
                rows.begin());
        QVERIFY(entry < rows.size());
        QCOMPARE(rows[entry][3], QString("Swap(3, 4)"));
        QCOMPARE(rows[entry][4], QString("x → A[1], y → A[6], t = ?!"));

        pages()->setCurrentIndex(4);
        auto *view = control<QTableView>("valueTable");
        QVERIFY(view && view->isVisible());
        const QFontMetrics metrics(view->font());
        for (int column : {3, 4}) {
            int widest = 0;
            for (const QStringList &r : rows.mid(1))
                widest = std::max(widest, metrics.horizontalAdvance(r[column]));
            QVERIFY2(view->columnWidth(column) >= widest, qPrintable(QString::number(column)));
        }
    }

    // A task stated by what it prints takes the pupil's prediction of its output, compared as
    // the exam compares an answer: blanks and line breaks aside. A wrong one says where it
    // parts from the output; an empty one is refused with a message. Each row's text is made
    // from what the run prints, which fpc_test holds to Free Pascal for every bundled task.
    void callViewChecksAPredictionOfTheOutput_data() {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("change");  // what is done to the output before it is typed
        QTest::addColumn<QString>("summary");
        QTest::newRow("as printed") << "Рекурсия печатает числа"
                                    << "as printed"
                                    << "Вывод верен.";
        QTest::newRow("no blanks") << "Рекурсия печатает числа"
                                   << "no blanks"
                                   << "Вывод верен.";
        QTest::newRow("a blank between each") << "Рекурсия печатает после вызова"
                                              << "spaced"
                                              << "Вывод верен.";
        QTest::newRow("third changed") << "Рекурсия печатает числа"
                                       << "third changed"
                                       << "Вывод неверен: расходится с программой в 3-м знаке "
                                          "(без пробелов).";
        QTest::newRow("the last left out")
            << "Рекурсия печатает числа"
            << "the last left out"
            << "Вывод неверен: начало верное (знаков без пробелов: %1), но программа печатает "
               "больше.";
        QTest::newRow("one more") << "Рекурсия печатает после вызова"
                                  << "one more"
                                  << "Вывод неверен: программа печатает меньше: всего знаков без "
                                     "пробелов %1.";
        QTest::newRow("nothing") << "Значение рекурсивной функции"
                                 << "nothing"
                                 << "Впишите, что напечатает программа.";
        QTest::newRow("an array task, its output alone") << "Функция над массивом"
                                                         << "as printed"
                                                         << "Вывод верен.";
    }
    void callViewChecksAPredictionOfTheOutput() {
        QFETCH(QString, task);
        QFETCH(QString, change);
        QFETCH(QString, summary);
        openBundledTask(task);
        QString printed = QString::fromStdString(form->recording().printedText());
        QVERIFY(!printed.trimmed().isEmpty());
        QString bare = printed;
        bare.remove(' ').remove('\n');
        if (change == "no blanks")
            printed = bare;
        else if (change == "spaced")
            printed = bare.split("", Qt::SkipEmptyParts).join(' ');
        else if (change == "third changed")
            printed =
                bare.left(2) + (bare[2] == '9' ? '0' : QChar(bare[2].unicode() + 1)) + bare.mid(3);
        else if (change == "the last left out")
            printed = bare.chopped(1);
        else if (change == "one more")
            printed = bare + "7";
        else if (change == "nothing")
            printed.clear();
        printed.replace('\n', ' ');
        pages()->setCurrentIndex(5);
        QLineEdit *output = control<QLineEdit>("prediction:output");
        QVERIFY(output && output->isVisible());
        QVERIFY(control<QLabel>("outputRule")
                    ->text()
                    .startsWith("Пробелы и переводы строк не учитываются"));
        if (task == "Функция над массивом")
            QVERIFY(predictionField("A[1]"));  // its array's fields too, left empty
        else
            QVERIFY(output->hasFocus());
        QTest::keyClicks(output, printed);
        QTest::keyClick(output, Qt::Key_Return, Qt::ControlModifier);
        if (summary.contains("%1"))
            summary = summary.arg(bare.size() - (change == "one more" ? 0 : 1));
        QCOMPARE(control<QLabel>("predictionSummary")->text(), summary);
        QCOMPARE(announced(), summary);
        const bool right = summary == "Вывод верен.";
        QCOMPARE(output->palette().color(QPalette::Base),
                 right ? colours::RightGreen
                       : (change == "nothing" ? colours::FaultLine : colours::WrongPink));
        if (change == "nothing")
            return;
        QVERIFY(!control<QLabel>("verdict:output")->text().contains("Программа печатает"));
        QTest::mouseClick(button("revealButton"), Qt::LeftButton);
        const QString shown = control<QLabel>("verdict:output")->text();
        QVERIFY2(shown.endsWith("Программа печатает: " +
                                QString::fromStdString(form->recording().printedText())
                                    .trimmed()
                                    .replace('\n', " / ")),
                 qPrintable(shown));
    }

    // A tree of 1 973 calls: End on the demonstration tab shows every call returned; a click on
    // a call deep in it shows the step it began with, that call in yellow and the calls made
    // after it not yet drawn, at once whatever the distance between the two steps.
    void callViewTreeShowsAFarStepAsANextDoes() {
        openTaskText(
            "var k: integer;\nfunction F(n: integer): integer;\nbegin\n"
            "  if n < 2 then F := n\n  else F := F(n - 1) + F(n - 2)\nend;\n"
            "begin\n  k := F(15)\nend.\n");
        const std::vector<engine::CallRecord> &calls = form->recording().calls();
        QCOMPARE(int(calls.size()), 1973);
        give("S");
        QTest::keyClick(form.get(), Qt::Key_End);
        pages()->setCurrentIndex(6);
        auto *tree = control<CallTreeView>("callTreeView");
        QCOMPARE(tree->callsMade(), 1973);
        QCOMPARE(tree->currentCall(), -1);
        QCOMPARE(tree->nodeText(0), QString("F(15) = 610"));

        // The first call of the second half, which makes calls of its own.
        int chosen = int(calls.size()) / 2;
        while (calls[std::size_t(chosen) + 1].parent != chosen) ++chosen;
        const QRectF node = tree->mapToScene(tree->nodeRect(chosen)).boundingRect();
        tree->ensureVisible(node.adjusted(0, 0, 0, 100), 40, 40);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->nodeRect(chosen).center());
        const QImage shown = tree->viewport()->grab().toImage();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(form->runControl().shownStep(), calls[std::size_t(chosen)].enteredAt);
        QCOMPARE(tree->currentCall(), chosen);
        QCOMPARE(tree->callsMade(), chosen + 1);
        QCOMPARE(QColor(shown.pixel(tree->nodeRect(chosen).center() + QPoint(0, 8))),
                 colours::Yellow);
        QCOMPARE(tree->nodeText(0), QString("F(15)"));  // running again
        // Its first call, not made yet, leaves its place blank.
        const QRect unmade = tree->nodeRect(chosen + 1).intersected(tree->viewport()->rect());
        QVERIFY(!unmade.isEmpty());
        QCOMPARE(inkBounds(shown, unmade, QColor(shown.pixel(unmade.topLeft()))), QRect());
        // The Next that enters it draws it, the one it was made in no longer current.
        pages()->setCurrentIndex(0);
        for (int n = 0; n < 5 && tree->currentCall() == chosen; ++n) give("N");
        QCOMPARE(tree->currentCall(), chosen + 1);
        pages()->setCurrentIndex(6);
        const QImage next = tree->viewport()->grab().toImage();
        QCOMPARE(QColor(next.pixel(tree->nodeRect(chosen + 1).center() + QPoint(0, 8))),
                 colours::Yellow);
        QVERIFY(QColor(next.pixel(tree->nodeRect(chosen).center() + QPoint(0, 8))) !=
                colours::Yellow);
    }

    // Input. The box "Ввод" beside the editor holds what the program reads: typed into as a
    // user types, it records the run again; the read fills its cells (yellow), the part read by
    // the step shown is marked in the box, and a read past its end fails as a fault does.
    QString inputMarked() const {
        const auto *box = control<QPlainTextEdit>("inputBox");
        const QList<QTextEdit::ExtraSelection> marks = box->extraSelections();
        return marks.isEmpty() ? QString() : marks.front().cursor.selectedText();
    }
    // A task that reads shows its input above the cells of the run, the part read by the step
    // shown marked as a read cell is; going back unmarks it. A task that reads nothing shows none.
    void theInputStandsBesideTheRun() {
        QString error;
        QVERIFY2(form->openTaskFile(TASKS_DIR "/24-read-array.pas", &error), qPrintable(error));
        auto *input = control<InputView>("inputView");
        QVERIFY(input);
        QCOMPARE(control<QLabel>("inputHeading")->text(), QString("Ввод:"));
        QCOMPARE(input->readCharacters(), 0);
        click("startButton");
        for (int n = 0; n < 10 && cell("A[2]")->state() != engine::CellState::Written; ++n)
            click("nextButton");
        QCOMPARE(cell("A[2]")->caption(), QString("8"));
        QCOMPARE(input->readCharacters(), 3);  // "3 8" of "3 8 1 9 4"
        auto *lines = control<QLabel>("inputLines");
        const QImage shown = lines->grab().toImage();
        QVERIFY(shareOf(shown, shown.rect(), colours::ReadOrange) > 0.05);
        clickNextToTheEnd(100);
        QCOMPARE(input->readCharacters(), 9);
        form->goToStep(1);
        QCOMPARE(input->readCharacters(), 0);
        QVERIFY2(form->openTaskFile(TASKS_DIR "/02-reverse.pas", &error), qPrintable(error));
        QVERIFY(form->findChild<InputView *>("inputView") == nullptr);
    }

    void typingTheInputRecordsTheRunAgain() {
        ProgramEditor *editor = showOwnProgramPage();
        editor->setPlainText(
            "var s, t: integer;\nbegin\n  readln(s, t);\n  if (s > 10) or "
            "(t > 10) then writeln('YES') else writeln('NO')\nend.");
        auto *box = control<QPlainTextEdit>("inputBox");
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, "1 2");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        click("startButton");
        clickNextToTheEnd(10);
        QCOMPARE(screenLines(), (QStringList{"NO", "", "", EndMessage}));
        pages()->setCurrentIndex(3);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "1");  // "1 21": t is now past 10
        pages()->setCurrentIndex(0);
        click("startButton");  // its first step is the read
        QCOMPARE(highlightedLine(), 3);
        QCOMPARE(cell("t")->caption(), QString("21"));
        QCOMPARE(cell("t")->state(), engine::CellState::Written);
        QCOMPARE(inputMarked(), QString("1 21"));
        pages()->setCurrentIndex(3);  // the read part is painted in the box, not over it
        const QImage shown = box->viewport()->grab().toImage();
        QVERIFY(shareOf(shown, shown.rect(), colours::ReadOrange) > 0.003);
        QVERIFY(!control<QLabel>("inputCaption")
                     ->geometry()
                     .intersects(control<QComboBox>("languageChoice")->geometry()));
        pages()->setCurrentIndex(0);
        clickNextToTheEnd(10);
        QCOMPARE(screenLines(), (QStringList{"YES", "", "", EndMessage}));
        pages()->setCurrentIndex(3);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "5");
        pages()->setCurrentIndex(0);
        click("startButton");
        clickNextToTheEnd(10);
        QVERIFY2(screenLines().last().contains("ввод кончился"), qPrintable(screenLines().last()));
    }
    // A program in each language reads the box's lines as its input, typed as a user types.
    void eachLanguageReadsTheBox_data() {
        QTest::addColumn<int>("downs");  // presses of Down in the language box, from Pascal
        QTest::addColumn<QString>("program");
        QTest::newRow("Pascal") << 0
                                << "var s, t: integer;\nbegin\n  read(s);\n  readln(t);\n"
                                   "  writeln(s * t)\nend.";
        QTest::newRow("Python") << 1 << "s = int(input())\nt = int(input())\nprint(s * t)\n";
        QTest::newRow("C++") << 2
                             << "#include <iostream>\nusing namespace std;\nint main() {\n"
                                "    int s, t;\n    cin >> s >> t;\n    cout << s * t << "
                                "endl;\n}\n";
    }
    void eachLanguageReadsTheBox() {
        QFETCH(int, downs);
        QFETCH(QString, program);
        ProgramEditor *editor = showOwnProgramPage();
        auto *language = control<QComboBox>("languageChoice");
        language->setFocus();
        for (int n = 0; n < 2; ++n) QTest::keyClick(language, Qt::Key_Up);
        for (int n = 0; n < downs; ++n) QTest::keyClick(language, Qt::Key_Down);
        editor->setPlainText(program);
        auto *box = control<QPlainTextEdit>("inputBox");
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, "6");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "7");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        click("startButton");
        clickNextToTheEnd(20);
        QCOMPARE(screenLines().first(), QString("42"));
        QCOMPARE(screenLines().last(), EndMessage);
    }

    // A word where a number is due fails the run at its read, the word marked as read; mended
    // in the box, the run reads the number. A program that reads nothing keeps its run as it
    // stands while the box changes.
    void aWordInTheBoxFailsTheReadUntilMended() {
        showOwnProgramPage()->setPlainText(
            "var a: integer;\nbegin\n  read(a);\n  writeln(a * 2)\nend.");
        auto *box = control<QPlainTextEdit>("inputBox");
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, "x7");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        click("startButton");
        QVERIFY2(screenLines().last().contains("«x7» — не целое число"),
                 qPrintable(screenLines().last()));
        QCOMPARE(inputMarked(), QString("x7"));
        pages()->setCurrentIndex(3);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);  // "7"
        pages()->setCurrentIndex(0);
        click("startButton");
        clickNextToTheEnd(10);
        QCOMPARE(screenLines().first(), QString("14"));

        showOwnProgramPage()->setPlainText("var a: integer;\nbegin\n  a := 1;\n  a := a + 1\nend.");
        QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        click("startButton");
        QCOMPARE(highlightedLine(), 3);
        pages()->setCurrentIndex(3);
        box->setFocus();
        QTest::keyClicks(box, "5");
        pages()->setCurrentIndex(0);
        QCOMPARE(highlightedLine(), 3);  // still the run under way
        click("nextButton");
        QCOMPARE(highlightedLine(), 4);
    }

    // The input typed is kept in the settings, and the next window's own program reads it.
    void typedInputComesBackWithTheNextWindow() {
        QTemporaryDir folder;
        const QString program = "var a: integer;\nbegin\n  readln(a);\n  writeln(a + 1)\nend.";
        {
            Settings settings(folder.filePath("settings.ini"));
            form->keepSettingsIn(settings, false);
            showOwnProgramPage()->setPlainText(program);
            auto *box = control<QPlainTextEdit>("inputBox");
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, "41");
            QTest::mouseClick(button("showProgramButton"), Qt::LeftButton);
        }
        Settings settings(folder.filePath("settings.ini"));
        openNextWindow(settings);
        QCOMPARE(listingLine(3)->text(), QString("  readln(a);"));
        click("startButton");
        clickNextToTheEnd(10);
        QCOMPARE(screenLines().first(), QString("42"));
        pages()->setCurrentIndex(3);
        QCOMPARE(control<QPlainTextEdit>("inputBox")->toPlainText(), QString("41"));
    }

    // F1 tells where the input comes from and how a program reads it.
    void helpTellsHowToGiveTheInput() {
        QTest::keyClick(form.get(), Qt::Key_F1);
        auto *help = shownDialog<HelpDialog>("helpDialog");
        QVERIFY(help);
        const QString text = help->text()->toPlainText();
        for (const char *words : {"Ввод", "поле «Ввод»", "readln(a, b)", "n = int(input())",
                                  "a, b = map(int, input().split())", "cin >> a >> b;"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
        QTest::keyClick(form.get(), Qt::Key_F1);
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
