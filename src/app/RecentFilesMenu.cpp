#include "RecentFilesMenu.h"

#include "DocumentArea.h"
#include "EmptyAreaHint.h"
#include "PlainText.h"
#include "Settings.h"

#include <QAction>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QMenu *menu, EmptyAreaHint *hint, DocumentArea *documents,
                                 QObject *parent)
    : QObject(parent), menu(menu), hint(hint), documents(documents)
{
    connect(documents, &DocumentArea::recentFilesChanged, this, &RecentFilesMenu::update);
    update();
}

void RecentFilesMenu::update()
{
    // The action being triggered may be the one rebuilding the menu: delete the old ones later.
    for (QAction *action : menu->actions()) {
        menu->removeAction(action);
        action->deleteLater();
    }
    // The newest first, numbered for the keyboard.
    const QList<QVariant> recent = Settings::instance()->recentFiles();
    QStringList newestFirst;
    for (auto entry = recent.crbegin(); entry != recent.crend(); ++entry)
        newestFirst << entry->toString();
    hint->setRecentFiles(newestFirst);
    for (int i = 0; i < newestFirst.size(); ++i) {
        const QString path = newestFirst.at(i);
        QAction *action = menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(PlainText::withoutMnemonic(path)));
        // Same refusal of missing or unreadable files as Open.
        connect(action, &QAction::triggered, this, [this, path] { documents->openFile(path); });
    }
}
