#pragma once

#include <QObject>

class DocumentArea;
class EmptyAreaHint;
class QMenu;

// The Recent Files menu and the empty area's list of them, rebuilt from the settings whenever the
// list changes; choosing one opens it through the document area, as Open would.
class RecentFilesMenu : public QObject
{
    Q_OBJECT
public:
    RecentFilesMenu(QMenu *menu, EmptyAreaHint *hint, DocumentArea *documents, QObject *parent);

    void update();

private:
    QMenu *menu;
    EmptyAreaHint *hint;
    DocumentArea *documents;
};
