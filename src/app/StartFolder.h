#pragma once

#include <QString>

// Where the Open and Save As dialogs start: in the folder of the active document's file (unless
// the preferences say otherwise), else in the folder the preferences name, else in the folder last
// used to open or save a file, else in the user's Pictures folder. The last folder
// is kept in the settings store, so it lasts from one run to the next.
class StartFolder
{
public:
    // `documentPath` is the active document's file, empty when there is none or it was never
    // saved. Folders that no longer exist are passed over.
    static QString forDocument(const QString &documentPath);
    // Notes the folder of a file just opened or saved.
    static void remember(const QString &filePath);
};
