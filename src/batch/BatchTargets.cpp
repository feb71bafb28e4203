/*
 * Gives each file of a batch a target no other file of it has, applying the recipe's policy where
 * something is already there. Workers share one object, and claim() checks and reserves under one
 * lock.
 */
#include "BatchTargets.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString canonical(const QString &path)
{
    // Resolves links, so that an input reached by another path is still recognised. The result is
    // empty for a file that does not exist, hence the fallback.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved;
}

QString numbered(const QString &path, int number)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // "a.tar.gz" with 2 gives "a.tar-2.gz", and "scan" gives "scan-2".
    const QString stem = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    const QString name = QStringLiteral("%1-%2").arg(stem).arg(number) +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return info.dir().filePath(name);
}
} // namespace

BatchTargets::BatchTargets(BatchRecipe::ClashPolicy policy, bool overwriteInputs,
                           const QStringList &inputList)
    : policy(policy), overwriteInputs(overwriteInputs)
{
    for (const QString &input : inputList)
        inputs.insert(canonical(input));
}

bool BatchTargets::taken(const QString &path) const
{
    return claimed.contains(path) || QFileInfo::exists(path) || inputs.contains(canonical(path));
}

BatchTargets::Verdict BatchTargets::claim(QString *path)
{
    const std::lock_guard<std::mutex> guard(lock);
    const QString wanted = QFileInfo(*path).absoluteFilePath();
    // A target claimed by another file of this batch leads to a new name under every policy: a.png
    // and a.bmp both written as jpg give a.jpg and a-2.jpg.
    bool rename = claimed.contains(wanted);
    if (!rename && (QFileInfo::exists(wanted) || inputs.contains(canonical(wanted)))) {
        switch (policy) {
        case BatchRecipe::Skip:
            return SkipExisting;
        case BatchRecipe::Rename:
            rename = true;
            break;
        case BatchRecipe::Overwrite:
            if (inputs.contains(canonical(wanted)) && !overwriteInputs)
                return RefuseInput;
            break;
        }
    }
    QString chosen = wanted;
    // Numbers are put on the wanted name, not the last try, so photo-2 is followed by photo-3.
    for (int number = 2; rename && taken(chosen); ++number)
        chosen = numbered(wanted, number);
    claimed.insert(chosen);
    *path = chosen;
    return Use;
}
