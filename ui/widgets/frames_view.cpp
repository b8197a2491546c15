#include "widgets/frames_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "look/colours.h"

FramesView::FramesView(const QFont &headingFont, const QFont &font, QWidget *parent)
    : QWidget(parent), heading_(new QLabel(this)) {
    setObjectName(QStringLiteral("framesView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    heading_->setObjectName(QStringLiteral("framesHeading"));
    heading_->setFont(headingFont);
    // "Вызовы: нет" ends in a letter whose ink reaches past its advance, unlike a colon.
    heading_->setContentsMargins(0, 0, 2, 0);
    column->addWidget(heading_);
    for (int n = 0; n < FirstShown + 1 + LastShown; ++n) {
        auto *line = new QLabel(this);
        line->setObjectName(QStringLiteral("frameLine%1").arg(n));
        line->setFont(font);
        line->setTextFormat(Qt::PlainText);
        line->setAutoFillBackground(true);
        line->setContentsMargins(4, 1, 4, 1);
        line->hide();
        column->addWidget(line, 0, Qt::AlignLeft);
        lines_.push_back(line);
    }
    showFrames({});
}

QString FramesView::lineOf(const engine::FrameShown &frame) {
    QString line = QString::fromStdString(frame.call);
    if (frame.returned)
        line += frame.result.empty() ? QStringLiteral(" вернулась")
                                     : QStringLiteral(" = ") + QString::fromStdString(frame.result);
    line += QStringLiteral(":");
    for (const auto &[name, caption] : frame.cells)
        line += QStringLiteral("   %1 = %2")
                    .arg(QString::fromStdString(name), QString::fromStdString(caption));
    return line;
}

void FramesView::showLine(QLabel *line, const QString &text, bool current) {
    line->setText(text);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colours::lineBackground(current));
    line->setPalette(palette);
    line->setAccessibleName(current ? text + QStringLiteral(" — текущий вызов") : text);
    line->show();
    if (current)
        current_ = line;
}

void FramesView::showFrames(const std::vector<engine::FrameShown> &frames) {
    heading_->setText(frames.empty() ? QStringLiteral("Вызовы: нет")
                                     : QStringLiteral("Вызовы (%1):").arg(frames.size()));
    for (QLabel *line : lines_) line->hide();
    current_ = nullptr;
    const int count = int(frames.size());
    const bool folds = count > FirstShown + LastShown + 1;
    const int first = folds ? FirstShown : count;
    for (int n = 0; n < first; ++n)
        showLine(lines_[std::size_t(n)], lineOf(frames[std::size_t(n)]), n == count - 1);
    if (!folds)
        return;
    const int folded = count - FirstShown - LastShown;
    showLine(lines_[FirstShown], QStringLiteral("… ещё вызовов: %1 …").arg(folded), false);
    for (int n = 0; n < LastShown; ++n) {
        const int frame = count - LastShown + n;
        showLine(lines_[std::size_t(FirstShown) + 1 + std::size_t(n)],
                 lineOf(frames[std::size_t(frame)]), frame == count - 1);
    }
}

QStringList FramesView::lines() const {
    QStringList shown{heading_->text()};
    for (const QLabel *line : lines_)
        if (!line->isHidden())
            shown << line->text();
    return shown;
}
