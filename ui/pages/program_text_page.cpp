// The second tab's layout: one text box filling the page.
#include "pages/program_text_page.h"

#include "look/fonts.h"
#include "widgets/memo_box.h"

// Keeps the program's lines from the moment they are given and puts them into the text box once
// there is one, so the lines may come before or after the tab is first shown.
ProgramTextPage::ProgramTextPage(QWidget *parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("programTextPage"));
}

void ProgramTextPage::showLines(const QStringList &programLines) {
    programLines_ = programLines;
    // Before the first showing there is no box to fill; build() then takes the lines from
    // programLines_.
    if (programText_ == nullptr)
        return;
    programText_->clearLines();
    programText_->addLines(programLines_);
}

void ProgramTextPage::build() {
    programText_ = new MemoBox(QStringLiteral("programText"), this);
    programText_->setGeometry(0, 0, 1048, 611);
    programText_->setAccessibleName(QStringLiteral("Текст программы"));
    programText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    programText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    programText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    programText_->addLines(programLines_);
    programText_->setFont(pixelFont(QStringLiteral("Tahoma"), 24));
}
