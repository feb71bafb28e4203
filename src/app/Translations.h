#pragma once

#include <QLocale>
#include <QString>

// The editor's own translation and Qt's (qtbase, for its dialogs and standard buttons).
class Translations
{
public:
    // Installs the editor's translation for the first of the locale's interface languages that
    // the editor has one for, and Qt's own in that same language, so the editor's texts and Qt's
    // never mix two languages. English, the language of the texts themselves, ends the search.
    // What an earlier call installed is taken out first. Returns the language installed, e.g.
    // "de", or an empty string for none.
    static QString install(const QLocale &locale = QLocale::system());
    // Where the editor's compiled translations are kept.
    static QString folder();
};
