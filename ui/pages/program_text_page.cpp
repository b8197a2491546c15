// The second tab's layout: one text box filling the page.
#include "pages/program_text_page.h"

#include <utility>

#include "look/fonts.h"
#include "widgets/memo_box.h"

ProgramTextPage::ProgramTextPage(QStringList programLines, QWidget *parent)
    : LazyPage(parent), programLines_(std::move(programLines)) {
    setObjectName(QStringLiteral("programTextPage"));
}

void ProgramTextPage::build() {
    auto *programText = new MemoBox(QStringLiteral("programText"), this);
    programText->setGeometry(0, 0, 1048, 611);
    programText->setAccessibleName(QStringLiteral("Текст программы"));
    programText->setLineWrapMode(QPlainTextEdit::NoWrap);
    programText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    programText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    programText->addLines(programLines_);
    programText->setFont(pixelFont(QStringLiteral("Tahoma"), 24));
}
