#pragma once

#include <QString>

// Outside text (a file name, what a decoder or a helper said) for the widgets that would read it
// as something else: a tool tip takes text that looks like markup for rich text, and a button or
// a menu entry takes "&" for its mnemonic. Both forms show the text's own characters, whatever
// they are. (A label needs none of this: it is set to Qt::PlainText.)
class PlainText
{
public:
    // Escaped and marked as rich text, so that no tag in it is ever rendered (an image tag would
    // load its file); empty stays empty, so that an empty tool tip shows nothing.
    static QString toolTip(const QString &text);
    // Every "&" doubled.
    static QString withoutMnemonic(const QString &text);
};
