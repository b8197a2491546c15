/*
 * Shows the call stack as a heading over a fixed pool of six labels, created hidden and reused by
 * each showFrames(). That call hides them all, then fills as many as the stack needs from the
 * outermost call down, folding the middle of a deep stack into one counting line. Each line is
 * composed twice: as rich text for the label, and as plain text for lines() and the accessible
 * name, kept in texts_ at the label's position in lines_.
 */
#include "widgets/frames_view.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "look/colours.h"

FramesView::FramesView(const QFont &headingFont, const QFont &font, QWidget *parent)
    : QWidget(parent), heading_(new QLabel(this)) {
    setObjectName(QStringLiteral("framesView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    heading_->setObjectName(QStringLiteral("framesHeading"));
    heading_->setFont(headingFont);
    // A bold letter's ink passes its advance by a pixel: the label is that much wider.
    heading_->setContentsMargins(0, 0, 2, 0);
    column->addWidget(heading_);
    for (int n = 0; n < FirstShown + 1 + LastShown; ++n) {
        auto *line = new QLabel(this);
        line->setObjectName(QStringLiteral("frameLine%1").arg(n));
        line->setFont(font);
        line->setTextFormat(Qt::RichText);
        line->setAutoFillBackground(true);
        line->setContentsMargins(4, 1, 4, 1);
        line->hide();
        // Aligned left, a label takes only its text's width, so its filled background does not
        // stretch across the column.
        column->addWidget(line, 0, Qt::AlignLeft);
        lines_.push_back(line);
        texts_.emplace_back();
    }
    showFrames({});
}

namespace {

QString callOf(const engine::FrameShown &frame) {
    QString call = QString::fromStdString(frame.call);
    if (frame.returned)
        call += frame.result.empty() ? QStringLiteral(" вернулась")
                                     : QStringLiteral(" = ") + QString::fromStdString(frame.result);
    return call + QStringLiteral(":");
}

QString cellOf(const engine::FrameCellShown &cell) {
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromStdString(cell.name), cell.reference ? QStringLiteral("→") : "=",
             QString::fromStdString(cell.caption));
}

// Escaping comes before the markup is added, so a "<" in a caption shows as a character. The
// padding matches the blanks that markedLineOf() puts round unmarked text, so the text keeps its
// place when a mark comes or goes.
QString marked(const QString &text, const QColor &background) {
    return QStringLiteral("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>")
        .arg(background.name(), text.toHtmlEscaped());
}

}  // namespace

QString FramesView::lineOf(const engine::FrameShown &frame) {
    QString line = callOf(frame);
    for (const engine::FrameCellShown &cell : frame.cells)
        line += QStringLiteral("   ") + cellOf(cell);
    return line;
}

// The current call's name takes the current line's colour, so that its cells keep their own:
// a cell the step writes in it is as yellow as a written cell of the program's.
QString FramesView::markedLineOf(const engine::FrameShown &frame, bool current) const {
    QString line = current ? marked(callOf(frame), colours::lineBackground(true))
                           : QStringLiteral("&nbsp;") + callOf(frame).toHtmlEscaped() +
                                 QStringLiteral("&nbsp;");
    for (const engine::FrameCellShown &cell : frame.cells)
        line += QStringLiteral("&nbsp; ") +
                (cell.state == engine::CellState::Idle
                     ? QStringLiteral("&nbsp;") + cellOf(cell).toHtmlEscaped() +
                           QStringLiteral("&nbsp;")
                     : marked(cellOf(cell), colours::cellBackground(cell.state, palette())));
    return line;
}

// `line` must be one of lines_: its position there picks the entry of texts_ to write. Here
// `marked` is the rich text parameter and hides the function of that name.
void FramesView::showLine(QLabel *line, const QString &text, const QString &marked, bool current) {
    line->setText(marked);
    texts_[std::size_t(std::find(lines_.begin(), lines_.end(), line) - lines_.begin())] = text;
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colours::lineBackground(false));
    line->setPalette(palette);
    line->setAccessibleName(current ? text + QStringLiteral(" — текущий вызов") : text);
    line->show();
    if (current)
        current_ = line;
}

void FramesView::showFrames(const std::vector<engine::FrameShown> &frames) {
    heading_->setText(frames.empty() ? QStringLiteral("Вызовы: нет")
                                     : QStringLiteral("Вызовы (%1):").arg(frames.size()));
    // This matters when the stack shrinks: lines no longer needed stay hidden, and with no calls
    // current_ stays null.
    for (QLabel *line : lines_) line->hide();
    current_ = nullptr;
    const int count = int(frames.size());
    const bool folds = count > FirstShown + LastShown + 1;
    const int first = folds ? FirstShown : count;
    const auto show = [&](QLabel *line, int frame) {
        const engine::FrameShown &shown = frames[std::size_t(frame)];
        const bool current = frame == count - 1;
        showLine(line, lineOf(shown), markedLineOf(shown, current), current);
    };
    for (int n = 0; n < first; ++n) show(lines_[std::size_t(n)], n);
    if (!folds)
        return;
    const int folded = count - FirstShown - LastShown;
    const QString fold = QStringLiteral("… ещё вызовов: %1 …").arg(folded);
    showLine(lines_[FirstShown], fold, QStringLiteral("&nbsp;") + fold + QStringLiteral("&nbsp;"),
             false);
    for (int n = 0; n < LastShown; ++n)
        show(lines_[std::size_t(FirstShown) + 1 + std::size_t(n)], count - LastShown + n);
}

QStringList FramesView::lines() const {
    QStringList shown{heading_->text()};
    // isHidden() reports the label's own hide(), not whether it is on screen, so this works before
    // the window is shown.
    for (std::size_t n = 0; n < lines_.size(); ++n)
        if (!lines_[n]->isHidden())
            shown << texts_[n];
    return shown;
}
