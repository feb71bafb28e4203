/*
 * Picks one language from the locale's preference list and installs up to two translators for it:
 * the editor's own, which decides the language, and then Qt's, which may be absent.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString Translations::folder()
{
    return QStringLiteral(":/translations");
}

QString Translations::install(const QLocale &locale)
{
    for (const QString &name : locale.uiLanguages()) {
        const QLocale language(name);
        // The order of the list counts: with en before de, the search stops here and German is
        // never tried.
        if (language.language() == QLocale::English)
            return QString();
        auto *own = new QTranslator(QCoreApplication::instance());
        if (!own->load(language, QStringLiteral("canvaro"), QStringLiteral("_"), folder())) {
            delete own;
            continue;
        }
        QCoreApplication::installTranslator(own);

        auto *qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        return own->language();
    }
    return QString();
}
