#pragma once

#include <QString>

#include "pascal_program.h"

class QComboBox;
class QWidget;

// The languages a task or a program may be in, as the window names them: in a choice, in a
// sentence ("на Паскале"), and by the suffix of their files.
struct ProgramLanguage {
    engine::pascal::Language language;
    const char *name;
    const char *inSentence;
    const char *suffix;
};

const ProgramLanguage &programLanguage(engine::pascal::Language language);

// A choice of the languages, its items' data the language; its font and place are the page's.
QComboBox *addLanguageChoice(const QString &objectName, const QString &accessibleName,
                             QWidget *parent);
void showLanguageChosen(QComboBox *choice, engine::pascal::Language language);
engine::pascal::Language languageChosen(const QComboBox *choice);
