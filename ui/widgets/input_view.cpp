#include "widgets/input_view.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "look/colours.h"

namespace {

// Blanks kept as the input has them; a line's end shown by a sign, so that the input of many
// short lines takes one line of the view rather than its height.
QString shownAsWritten(const QString &text) {
    return text.toHtmlEscaped()
        .replace(QLatin1Char(' '), QStringLiteral("&nbsp;"))
        .replace(QLatin1Char('\n'), QStringLiteral("\u21B5&nbsp;&nbsp;"));
}

}  // namespace

InputView::InputView(QString input, const QFont &headingFont, const QFont &font, QWidget *parent)
    : QWidget(parent), input_(std::move(input)), lines_(new QLabel(this)) {
    setObjectName(QStringLiteral("inputView"));
    if (input_.endsWith(QLatin1Char('\n')))
        input_.chop(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *heading = new QLabel(QStringLiteral("Ввод:"), this);
    heading->setObjectName(QStringLiteral("inputHeading"));
    heading->setFont(headingFont);
    // A bold letter's ink passes its advance by a pixel: the label is that much wider.
    heading->setContentsMargins(0, 0, 2, 0);
    column->addWidget(heading);
    lines_->setObjectName(QStringLiteral("inputLines"));
    lines_->setFont(font);
    lines_->setTextFormat(Qt::RichText);
    lines_->setContentsMargins(4, 1, 4, 1);
    column->addWidget(lines_, 0, Qt::AlignLeft);
    showRead(0);
}

void InputView::showRead(int characters) {
    characters = std::clamp(characters, 0, int(input_.size()));
    if (characters == read_)
        return;
    read_ = characters;
    const QString read = shownAsWritten(input_.left(characters));
    const QString rest = shownAsWritten(input_.mid(characters));
    lines_->setText(read.isEmpty()
                        ? rest
                        : QStringLiteral("<span style=\"background-color:%1\">%2</span>%3")
                              .arg(colours::ReadOrange.name(), read, rest));
    lines_->setAccessibleName(
        QStringLiteral("Ввод: %1, прочитано знаков: %2").arg(input_, QString::number(characters)));
}
