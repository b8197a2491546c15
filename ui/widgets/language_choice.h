#pragma once

#include <QString>

#include "program/program.h"

class QComboBox;
class QWidget;

// The languages a task or a program may be in, as the window names them: in a choice, in a
// sentence ("на Паскале"), and by the suffix of their files.
struct ProgramLanguage {
    engine::program::Language language;
    const char *name;
    const char *inSentence;
    const char *suffix;
};

const ProgramLanguage &programLanguage(engine::program::Language language);

// A choice of the languages, its items' data the language; its font and place are the page's.
QComboBox *addLanguageChoice(const QString &objectName, const QString &accessibleName,
                             QWidget *parent);
void showLanguageChosen(QComboBox *choice, engine::program::Language language);
engine::program::Language languageChosen(const QComboBox *choice);
