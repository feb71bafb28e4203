/*
 * Chooses the interface language by walking the locale's languages in order and installing the
 * first one with a catalogue of its own. Two guarded pointers remember what is installed, so that
 * a later install() can replace it.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {
// The translators the last install() put in place; a new install() takes them out first, so that
// the language asked for last is the one spoken.
QPointer<QTranslator> installedOwn;
QPointer<QTranslator> installedQt;

void removeInstalled()
{
    // A QPointer clears itself when its translator is destroyed, so one already deleted with the
    // application is skipped and not deleted twice.
    for (QPointer<QTranslator> *installed : {&installedOwn, &installedQt}) {
        if (*installed) {
            QCoreApplication::removeTranslator(*installed);
            delete installed->data();
        }
    }
}
} // namespace

QString Translations::folder()
{
    return QStringLiteral(":/translations");
}

QString Translations::install(const QLocale &locale)
{
    removeInstalled();
    for (const QString &name : locale.uiLanguages()) {
        const QLocale language(name);
        // With the languages fr, en, de and only a German catalogue, the search stops at en and
        // German is not installed.
        if (language.language() == QLocale::English)
            return QString();
        auto *own = new QTranslator(QCoreApplication::instance());
        if (!own->load(language, QStringLiteral("canvaro"), QStringLiteral("_"), folder())) {
            delete own;
            continue;
        }
        QCoreApplication::installTranslator(own);
        installedOwn = own;

        auto *qt = new QTranslator(QCoreApplication::instance());
        // Without a Qt catalogue for this language the editor's own translation still stays
        // installed.
        if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
            installedQt = qt;
        } else {
            delete qt;
        }
        return own->language();
    }
    return QString();
}
