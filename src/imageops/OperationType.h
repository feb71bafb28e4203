#pragma once

#include "OperationParameter.h"

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <vector>

class Operation;
class OperationProgress;

// A kind of image operation: its id (as recipes and history steps name it), its title, its typed
// parameters and what it does to an image. Knows no widget; the editor offers it in the menu it
// names, and a value of it (an Operation) is what runs and what the history records.
class OperationType
{
public:
    // Makes the new image from `image` with the values of `operation`, which are already checked;
    // runs on any thread, touching nothing but its arguments. Reports into `progress` and throws
    // OperationProgress::OperationCancelled once it is cancelled, or std::exception on failure; a
    // null image means memory ran out.
    using Function = std::function<QImage(const QImage &image, const Operation &operation,
                                          OperationProgress &progress)>;

    // Whether it changes only the selected pixels when there is a selection, or the whole
    // picture (a flip, a new size).
    enum class Scope
    {
        InsideSelection,
        WholeImage
    };

    QString id;
    // Untranslated, in the context "OperationType"; shown through label().
    const char *title = nullptr;
    std::vector<OperationParameter> parameters;
    Function apply;
    Scope scope = Scope::InsideSelection;
    // Edit > Fade can blend its step with the image before it.
    bool fadable = false;
    // Where the editor offers it: the object name of its menu, and of its action there (empty:
    // "action" and the id with a capital, made in the menu when the form has none).
    QString menu;
    QString actionName;

    QString label() const;
    // Null for a name it has no parameter of.
    const OperationParameter *parameter(const QString &name) const;
    // {"id": ..., "title": ..., "parameters": [...]}, the title untranslated.
    QJsonObject describe() const;
    QString action() const;
};
