#pragma once

class QCoreApplication;

// Qt's own words in Russian: the buttons of message boxes, the open, save and print dialogs,
// the text boxes' context menus. The program is Russian whatever the desktop's language, so the
// Russian catalogue is loaded, not the one the locale names. It comes from Debian's
// qt6-translations-l10n; where that is not installed the dialogs stay in English, and false is
// returned.
bool installQtTranslation(QCoreApplication &application);
