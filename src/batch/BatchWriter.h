#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class BatchRecipe;
class OperationProgress;

// Writes one result of a batch with the recipe's format options. The file is encoded in memory
// and then written through a temporary file that replaces the target only once complete, so a
// cancel, a full disk or a crash never leaves half a file under the target's name.
class BatchWriter
{
    Q_DECLARE_TR_FUNCTIONS(BatchWriter)
public:
    // The format comes from the suffix of `path`. A cancel of `progress` before the file is in
    // place writes nothing and throws OperationProgress::OperationCancelled.
    static bool write(QImage image, const QString &path, const BatchRecipe &recipe,
                      OperationProgress &progress, QString *error);
    // Whether this machine's writers know the format of `suffix`.
    static bool canWrite(const QString &suffix);
};
