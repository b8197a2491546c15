/*
 * Keeps the languages in one table that fills the combo box and answers lookups. Each item carries
 * its Language as an int in its data, so choosing and reading back go by value and not by the
 * item's position.
 */
#include "widgets/language_choice.h"

#include <QComboBox>
#include <algorithm>
#include <iterator>

namespace {

using engine::program::Language;

const ProgramLanguage Languages[] = {
    {Language::Pascal, "Паскаль", "на Паскале", "pas"},
    {Language::Python, "Python", "на Python", "py"},
    {Language::Cpp, "C++", "на C++", "cpp"},
};

}  // namespace

// A language missing from the table gets the first entry, Pascal, so the reference is always
// valid.
const ProgramLanguage &programLanguage(Language language) {
    const auto *const found = std::find_if(
        std::begin(Languages), std::end(Languages),
        [language](const ProgramLanguage &entry) { return entry.language == language; });
    return found == std::end(Languages) ? Languages[0] : *found;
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

// findData() gives -1 for a language not in the box, which leaves nothing selected.
void showLanguageChosen(QComboBox *choice, Language language) {
    choice->setCurrentIndex(choice->findData(int(language)));
}

Language languageChosen(const QComboBox *choice) {
    return Language(choice->currentData().toInt());
}
