// The second tab's layout: one text box filling the page.
#include "program_text_page.h"

#include "fonts.h"
#include "memo_box.h"

ProgramTextPage::ProgramTextPage(const QStringList &programLines, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("programTextPage"));
    programText_ = new MemoBox(QStringLiteral("programText"), this);
    programText_->setGeometry(0, 0, 1048, 611);
    programText_->setAccessibleName(QStringLiteral("Текст программы"));
    programText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    programText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    programText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The lines go in as one change and the font after them: the box then lays them out, and
    // loads the font, only when the page is first shown, not before the window's first frame.
    programText_->addLines(programLines);
    programText_->setFont(pixelFont(QStringLiteral("Tahoma"), 24));
}
