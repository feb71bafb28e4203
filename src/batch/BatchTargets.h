#pragma once

#include "BatchRecipe.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>

// Hands out the file names a batch writes, one worker at a time, by the recipe's clash policy.
// Two inputs that would give the same name in one run ("a.png" and "a.jpg" to JPEG) never
// overwrite each other: the later one is renamed under every policy.
class BatchTargets
{
public:
    BatchTargets(BatchRecipe::ClashPolicy policy, bool overwriteInputs, const QStringList &inputs);

    enum Verdict
    {
        Use,
        // Skip the file: the target exists.
        SkipExisting,
        // The target is an input of the batch and may not be replaced.
        RefuseInput
    };
    // `path` is the wanted target; on Use it receives the name to write.
    Verdict claim(QString *path);

private:
    bool taken(const QString &path) const;

    const BatchRecipe::ClashPolicy policy;
    const bool overwriteInputs;
    QSet<QString> inputs;
    QSet<QString> claimed;
    std::mutex lock;
};
