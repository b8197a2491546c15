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
    programText_->setFont(pixelFont(QStringLiteral("Tahoma"), 24));
    programText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    programText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    programText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const QString &line : programLines) programText_->addLine(line);
}
