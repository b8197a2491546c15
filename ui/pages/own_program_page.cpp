// The fourth tab's layout: a heading, the editor, the line that tells of a fault, and the
// buttons under them.
#include "pages/own_program_page.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

#include "look/colours.h"
#include "look/fonts.h"
#include "look/picture_icon.h"
#include "pages/file_name.h"
#include "pages/file_saving.h"
#include "pages/page_button.h"
#include "tasks/task_file.h"
#include "widgets/language_choice.h"
#include "widgets/program_editor.h"
#include "window/task_text_decoding.h"
#include "window/text_file.h"

namespace {

using engine::program::Language;

// The file dialogs' entry for one language: "Программы на Паскале (*.pas)".
QString nameFilterOf(Language language) {
    const ProgramLanguage &named = programLanguage(language);
    return QStringLiteral("Программы %1 (*.%2)")
        .arg(QString::fromUtf8(named.inSentence), QString::fromLatin1(named.suffix));
}

QString programFilter() {
    return QStringList{nameFilterOf(Language::Pascal), nameFilterOf(Language::Python),
                       nameFilterOf(Language::Cpp), QStringLiteral("Все файлы (*)")}
        .join(QStringLiteral(";;"));
}

// The text a file holds, as the editor would hold it; none where it cannot be read.
QString textOfFile(const QString &path) {
    const TextFile file = readTextFile(path);
    if (!file.refusal.isEmpty())
        return {};
    QString text = decodeTaskFile(file.bytes).text;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// How long the typing must stop for before the text is kept: a pause for thought, not every
// key.
constexpr int SettleMilliseconds = 1000;

// The text's lines that fit in the editor's limit whole, or as many characters as fit where
// its first line alone is longer.
QString fittingStart(const QString &text) {
    QByteArray bytes = text.left(ProgramEditor::mostBytes()).toUtf8();
    if (bytes.size() > ProgramEditor::mostBytes()) {
        bytes.truncate(ProgramEditor::mostBytes());
        while (!bytes.isEmpty() && (static_cast<unsigned char>(bytes.back()) & 0xC0) == 0x80)
            bytes.chop(1);  // the continuation bytes of a character cut in two
        if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) >= 0xC0)
            bytes.chop(1);  // and its lead
    }
    const qsizetype lineEnd = bytes.lastIndexOf('\n');
    if (lineEnd >= 0)
        bytes.truncate(lineEnd + 1);
    return QString::fromUtf8(bytes);
}

}  // namespace

OwnProgramPage::OwnProgramPage(QWidget *parent) : LazyPage(parent) {
    setObjectName(QStringLiteral("ownProgramPage"));
}

void OwnProgramPage::build() {
    const QFont font = pixelFont(QStringLiteral("Tahoma"), 19);
    auto *heading = new QLabel(this);
    heading_ = heading;
    heading->setObjectName(QStringLiteral("ownProgramHeading"));
    heading->setFont(font);
    heading->setGeometry(10, 8, 760, 28);

    editor_ = new ProgramEditor(QStringLiteral("programEditor"), this);
    editor_->setLanguage(language_);
    editor_->setAccessibleName(QStringLiteral("Своя программа"));
    editor_->setFont(pixelFont(QStringLiteral("Courier New"), 20));
    editor_->setGeometry(10, 40, 760, 466);
    editor_->setPlainText(rememberedText_.isEmpty() ? openTaskText_ : rememberedText_);
    heading->setBuddy(editor_);
    createInputBox();

    fault_ = new QLabel(this);
    fault_->setObjectName(QStringLiteral("programFault"));
    fault_->setTextFormat(Qt::PlainText);
    fault_->setFont(font);
    fault_->setWordWrap(true);
    fault_->setGeometry(10, 508, 1028, 42);
    QPalette ink = fault_->palette();
    ink.setColor(QPalette::WindowText, colours::FaultInk);
    fault_->setPalette(ink);
    switchLanguageButton_ = addPageButton(QStringLiteral("switchLanguageButton"), this, QString(),
                                          QStringLiteral("Читать программу на другом языке"));
    switchLanguageButton_->setGeometry(748, 508, 290, 40);
    switchLanguageButton_->hide();
    connect(switchLanguageButton_, &QPushButton::clicked, this,
            &OwnProgramPage::switchToLanguageItReadsIn);
    // A fault told of no longer holds once the text changes.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        fault_->clear();
        switchLanguageButton_->hide();
    });
    connect(editor_, &ProgramEditor::editRefused, fault_, &QLabel::setText);
    fault_->setText(cutNotice_);
    auto *settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(SettleMilliseconds);
    connect(editor_, &QPlainTextEdit::textChanged, settle, qOverload<>(&QTimer::start));
    connect(settle, &QTimer::timeout, this, &OwnProgramPage::textSettled);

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
    createFileButtons();
    createLanguageChoice();
    // A text kept from an earlier session with its file is saved there; it is changed from the
    // file where the file holds something else now.
    if (!filePath_.isEmpty())
        savedText_ = textOfFile(filePath_);
    editor_->document()->setModified(!filePath_.isEmpty() && editor_->toPlainText() != savedText_);
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this] {
        editsGivenUp_ = false;
        Q_EMIT fileCaptionChanged();
    });
    editor_->setFocus();
}

// A plain box beside the editor: the program reads its lines as its input, and the part read
// by the step shown is marked in the colour of a cell that is read.
void OwnProgramPage::createInputBox() {
    auto *caption = new QLabel(QStringLiteral("&Ввод:"), this);
    caption->setObjectName(QStringLiteral("inputCaption"));
    caption->setFont(pixelFont(QStringLiteral("Tahoma"), 19));
    caption->setGeometry(780, 40, 258, 28);
    input_ = new QPlainTextEdit(this);
    input_->setObjectName(QStringLiteral("inputBox"));
    input_->setAccessibleName(QStringLiteral("Ввод"));
    input_->setToolTip(
        QStringLiteral("Что программа читает: одна строка здесь — одна строка "
                       "ввода"));
    input_->setFont(pixelFont(QStringLiteral("Courier New"), 20));
    input_->setLineWrapMode(QPlainTextEdit::NoWrap);
    input_->setGeometry(780, 70, 258, 436);
    input_->setPlainText(inputText_);
    caption->setBuddy(input_);
    connect(input_, &QPlainTextEdit::textChanged, this, [this] {
        inputText_ = input_->toPlainText();
        Q_EMIT inputChanged();
    });
}

QString OwnProgramPage::inputText() const {
    return inputText_;
}

void OwnProgramPage::setInputText(const QString &text) {
    if (text == inputText_)
        return;
    inputText_ = text;
    if (input_ != nullptr) {
        const QSignalBlocker quiet(input_);
        input_->setPlainText(text);
    }
}

void OwnProgramPage::markInputRead(int characters) {
    if (input_ == nullptr)
        return;
    QList<QTextEdit::ExtraSelection> marks;
    if (characters > 0) {
        QTextEdit::ExtraSelection read;
        read.cursor = QTextCursor(input_->document());
        read.cursor.setPosition(std::min(characters, int(inputText_.size())),
                                QTextCursor::KeepAnchor);
        read.format.setBackground(colours::ReadOrange);
        marks << read;
    }
    input_->setExtraSelections(marks);
}

void OwnProgramPage::createFileButtons() {
    const struct {
        const char *name;
        QString text;
        QString hint;
        QKeySequence key;
        int left;
        void (OwnProgramPage::*command)();
    } buttons[] = {
        {"openProgramButton", QStringLiteral("Открыть…"),
         QStringLiteral("Открыть программу из файла .pas, .py или .cpp (Ctrl+O)"),
         QKeySequence(Qt::CTRL | Qt::Key_O), 596, &OwnProgramPage::open},
        {"saveProgramButton", QStringLiteral("Сохранить"),
         QStringLiteral("Сохранить программу в файл (Ctrl+S)"), QKeySequence(Qt::CTRL | Qt::Key_S),
         744, &OwnProgramPage::save},
        {"saveProgramAsButton", QStringLiteral("Сохранить как…"),
         QStringLiteral("Сохранить программу в другой файл (Ctrl+Shift+S)"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), 892, &OwnProgramPage::saveAs},
    };
    QWidget *before = findChild<QPushButton *>(QStringLiteral("takeTaskTextButton"));
    for (const auto &b : buttons) {
        QPushButton *button = addPageButton(QString::fromLatin1(b.name), this, b.text, b.hint);
        button->setGeometry(b.left, 556, 146, 44);
        connect(button, &QPushButton::clicked, this, b.command);
        setTabOrder(before, button);
        before = button;
        connect(new QShortcut(b.key, this), &QShortcut::activated, button, &QPushButton::click);
    }
}

// Over the editor's right end, on the heading's line: the language the program is read in.
void OwnProgramPage::createLanguageChoice() {
    auto *label = new QLabel(QStringLiteral("Язык:"), this);
    label->setObjectName(QStringLiteral("languageLabel"));
    label->setFont(pixelFont(QStringLiteral("Tahoma"), 19));
    label->setGeometry(800, 8, 70, 28);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    languageChoice_ =
        addLanguageChoice(QStringLiteral("languageChoice"), QStringLiteral("Язык программы"), this);
    languageChoice_->setFont(pixelFont(QStringLiteral("Tahoma"), 17));
    languageChoice_->setGeometry(878, 6, 160, 30);
    label->setBuddy(languageChoice_);
    setTabOrder(languageChoice_, editor_);
    connect(languageChoice_, &QComboBox::activated, this,
            [this](int index) { setLanguage(Language(languageChoice_->itemData(index).toInt())); });
    showLanguage();
}

void OwnProgramPage::setLanguage(Language language) {
    language_ = language;
    if (editor_ != nullptr)
        editor_->setLanguage(language);
    showLanguage();
}

void OwnProgramPage::showLanguage() {
    if (heading_ == nullptr)
        return;
    heading_->setText(QStringLiteral("Наберите или вставьте программу %1 и покажите её по шагам:")
                          .arg(QString::fromUtf8(programLanguage(language_).inSentence)));
    showLanguageChosen(languageChoice_, language_);
}

void OwnProgramPage::setOpenTask(const QString &title, const QString &text, Language language) {
    const bool followsTasks = holdsOnlyTheTaskText();
    openTaskTitle_ = title;
    openTaskText_ = text;
    openTaskLanguage_ = language;
    if (!followsTasks)
        return;
    rememberedText_.clear();
    if (editor_ != nullptr && editor_->toPlainText() != text)
        editor_->setPlainText(text);
    setLanguage(language);
}

// Nothing typed, opened or saved: no text, or the last task's program as it came.
bool OwnProgramPage::holdsOnlyTheTaskText() const {
    if (!filePath_.isEmpty())
        return false;
    const QString held = text();
    return held.trimmed().isEmpty() ||
           (held == openTaskText_ && (editor_ == nullptr || !editor_->document()->isModified()));
}

QString OwnProgramPage::fileCaption() const {
    const QString name = QFileInfo(filePath_).fileName();
    const bool changed = editor_ != nullptr && editor_->document()->isModified();
    return changed ? name + u'*' : name;
}

bool OwnProgramPage::holdsUnsavedEdits() const {
    return editor_ != nullptr && editor_->document()->isModified() && !editsGivenUp_;
}

// The file the program came from or went to; before there is one, a file named after the
// task in the learner's documents, or at home where there is no such folder.
QString OwnProgramPage::suggestedPath() const {
    if (!filePath_.isEmpty())
        return filePath_;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(fileNameFor(openTaskTitle_, QStringLiteral("Своя программа")) +
                                 u'.' + QString::fromLatin1(programLanguage(language_).suffix));
}

void OwnProgramPage::save() {
    if (editor_ == nullptr)  // not built: nothing typed yet
        return;
    if (filePath_.isEmpty()) {
        saveAs();
        return;
    }
    if (writeTo(filePath_) && afterSave_)
        std::exchange(afterSave_, {})();
    afterSave_ = {};
}

void OwnProgramPage::saveAs() {
    if (editor_ == nullptr)  // not built: nothing typed yet
        return;
    auto *dialog = new QFileDialog(this, QStringLiteral("Сохранить программу"), suggestedPath(),
                                   programFilter());
    dialog->setObjectName(QStringLiteral("saveProgramDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QString::fromLatin1(programLanguage(language_).suffix));
    dialog->selectNameFilter(nameFilterOf(language_));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (writeTo(path) && afterSave_)
            std::exchange(afterSave_, {})();
    });
    // Whatever waited for the save waits no more once the dialog has gone, saved or not.
    connect(dialog, &QDialog::finished, this, [this] { afterSave_ = {}; });
    dialog->open();
}

// Through a file beside the old one that takes its place only once it is whole, so a failed
// write leaves the old file as it was; the text stays in the editor either way.
bool OwnProgramPage::writeTo(const QString &path) {
    if (const std::optional<QString> failure = saveWhole(path, editor_->toPlainText().toUtf8())) {
        tell(QStringLiteral("saveFailedNotice"), QStringLiteral("Программа не сохранена"),
             QStringLiteral("Не удалось сохранить файл %1: %2.\nТекст программы остался в "
                            "редакторе; сохраните его в другое место.")
                 .arg(QDir::toNativeSeparators(path), *failure));
        return false;
    }
    filePath_ = path;
    savedText_ = editor_->toPlainText();
    setLanguage(engine::languageOfFile(QFileInfo(path).fileName().toStdString()));
    editor_->document()->setModified(false);
    Q_EMIT fileCaptionChanged();  // the name, where only the file changed
    return true;
}

void OwnProgramPage::open() {
    if (editor_ == nullptr)  // not built: nothing typed yet
        return;
    if (holdsUnsavedEdits())
        askAboutUnsavedEdits([this] { chooseFileToOpen(); });
    else
        chooseFileToOpen();
}

void OwnProgramPage::chooseFileToOpen() {
    auto *dialog = new QFileDialog(this, QStringLiteral("Открыть программу"),
                                   QFileInfo(suggestedPath()).path(), programFilter());
    dialog->setObjectName(QStringLiteral("openProgramDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &OwnProgramPage::readFrom);
    dialog->open();
}

// A file not in UTF-8 is read as the task files are, and the learner is told which encoding
// was taken; it is saved back in UTF-8. A file too large for a program is not read at all.
void OwnProgramPage::readFrom(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const TextFile file = readTextFile(path);
    if (!file.refusal.isEmpty()) {
        tell(QStringLiteral("openFailedNotice"), QStringLiteral("Программа не открыта"),
             QStringLiteral("Не удалось открыть файл %1: %2.").arg(name, file.refusal));
        return;
    }
    const QByteArray &bytes = file.bytes;
    if (const std::optional<engine::Place> at = engine::notTextAt(bytes.toStdString())) {
        tell(QStringLiteral("openFailedNotice"), QStringLiteral("Программа не открыта"),
             QStringLiteral("Файл %1 — не текст: в строке %2, позиции %3 байт, какого в тексте "
                            "программы не бывает (картинка или другой файл?).")
                 .arg(name)
                 .arg(at->line)
                 .arg(at->column));
        return;
    }
    if (bytes.size() > qint64(engine::MostTextBytes)) {
        tell(QStringLiteral("openFailedNotice"), QStringLiteral("Программа не открыта"),
             QStringLiteral("Файл %1 длиннее %2 байт: это не программа для разбора по шагам.")
                 .arg(name)
                 .arg(engine::MostTextBytes));
        return;
    }
    const TaskText decoded = decodeTaskFile(bytes);
    replaceText(decoded.text);
    filePath_ = path;
    savedText_ = editor_->toPlainText();
    setLanguage(engine::languageOfFile(name.toStdString()));
    editor_->document()->setModified(false);
    Q_EMIT fileCaptionChanged();
    if (decoded.guessed)
        tell(QStringLiteral("programEncodingNotice"), QStringLiteral("Кодировка файла"),
             QStringLiteral("Файл %1 сохранён не в UTF-8 и прочитан в кодировке %2. "
                            "Программа сохранит его в UTF-8.")
                 .arg(name, decoded.encoding));
    if (decoded.strayBytes > 0)
        tell(QStringLiteral("programEncodingNotice"), QStringLiteral("Кодировка файла"),
             QStringLiteral("Файл %1 прочитан в UTF-8, но %2: такой байт показан знаком "
                            "«\uFFFD» и так и будет сохранён.")
                 .arg(name, strayBytesWords(decoded)));
}

// The text is replaced as one edit, so Ctrl+Z brings back what was there.
void OwnProgramPage::replaceText(const QString &text) {
    QTextCursor all(editor_->document());
    all.select(QTextCursor::Document);
    all.insertText(text);
    editor_->setFocus();
}

void OwnProgramPage::askAboutUnsavedEdits(const std::function<void()> &then) {
    if (editor_ == nullptr)  // not built: nothing typed yet
        return;
    delete findChild<QMessageBox *>(QStringLiteral("unsavedEditsQuestion"),
                                    Qt::FindDirectChildrenOnly);
    const QString name = filePath_.isEmpty() ? QString() : QFileInfo(filePath_).fileName();
    auto *question = new QMessageBox(
        QMessageBox::Question, QStringLiteral("Своя программа"),
        name.isEmpty() ? QStringLiteral("Сохранить набранную программу?")
                       : QStringLiteral("Сохранить изменения в файле %1?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question->setObjectName(QStringLiteral("unsavedEditsQuestion"));
    question->setInformativeText(
        QStringLiteral("Программа на вкладке «Своя программа» изменена и не сохранена."));
    question->setDefaultButton(QMessageBox::Save);
    // Qt's Russian word for it, "Отклонить", does not say what becomes of the text.
    question->button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::finished, this, [this, then](int answer) {
        if (answer == QMessageBox::Save) {
            afterSave_ = then;
            save();
        } else if (answer == QMessageBox::Discard) {
            // Only for what comes next: where that leaves the text as it was (no file opened
            // after all), closing the window asks again.
            editsGivenUp_ = true;
            then();
            editsGivenUp_ = false;
        }
    });
    question->open();
}

// Over the page, without holding anything up: the text stays in the editor whatever happened.
void OwnProgramPage::tell(const QString &name, const QString &title, const QString &text) {
    delete findChild<QMessageBox *>(name, Qt::FindDirectChildrenOnly);
    auto *notice = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    notice->setObjectName(name);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

QString OwnProgramPage::textToKeep() const {
    return editsGivenUp_ && !filePath_.isEmpty() ? savedText_ : text();
}

void OwnProgramPage::setRememberedText(const QString &text) {
    cutNotice_.clear();
    if (text.size() <= ProgramEditor::mostBytes() / 3 ||
        text.toUtf8().size() <= ProgramEditor::mostBytes()) {
        rememberedText_ = text;
        return;
    }
    rememberedText_ = fittingStart(text);
    cutNotice_ = QStringLiteral(
                     "Программа прошлого сеанса длиннее %1 КБ: в редакторе только "
                     "её начало.")
                     .arg(ProgramEditor::mostBytes() / 1024);
}

QString OwnProgramPage::text() const {
    if (editor_ != nullptr)
        return editor_->toPlainText();
    return rememberedText_.isEmpty() ? openTaskText_ : rememberedText_;
}

void OwnProgramPage::takeOpenTaskText() {
    replaceText(openTaskText_);
    setLanguage(openTaskLanguage_);
}

void OwnProgramPage::requestShow() {
    fault_->clear();
    Q_EMIT showRequested(editor_->toPlainText(), language_);
}

void OwnProgramPage::showFault(int line, int column, const QString &message,
                               std::optional<Language> readsAs) {
    QString words = QStringLiteral("Строка %1, позиция %2: %3").arg(line).arg(column).arg(message);
    readsAs_ = readsAs;
    if (readsAs) {
        const bool ended = words.endsWith(u'.') || words.endsWith(u'!') || words.endsWith(u'?');
        words += QStringLiteral("%1 Похоже, это программа %2.")
                     .arg(ended ? QString() : QStringLiteral("."),
                          QString::fromUtf8(programLanguage(*readsAs).inSentence));
        switchLanguageButton_->setText(QStringLiteral("Переключить на %1")
                                           .arg(QString::fromUtf8(programLanguage(*readsAs).name)));
    }
    // The fault's line leaves room for the button that switches.
    fault_->setFixedWidth(readsAs ? 730 : 1028);
    fault_->setText(words);
    switchLanguageButton_->setVisible(readsAs.has_value());
    editor_->markFault(line, column);
    editor_->setFocus();
}

// The language the program was found to read in, and the program shown in it.
void OwnProgramPage::switchToLanguageItReadsIn() {
    if (!readsAs_)
        return;
    setLanguage(*readsAs_);
    requestShow();
}
