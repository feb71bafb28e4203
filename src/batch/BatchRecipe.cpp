#include "BatchRecipe.h"

#include "BatchSteps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>

namespace {
const int recipeVersion = 1;

const QStringList &policyNames()
{
    static const QStringList names = {QStringLiteral("skip"), QStringLiteral("rename"),
                                      QStringLiteral("overwrite")};
    return names;
}

// Suffixes the readers know, lower case, for picking images out of a folder.
QSet<QString> imageSuffixes()
{
    QSet<QString> suffixes;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        suffixes.insert(QString::fromLatin1(format).toLower());
    // Formats the decoder program reads beyond Qt's own plugins.
    for (const char *extra : {"jpg", "jpeg", "png", "tif", "tiff", "webp", "bmp", "gif"})
        suffixes.insert(QLatin1String(extra));
    return suffixes;
}
} // namespace

DocumentFile::WriteOptions BatchRecipe::writeOptions() const
{
    DocumentFile::WriteOptions options;
    options.format.jpegQuality = quality;
    options.format.pngCompression = pngCompression;
    options.format.tiffCompression = tiffCompression.toLatin1();
    for (const char *format : {"webp", "avif", "heif", "jxl"})
        options.format.qualities.insert(format, quality);
    return options;
}

bool BatchRecipe::operator==(const BatchRecipe &other) const
{
    return toJson() == other.toJson();
}

QString BatchRecipe::policyName(ClashPolicy policy)
{
    return policyNames().value(int(policy));
}

QJsonObject BatchRecipe::toJson() const
{
    QJsonArray stepArray;
    for (const Step &step : steps)
        stepArray.append(QJsonObject{{"name", step.name}, {"parameters", step.parameters}});
    return QJsonObject{
        {"version", recipeVersion},
        {"inputs", QJsonObject{{"files", QJsonArray::fromStringList(files)},
                               {"folder", folder},
                               {"subfolders", subfolders}}},
        {"steps", stepArray},
        {"output", QJsonObject{{"folder", outputFolder},
                               {"format", format},
                               {"quality", quality},
                               {"pngCompression", pngCompression},
                               {"tiffCompression", tiffCompression},
                               {"namePattern", namePattern},
                               {"whenExists", policyName(clashPolicy)},
                               {"overwriteInputs", overwriteInputs}}},
    };
}

bool BatchRecipe::fromJson(const QJsonObject &json, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (json.value("version").toInt() != recipeVersion)
        return fail(tr("This is no batch recipe, or one of a newer version."));
    BatchRecipe read;
    const QJsonObject inputs = json.value("inputs").toObject();
    for (const QJsonValue &file : inputs.value("files").toArray())
        read.files << file.toString();
    read.folder = inputs.value("folder").toString();
    read.subfolders = inputs.value("subfolders").toBool();
    for (const QJsonValue &value : json.value("steps").toArray()) {
        const QJsonObject object = value.toObject();
        Step step{object.value("name").toString(), object.value("parameters").toObject()};
        const BatchSteps::Step *known = BatchSteps::find(step.name);
        if (!known)
            return fail(
                tr("The recipe names a step this program does not know: %1.").arg(step.name));
        // Parameters left out take their defaults, so an older recipe still runs.
        for (auto it = known->defaults.begin(); it != known->defaults.end(); ++it)
            if (!step.parameters.contains(it.key()))
                step.parameters.insert(it.key(), it.value());
        read.steps << step;
    }
    const QJsonObject output = json.value("output").toObject();
    read.outputFolder = output.value("folder").toString();
    read.format = output.value("format").toString().toLower();
    read.quality = qBound(1, output.value("quality").toInt(read.quality), 100);
    read.pngCompression = qBound(0, output.value("pngCompression").toInt(read.pngCompression), 9);
    read.tiffCompression = output.value("tiffCompression").toString(read.tiffCompression);
    read.namePattern = output.value("namePattern").toString(read.namePattern);
    if (read.namePattern.isEmpty() || read.namePattern.contains(QLatin1Char('/')))
        return fail(tr("The name pattern must be a file name without folders."));
    const int policy = policyNames().indexOf(output.value("whenExists").toString(policyName(Skip)));
    if (policy < 0)
        return fail(tr("When a file exists, the recipe may skip, rename or overwrite."));
    read.clashPolicy = ClashPolicy(policy);
    read.overwriteInputs = output.value("overwriteInputs").toBool();
    *this = read;
    return true;
}

bool BatchRecipe::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(toJson()).toJson()) < 0 ||
        !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool BatchRecipe::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError
                         ? tr("The recipe is no valid JSON: %1.").arg(parseError.errorString())
                         : tr("The recipe is no JSON object.");
        return false;
    }
    return fromJson(document.object(), error);
}

QStringList BatchRecipe::inputFiles() const
{
    QStringList all;
    QSet<QString> seen;
    auto add = [&](const QString &path) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (!seen.contains(absolute)) {
            seen.insert(absolute);
            all << absolute;
        }
    };
    for (const QString &file : files)
        if (!file.isEmpty())
            add(file);
    if (!folder.isEmpty()) {
        const QSet<QString> suffixes = imageSuffixes();
        QStringList found;
        QDirIterator it(folder, QDir::Files | QDir::Readable,
                        subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext()) {
            const QString path = it.next();
            if (suffixes.contains(QFileInfo(path).suffix().toLower()))
                found << path;
        }
        found.sort();
        for (const QString &path : found)
            add(path);
    }
    return all;
}

QString BatchRecipe::outputSuffix(const QString &input) const
{
    return format.isEmpty() ? QFileInfo(input).suffix() : format;
}

QString BatchRecipe::targetPath(const QString &input, int number, int count) const
{
    const QFileInfo info(input);
    QString name = namePattern;
    const int width = QString::number(qMax(count, 1)).size();
    name.replace(QLatin1String("{name}"), info.completeBaseName());
    name.replace(QLatin1String("{n}"),
                 QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')));
    name.replace(QLatin1String("{ext}"), info.suffix());
    const QString suffix = outputSuffix(input);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    QDir target(outputFolder.isEmpty() ? info.absolutePath() : outputFolder);
    // A folder's subfolders are kept below the output folder, so equal names in two of them
    // do not meet.
    if (!folder.isEmpty() && !outputFolder.isEmpty()) {
        const QString relative = QDir(folder).relativeFilePath(info.absolutePath());
        if (!relative.startsWith(QLatin1String("..")) && relative != QLatin1String("."))
            target.setPath(target.filePath(relative));
    }
    return QDir::cleanPath(target.absoluteFilePath(name));
}
