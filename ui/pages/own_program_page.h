#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "program/program.h"
#include "window/lazy_page.h"

class ProgramEditor;
class QComboBox;
class QPlainTextEdit;
class QLabel;
class QPushButton;

// The fourth tab: the learner types or pastes a program and has it shown step by step. Where
// the program is at fault the page says why and where, in Russian, and marks the place in the
// text; the demonstration stays as it was. The program is in Pascal or Python, as the learner
// chooses, or as the name of the file it was opened from says; it can be saved to a .pas or a
// .py file in UTF-8 and opened from one. Its contents are made when it is first shown.
class OwnProgramPage : public LazyPage {
    Q_OBJECT

public:
    explicit OwnProgramPage(QWidget *parent = nullptr);

    // The task shown now: its title, which names the file the program is first saved to, and
    // its program, which the editor starts with and can take again, in the task's language.
    // An editor that holds nothing of the learner's own takes the new task's program.
    void setOpenTask(const QString &title, const QString &text, engine::program::Language language);
    // The program typed in an earlier session, which the editor starts with instead; no more
    // of it than the editor holds, and the page says where a longer one was cut.
    void setRememberedText(const QString &text);
    // The file that text was last saved to or opened from, which it is saved to again.
    void setRememberedFile(const QString &path) { filePath_ = path; }
    // What the editor holds, or would start with if it were not made yet.
    QString text() const;
    // What the next session is to start with: the text as the file holds it where the learner
    // has just said not to save the changes to it, else what the editor holds.
    QString textToKeep() const;
    // The language the program is read in.
    engine::program::Language language() const { return language_; }
    void setLanguage(engine::program::Language language);
    // Says what is wrong with the program at a place (line and column from 1) and marks it;
    // where the text reads in another language, says so and offers to switch to it.
    void showFault(int line, int column, const QString &message,
                   std::optional<engine::program::Language> readsAs = std::nullopt);

    ProgramEditor *editor() const { return editor_; }

    // What the box "Ввод" holds, a line of it a line of the input the program reads, or would
    // start with if it were not made yet.
    QString inputText() const;
    void setInputText(const QString &text);
    // Marks the first `characters` of the box: what the run has read by the step shown.
    void markInputRead(int characters);

    // The file the program was last saved to or opened from; empty while it has none.
    const QString &filePath() const { return filePath_; }
    // The file's name, with "*" after it while the text has changes not saved to it; empty
    // while there is no file and no change.
    QString fileCaption() const;
    // Whether closing the window would lose typed text: it has changed since it was last saved
    // or opened, and the learner has not just said to let the changes go.
    bool holdsUnsavedEdits() const;

    // What the buttons and keys do, once the page is built. Each asks through a dialog that the
    // page opens and does not wait for, so the window goes on painting; the dialogs carry
    // object names.
    void save();
    void saveAs();
    void open();
    // Asks whether to save the changes, let them go or go back to them; then, unless the learner
    // went back or the save failed, `then` goes on.
    void askAboutUnsavedEdits(const std::function<void()> &then);

Q_SIGNALS:
    // The learner asks to see the program in the editor step by step.
    void showRequested(const QString &text, engine::program::Language language);
    // The file's name or whether the text is saved has changed.
    void fileCaptionChanged();
    // The text was changed, and a short while has gone by with no change since: time to keep
    // it where a crash does not lose it.
    void textSettled();
    // The learner changed what the box "Ввод" holds.
    void inputChanged();

private:
    void build() override;
    void createFileButtons();
    void createInputBox();
    void createLanguageChoice();
    void showLanguage();
    void requestShow();
    void takeOpenTaskText();
    bool holdsOnlyTheTaskText() const;
    void switchToLanguageItReadsIn();
    QString suggestedPath() const;
    void chooseFileToOpen();
    bool writeTo(const QString &path);
    void readFrom(const QString &path);
    void replaceText(const QString &text);
    void tell(const QString &name, const QString &title, const QString &text);

    QString savedText_;  // the text as its file holds it: as last saved or opened
    QString openTaskText_;
    QString openTaskTitle_;
    engine::program::Language openTaskLanguage_ = engine::program::Language::Pascal;
    std::optional<engine::program::Language> readsAs_;  // where the program shown failed
    QString rememberedText_;
    QString cutNotice_;  // where the remembered text was cut, told once the page is built
    QString filePath_;
    bool editsGivenUp_ = false;
    engine::program::Language language_ = engine::program::Language::Pascal;
    std::function<void()> afterSave_;  // what waits for the file dialog's save
    ProgramEditor *editor_ = nullptr;
    QLabel *fault_ = nullptr;
    QPushButton *switchLanguageButton_ = nullptr;
    QLabel *heading_ = nullptr;
    QComboBox *languageChoice_ = nullptr;
    QString inputText_;
    QPlainTextEdit *input_ = nullptr;
};
