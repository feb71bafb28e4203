/*
 * Makes the table of operation types and looks them up by id. The list macro is expanded into one
 * maker call per entry, and most makers rely on the two helpers below, which wrap a plain call in
 * the common apply signature and ignore the Operation argument.
 */
#include "OperationRegistry.h"

#include "Operation.h"

const std::vector<OperationType> &OperationRegistry::all()
{
    // A function-local static is initialised once even when threads race to the first call. The
    // vector is const and never grows, so pointers from find() stay valid for operations that keep
    // them.
    static const std::vector<OperationType> types{
#define CANVARO_MAKE_OPERATION(maker) maker(),
        CANVARO_OPERATIONS(CANVARO_MAKE_OPERATION)
#undef CANVARO_MAKE_OPERATION
    };
    return types;
}

const OperationType *OperationRegistry::find(const QString &id)
{
    for (const OperationType &type : all())
        if (type.id == id)
            return &type;
    return nullptr;
}

OperationType OperationRegistry::bridged(const char *id, const char *title,
                                         MagickBridge::Operation call, const char *menu,
                                         const char *actionName)
{
    OperationType type;
    type.id = QLatin1String(id);
    type.title = title;
    // The member pointer is captured by value, and the bridge instance is fetched on each run, not
    // while the table is built.
    type.apply = [call](const QImage &image, const Operation &, OperationProgress &progress) {
        return MagickBridge::instance()->apply(call, image, &progress);
    };
    type.fadable = true;
    type.menu = QLatin1String(menu);
    type.actionName = QLatin1String(actionName);
    return type;
}

OperationType
OperationRegistry::adjustment(const char *id, const char *title,
                              std::function<QImage(const QImage &, OperationProgress &)> call,
                              const char *menu, const char *actionName)
{
    OperationType type;
    type.id = QLatin1String(id);
    type.title = title;
    // The callable is moved into the lambda, which therefore owns it for as long as the type
    // exists.
    type.apply = [call = std::move(call)](const QImage &image, const Operation &,
                                          OperationProgress &progress) {
        return call(image, progress);
    };
    type.menu = QLatin1String(menu);
    type.actionName = QLatin1String(actionName);
    return type;
}
