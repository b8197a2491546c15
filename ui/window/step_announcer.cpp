#include "window/step_announcer.h"

#include <QAccessibleWidget>

#include "widgets/memory_cell.h"

namespace {

// Screen readers speak an object of this role when it is shown; a plain widget's showing is
// not worth their notice.
QAccessibleInterface *notificationFor(const QString &className, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (className != QLatin1String("StepAnnouncer") || !widget)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Notification);
}

QStringList screenLines(const engine::KeepingDisplay &shown) {
    QStringList lines;
    lines.reserve(qsizetype(shown.screen().size()));
    for (const std::string &line : shown.screen()) lines << QString::fromStdString(line);
    return lines;
}

// The cells in a state, as they stand in the window: the arrays' elements, then the variables.
QString cellWords(const engine::KeepingDisplay &shown, const engine::StepRecord &now,
                  engine::CellState state) {
    QStringList cells;
    const std::vector<engine::CellId> &ids = shown.cells();
    for (const bool elements : {true, false})
        for (std::size_t c = 0; c < ids.size(); ++c)
            if (ids[c].isElement() == elements && now.states[c] == state)
                cells << QStringLiteral("%1 = %2").arg(QString::fromStdString(ids[c].label()),
                                                       cellValueWords(now.captions[c]));
    return cells.join(QStringLiteral(", "));
}

// What the step did to the memory: the cells just written, then the cells being read.
QString memoryWords(const engine::KeepingDisplay &shown, const engine::StepRecord &now) {
    QStringList parts;
    const QString written = cellWords(shown, now, engine::CellState::Written);
    if (!written.isEmpty())
        parts << QStringLiteral("записано ") + written;
    const QString read = cellWords(shown, now, engine::CellState::Read);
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

void StepAnnouncer::setListing(const QStringList &lines) {
    listing_ = lines;
}

// The line by its number and its statement, without the indent and the semicolon.
QString StepAnnouncer::lineWords(int number) const {
    QString text = listing_.value(number - 1).trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return QStringLiteral("Строка %1: %2").arg(number).arg(text);
}

void StepAnnouncer::noteBefore(const engine::KeepingDisplay &shown, const engine::RunControl &run) {
    screenBefore_ = screenLines(shown);
    framesBefore_ = shown.frames();
    stepsBefore_ = run.stepsTaken();
    modeBefore_ = run.mode();
}

void StepAnnouncer::announceChange(engine::KeepingDisplay &shown, const engine::RunControl &run) {
    const QStringList screenAfter = screenLines(shown);
    const bool changed = run.stepsTaken() != stepsBefore_ || run.mode() != modeBefore_ ||
                         screenAfter != screenBefore_;
    if (on_ && changed)
        say(describeChange(shown, run, screenAfter));
}

// A call entered ("вызов F(3)") or returning ("F(3) вернула 5") since the words before: the
// innermost call, where it is new or has just returned.
QString StepAnnouncer::callWords(const std::vector<engine::FrameShown> &frames) const {
    if (frames.empty())
        return {};
    const engine::FrameShown &innermost = frames.back();
    const QString call = QString::fromStdString(innermost.call);
    if (innermost.returned)
        return innermost.result.empty() ? QStringLiteral("%1 закончилась").arg(call)
                                        : QStringLiteral("%1 вернула %2")
                                              .arg(call, QString::fromStdString(innermost.result));
    const bool entered = frames.size() > framesBefore_.size();
    return entered ? QStringLiteral("Вызов %1").arg(call) : QString();
}

QString StepAnnouncer::describeChange(engine::KeepingDisplay &shown, const engine::RunControl &run,
                                      const QStringList &screenAfter) const {
    const engine::StepRecord &now = shown.record();
    const bool lineShown = now.line > 0;
    QStringList sentences;
    if (run.mode() == engine::RunMode::Idle) {
        // The run is over: at the program's end or its stop, or at the line that failed, whose
        // fault the screen tells; the cells still show the step before it.
        if (!lineShown)
            return QStringLiteral("Программа закончена.");
        sentences << lineWords(now.line);
    } else {
        const bool modeChanged = run.mode() != modeBefore_;
        if (modeChanged && run.mode() == engine::RunMode::Automatic)
            sentences << QStringLiteral("Автоматический прогон");
        if (modeChanged && run.mode() == engine::RunMode::Paused)
            sentences << QStringLiteral("Пауза");
        if (!modeChanged && run.stepsTaken() < stepsBefore_)
            sentences << QStringLiteral("Шаг назад");
        if (run.stepsTaken() != stepsBefore_ && lineShown)
            sentences << callWords(shown.frames()) << lineWords(now.line)
                      << memoryWords(shown, now);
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
