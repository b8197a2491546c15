#include "language_choice.h"

#include <QComboBox>

namespace {

using engine::pascal::Language;

const ProgramLanguage Languages[] = {
    {Language::Pascal, "Паскаль", "на Паскале", "pas"},
    {Language::Python, "Python", "на Python", "py"},
};

}  // namespace

const ProgramLanguage &programLanguage(Language language) {
    for (const ProgramLanguage &entry : Languages)
        if (entry.language == language)
            return entry;
    return Languages[0];
}

QComboBox *addLanguageChoice(const QString &objectName, const QString &accessibleName,
                             QWidget *parent) {
    auto *choice = new QComboBox(parent);
    choice->setObjectName(objectName);
    choice->setAccessibleName(accessibleName);
    for (const ProgramLanguage &entry : Languages)
        choice->addItem(QString::fromUtf8(entry.name), int(entry.language));
    return choice;
}

void showLanguageChosen(QComboBox *choice, Language language) {
    choice->setCurrentIndex(choice->findData(int(language)));
}

Language languageChosen(const QComboBox *choice) {
    return Language(choice->currentData().toInt());
}
