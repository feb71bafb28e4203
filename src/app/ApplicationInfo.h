#pragma once

#include <QString>

// Who the program is: the names that place its settings, its version text, and the application id
// that the desktop entry, the metainfo and the icon are named after.
class ApplicationInfo
{
public:
    // The reverse-DNS application id, e.g. the desktop entry is id() + ".desktop".
    static QString id();
    static QString version();
    // Sets the application name, version text, organisation domain and name, and the desktop file
    // name. Call once the translations are installed.
    static void apply();
};
