// The fourth tab's layout: a heading, the editor, the line that tells of a fault, and the
// buttons under them.
#include "own_program_page.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>

#include "colours.h"
#include "fonts.h"
#include "page_button.h"
#include "picture_icon.h"
#include "program_editor.h"

OwnProgramPage::OwnProgramPage(QWidget *parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("ownProgramPage"));
}

void OwnProgramPage::build() {
    const QFont font = pixelFont(QStringLiteral("Tahoma"), 19);
    auto *heading = new QLabel(
        QStringLiteral("Наберите или вставьте программу на Паскале и покажите её по шагам:"), this);
    heading->setObjectName(QStringLiteral("ownProgramHeading"));
    heading->setFont(font);
    heading->setGeometry(10, 8, 1028, 28);

    editor_ = new ProgramEditor(QStringLiteral("programEditor"), this);
    editor_->setAccessibleName(QStringLiteral("Своя программа"));
    editor_->setFont(pixelFont(QStringLiteral("Courier New"), 20));
    editor_->setGeometry(10, 40, 1028, 466);
    editor_->setPlainText(openTaskText_);
    heading->setBuddy(editor_);

    fault_ = new QLabel(this);
    fault_->setObjectName(QStringLiteral("programFault"));
    fault_->setTextFormat(Qt::PlainText);
    fault_->setFont(font);
    fault_->setWordWrap(true);
    fault_->setGeometry(10, 508, 1028, 42);
    QPalette ink = fault_->palette();
    ink.setColor(QPalette::WindowText, colours::FaultInk);
    fault_->setPalette(ink);
    // A fault told of no longer holds once the text changes.
    connect(editor_, &QPlainTextEdit::textChanged, fault_, &QLabel::clear);

    QPushButton *show = addPageButton(
        QStringLiteral("showProgramButton"), this, QStringLiteral("Показать по шагам"),
        QStringLiteral("Показать программу по шагам на вкладке «Демонстрация» "
                       "(Ctrl+Enter)"));
    show->setGeometry(10, 556, 260, 44);
    show->setIcon(pictureIcon(QStringLiteral("start")));
    show->setIconSize(QSize(24, 24));
    connect(show, &QPushButton::clicked, this, &OwnProgramPage::requestShow);
    QPushButton *take = addPageButton(
        QStringLiteral("takeTaskTextButton"), this, QStringLiteral("Взять программу задания"),
        QStringLiteral("Заменить текст программой открытого задания"));
    take->setGeometry(280, 556, 300, 44);
    connect(take, &QPushButton::clicked, this, &OwnProgramPage::takeOpenTaskText);
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                &OwnProgramPage::requestShow);
    setTabOrder(editor_, show);
    setTabOrder(show, take);
    editor_->setFocus();
}

void OwnProgramPage::setOpenTaskText(const QString &text) {
    openTaskText_ = text;
}

// The learner's text is replaced as one edit, so Ctrl+Z brings it back.
void OwnProgramPage::takeOpenTaskText() {
    QTextCursor all(editor_->document());
    all.select(QTextCursor::Document);
    all.insertText(openTaskText_);
    editor_->setFocus();
}

void OwnProgramPage::requestShow() {
    fault_->clear();
    Q_EMIT showRequested(editor_->toPlainText());
}

void OwnProgramPage::showFault(int line, int column, const QString &message) {
    fault_->setText(QStringLiteral("Строка %1, позиция %2: %3").arg(line).arg(column).arg(message));
    editor_->markFault(line, column);
    editor_->setFocus();
}
