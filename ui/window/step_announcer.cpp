#include "step_announcer.h"

#include <QAccessibleWidget>

#include "demonstration_page.h"
#include "listing_line.h"
#include "memo_box.h"
#include "memory_cell.h"

namespace {

// Screen readers speak an object of this role when it is shown; a plain widget's showing is
// not worth their notice.
QAccessibleInterface *notificationFor(const QString &className, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (className != QLatin1String("StepAnnouncer") || !widget)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Notification);
}

QStringList screenLines(const DemonstrationPage &page) {
    QStringList lines;
    const MemoBox *screen = page.screen();
    for (int j = 0; j < screen->lineCount(); ++j) lines << screen->line(j);
    return lines;
}

// The current line by its number and its statement, without the indent and the semicolon.
QString lineWords(const DemonstrationPage &page) {
    const int number = page.currentLine();
    QString text = page.listingLine(number)->text().trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return QStringLiteral("Строка %1: %2").arg(number).arg(text);
}

QString cellWords(const DemonstrationPage &page, engine::CellState state) {
    QStringList cells;
    for (const MemoryCell *cell : page.cells())
        if (cell->state() == state)
            cells << QStringLiteral("%1 = %2").arg(cell->variable(), cell->valueWords());
    return cells.join(QStringLiteral(", "));
}

// What the step did to the memory: the cells just written, then the cells being read.
QString memoryWords(const DemonstrationPage &page) {
    QStringList parts;
    const QString written = cellWords(page, engine::CellState::Written);
    if (!written.isEmpty())
        parts << QStringLiteral("записано ") + written;
    const QString read = cellWords(page, engine::CellState::Read);
    if (!read.isEmpty())
        parts << QStringLiteral("прочитано ") + read;
    QString words = parts.join(QStringLiteral(", "));
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

// What the screen gained, as it reads: the printed text without its padding, and a new line
// where the printing went on to one. A screen erased, or cut back by a step back, gained
// nothing but what was printed on it since.
QString printedWords(const QStringList &before, const QStringList &after) {
    const QString was = before.join(QLatin1Char('\n'));
    const QString now = after.join(QLatin1Char('\n'));
    QString added;
    if (now.startsWith(was))
        added = now.mid(was.size());
    else if (!was.startsWith(now))
        added = now;
    if (added.isEmpty())
        return {};
    const QString newLine = QStringLiteral("новая строка");
    QStringList words;
    const QStringList pieces = added.split(QLatin1Char('\n'));
    for (int j = 0; j < pieces.size(); ++j) {
        if (j > 0 && (words.isEmpty() || words.back() != newLine))
            words << newLine;
        const QString text = pieces[j].simplified();
        if (!text.isEmpty())
            words << text;
    }
    return QStringLiteral("На экран: ") + words.join(QStringLiteral(", "));
}

// Sentences, each ending with a full stop, in one message.
QString message(const QStringList &sentences) {
    QStringList said;
    for (const QString &sentence : sentences) {
        if (sentence.isEmpty())
            continue;
        said << (sentence.endsWith(QLatin1Char('.')) ? sentence : sentence + QLatin1Char('.'));
    }
    return said.join(QLatin1Char(' '));
}

}  // namespace

StepAnnouncer::StepAnnouncer(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stepAnnouncer"));
    QAccessible::installFactory(notificationFor);  // once: Qt keeps a factory only once
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
}

void StepAnnouncer::setOn(bool on) {
    on_ = on;
}

void StepAnnouncer::noteBefore(const DemonstrationPage &page, const engine::RunControl &run) {
    screenBefore_ = screenLines(page);
    stepsBefore_ = run.stepsTaken();
    modeBefore_ = run.mode();
}

void StepAnnouncer::announceChange(const DemonstrationPage &page, const engine::RunControl &run) {
    const QStringList screenAfter = screenLines(page);
    const bool changed = run.stepsTaken() != stepsBefore_ || run.mode() != modeBefore_ ||
                         screenAfter != screenBefore_;
    if (on_ && changed)
        say(describeChange(page, run, screenAfter));
}

QString StepAnnouncer::describeChange(const DemonstrationPage &page, const engine::RunControl &run,
                                      const QStringList &screenAfter) const {
    const bool lineShown = page.currentLine() > 0;
    QStringList sentences;
    if (run.mode() == engine::RunMode::Idle) {
        // The run is over: at the program's end or its stop, or at the line that failed, whose
        // fault the screen tells; the cells still show the step before it.
        if (!lineShown)
            return QStringLiteral("Программа закончена.");
        sentences << lineWords(page);
    } else {
        const bool modeChanged = run.mode() != modeBefore_;
        if (modeChanged && run.mode() == engine::RunMode::Automatic)
            sentences << QStringLiteral("Автоматический прогон");
        if (modeChanged && run.mode() == engine::RunMode::Paused)
            sentences << QStringLiteral("Пауза");
        if (!modeChanged && run.stepsTaken() < stepsBefore_)
            sentences << QStringLiteral("Шаг назад");
        if (run.stepsTaken() != stepsBefore_ && lineShown)
            sentences << lineWords(page) << memoryWords(page);
    }
    sentences << printedWords(screenBefore_, screenAfter);
    return message(sentences);
}

// Shown again, the notification is spoken anew, even with the words it had. It is shown once,
// with the first message; for each later one screen readers are told that it went and came
// back with new words, which is all they learn of a real hide and show. Really hiding and
// showing it cost each step a relayout request and, on X11, a round trip to the server for the
// pointer's place.
void StepAnnouncer::say(const QString &words) {
    if (isHidden()) {
        setAccessibleName(words);
        show();
        return;
    }
    QAccessibleEvent gone(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&gone);
    setAccessibleName(words);
    QAccessibleEvent back(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&back);
}
