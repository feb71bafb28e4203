/*
 * Turns a recipe into JSON and back, and works out from it which files a batch reads and where
 * each result goes. Reading builds a separate recipe and puts it in place only after the last
 * check, so a refused document changes nothing. Inputs are the named files followed by a sorted
 * folder listing, without duplicates, and their order supplies the number that a target name may
 * hold. A target path is made from the pattern and checked again once filled in, because an
 * input's own name becomes part of it. Nothing here reads or writes an image.
 */
#include "BatchRecipe.h"

#include "DocumentFile.h"

#include "BatchSteps.h"
#include "LocalPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Reading accepts this number and no other, so raising it makes recipes already saved with the old
// one unreadable unless fromJson learns to take both.
const int recipeVersion = 1;

// The position of a name is the value of its ClashPolicy: policyName indexes the list with the
// enum and fromJson casts the index back. The order here and in the enum must change together.
const QStringList &policyNames()
{
    static const QStringList names = {QStringLiteral("skip"), QStringLiteral("rename"),
                                      QStringLiteral("overwrite")};
    return names;
}

// Suffixes the readers know, lower case, for picking images out of a folder.
QSet<QString> imageSuffixes()
{
    // Held in lower case because listFolder lowers a file's suffix before looking it up, so
    // "IMG.JPG" is found as "jpg".
    QSet<QString> suffixes;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        suffixes.insert(QString::fromLatin1(format).toLower());
    // Formats the decoder program reads beyond Qt's own plugins.
    for (const char *extra : {"jpg", "jpeg", "png", "tif", "tiff", "webp", "bmp", "gif"})
        suffixes.insert(QLatin1String(extra));
    return suffixes;
}

// A name that stays in the folder it is made in, and that a line of output cannot be forged with.
bool isPlainName(const QString &name)
{
    // ".." is refused anywhere in the name, not just as a whole part, so "a..b" fails too.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1String("..")) && !name.contains(QChar(0)) &&
           !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

QString folderRefusal(int error)
{
    return BatchRecipe::tr("The folder cannot be read: %1.").arg(qt_error_string(error));
}

// Shared by fromJson and targetPath, so a format set directly on the recipe is refused in the same
// words as one read from a file.
QString formatRefusal()
{
    return BatchRecipe::tr("The output format must be one that this machine writes: %1.")
        .arg(BatchRecipe::writableFormats().join(QLatin1String(", ")));
}

QString childPath(const QString &folder, const QString &name)
{
    // The root folder already ends in a slash; adding another would give "//a.png", which inputs()
    // would not see as the same text as "/a.png".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Lists with the system's own calls, so that a folder that cannot be read says why instead of
// looking empty. A link to a folder is not followed: one that leads back up would never end.
void listFolder(const QString &folder, bool subfolders, const QSet<QString> &suffixes,
                QVector<BatchRecipe::Input> *found)
{
    DIR *dir = opendir(LocalPath::encode(folder).constData());
    if (!dir) {
        // The folder itself becomes an entry with a reason, so the batch reports it as a failed
        // file and goes on with the rest.
        found->append({folder, folderRefusal(errno)});
        return;
    }
    // Subfolders are gathered first and entered after closedir, so just one folder is open at a
    // time however deep the tree goes.
    QStringList below;
    for (;;) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end.
        // Without clearing it before each call, an old value would pass for a read error.
        errno = 0;
        const dirent *entry = readdir(dir);
        if (!entry) {
            if (errno != 0)
                found->append({folder, folderRefusal(errno)});
            break;
        }
        // Leaves out hidden files and also "." and "..", which would otherwise send the listing
        // round in circles.
        if (entry->d_name[0] == '.')
            continue;
        const QString path = childPath(folder, LocalPath::decode(QByteArray(entry->d_name)));
        struct stat info
        {
        };
        // Looks at the entry itself, not at what a link points to. If the call fails, the entry
        // still goes on to the suffix test below.
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(info.st_mode)) {
                if (subfolders)
                    below << path;
                continue;
            }
            // A link is looked at a second time, now followed, to drop links to folders even when
            // they are named like images. A link that leads nowhere fails this call and stays a
            // candidate by its suffix.
            if (S_ISLNK(info.st_mode) && fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 &&
                S_ISDIR(info.st_mode))
                continue;
        }
        // Whatever else bears an image's name is tried, and the reader says why it fails.
        if (suffixes.contains(QFileInfo(path).suffix().toLower()))
            found->append({path, QString()});
    }
    closedir(dir);
    // The list is filled only when subfolders were asked for, hence the fixed true.
    for (const QString &path : qAsConst(below))
        listFolder(path, true, suffixes, found);
}
} // namespace

DocumentFile::WriteOptions BatchRecipe::writeOptions() const
{
    DocumentFile::WriteOptions options;
    options.format.jpegQuality = quality;
    options.format.pngCompression = pngCompression;
    options.format.tiffCompression = tiffCompression.toLatin1();
    // One quality setting serves JPEG and these four formats alike.
    for (const char *format : {"webp", "avif", "heif", "jxl"})
        options.format.qualities.insert(format, quality);
    return options;
}

bool BatchRecipe::operator==(const BatchRecipe &other) const
{
    // Two recipes are equal when they would be saved alike, so a new field counts here as soon as
    // toJson writes it.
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
    // Gives back false so that a check can report and leave in one return statement; `error` may
    // be null.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // A missing or non-numeric version reads as 0 and is refused here as well.
    if (json.value("version").toInt() != recipeVersion)
        return fail(tr("This is no batch recipe, or one of a newer version."));
    // A value left out keeps its default; one that is there must have the default's type. `path`
    // names it as the user finds it in the file: "output.quality".
    auto field = [&json](const QString &path) {
        // "output.quality" is looked up as "quality" inside "output"; "inputs" alone gives the
        // section itself. A missing section reads as an empty object, so its values come out
        // undefined, that is, left out.
        const QJsonValue section = json.value(path.section(QLatin1Char('.'), 0, 0));
        return path.contains(QLatin1Char('.'))
                   ? section.toObject().value(path.section(QLatin1Char('.'), 1))
                   : section;
    };
    auto object = [&](const QString &path, QJsonObject *into) {
        const QJsonValue value = field(path);
        if (!value.isUndefined() && !value.isObject())
            return fail(tr("The recipe's %1 must be a JSON object.").arg(path));
        *into = value.toObject();
        return true;
    };
    auto text = [&](const QString &path, QString *into) {
        const QJsonValue value = field(path);
        if (!value.isUndefined() && !value.isString())
            return fail(tr("The recipe's %1 must be text.").arg(path));
        *into = value.toString(*into);
        return true;
    };
    auto flag = [&](const QString &path, bool *into) {
        const QJsonValue value = field(path);
        if (!value.isUndefined() && !value.isBool())
            return fail(tr("The recipe's %1 must be true or false.").arg(path));
        *into = value.toBool(*into);
        return true;
    };
    auto number = [&](const QString &path, int minimum, int maximum, int *into) {
        const QJsonValue value = field(path);
        if (value.isUndefined())
            return true;
        // The range is tested before the cast, since converting a double that does not fit an int
        // is undefined. For a quality, 85.5 passes the range but differs from int 85 and is
        // refused, as is 101.
        const double given = value.toDouble();
        if (!value.isDouble() || given < minimum || given > maximum || given != int(given))
            return fail(tr("The recipe's %1 must be a whole number from %2 to %3.")
                            .arg(path)
                            .arg(minimum)
                            .arg(maximum));
        *into = int(given);
        return true;
    };

    // Starts from the defaults rather than from this recipe, so a value left out does not keep
    // what was set here before.
    BatchRecipe read;
    QJsonObject unused;
    // Checked first because a section of the wrong type, such as a string, would read as an empty
    // object and all its values would quietly take their defaults. The objects themselves are not
    // needed.
    if (!object("inputs", &unused) || !object("output", &unused))
        return false;
    const QJsonValue files = field("inputs.files");
    const QJsonArray fileList = files.toArray();
    if (!files.isUndefined() &&
        (!files.isArray() || std::any_of(fileList.begin(), fileList.end(),
                                         [](const QJsonValue &file) { return !file.isString(); })))
        return fail(tr("The recipe's %1 must be a list of file names.").arg("inputs.files"));
    for (const QJsonValue &file : fileList)
        read.files << file.toString();
    if (!text("inputs.folder", &read.folder) || !flag("inputs.subfolders", &read.subfolders))
        return false;

    const QJsonValue steps = json.value("steps");
    if (!steps.isUndefined() && !steps.isArray())
        return fail(tr("The recipe's %1 must be a list.").arg("steps"));
    const QJsonArray stepList = steps.toArray();
    for (int index = 0; index < stepList.size(); ++index) {
        const QJsonObject object = stepList[index].toObject();
        if (!stepList[index].isObject() || !object.value("name").isString())
            return fail(tr("Step %1 must be a JSON object with a name.").arg(index + 1));
        const BatchSteps::Step *known = BatchSteps::find(object.value("name").toString());
        if (!known)
            return fail(tr("The recipe names a step this program does not know: %1.")
                            .arg(object.value("name").toString()));
        const QJsonValue parameters = object.value("parameters");
        // This text stands only when the parameters are there but are no object. Otherwise the
        // step's own check replaces it, with an empty answer meaning accepted; parameters left out
        // are checked as an empty object.
        QString refusal = tr("The parameters must be a JSON object.");
        if (parameters.isUndefined() || parameters.isObject())
            refusal = known->refusal(parameters.toObject());
        if (!refusal.isEmpty())
            return fail(
                tr("Step %1 (%2): %3").arg(QString::number(index + 1), known->name, refusal));
        // Given values win, as only missing keys are filled in. Saving the recipe again therefore
        // writes the defaults out in full.
        Step step{known->name, parameters.toObject()};
        // Parameters left out take their defaults, so an older recipe still runs.
        for (auto it = known->defaults.begin(); it != known->defaults.end(); ++it)
            if (!step.parameters.contains(it.key()))
                step.parameters.insert(it.key(), it.value());
        read.steps << step;
    }

    QString policy = policyName(Skip);
    // The chain stops at the first value refused, so `error` tells of that one.
    if (!text("output.folder", &read.outputFolder) || !text("output.format", &read.format) ||
        !number("output.quality", 1, 100, &read.quality) ||
        !number("output.pngCompression", 0, 9, &read.pngCompression) ||
        !text("output.tiffCompression", &read.tiffCompression) ||
        !text("output.namePattern", &read.namePattern) || !text("output.whenExists", &policy) ||
        !flag("output.overwriteInputs", &read.overwriteInputs))
        return false;
    // Lowered before the lookup, so "JPG" is taken and kept as "jpg". Empty is allowed and means
    // each input's own format.
    read.format = read.format.toLower();
    if (!read.format.isEmpty() && !writableFormats().contains(read.format))
        return fail(formatRefusal());
    if (!isPlainName(read.namePattern))
        return fail(tr("The name pattern must be a file name, without \"/\", \"..\", line breaks "
                       "or NUL characters."));
    if (!policyNames().contains(policy))
        return fail(tr("When a file exists, the recipe may skip, rename or overwrite."));
    // The check above has ruled out an index of -1; "rename" at index 1 becomes Rename.
    read.clashPolicy = ClashPolicy(policyNames().indexOf(policy));
    *this = read;
    return true;
}

bool BatchRecipe::save(const QString &path, QString *error) const
{
    // The text goes to a temporary file that replaces the old one at commit, so a failed save
    // leaves the earlier recipe as it was.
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
    // True for broken JSON and also for valid JSON whose top level is, say, a list; the parse
    // error tells the two apart for the message.
    if (!document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError
                         ? tr("The recipe is no valid JSON: %1.").arg(parseError.errorString())
                         : tr("The recipe is no JSON object.");
        return false;
    }
    return fromJson(document.object(), error);
}

QVector<BatchRecipe::Input> BatchRecipe::inputs() const
{
    QVector<Input> all;
    QSet<QString> seen;
    auto add = [&](const Input &input) {
        // Paths are compared as absolute text with links unresolved, so a file and a link to it
        // count as two inputs. The first mention wins: a named file that also lies in the folder
        // keeps its place among the named ones.
        const QString absolute = QFileInfo(input.path).absoluteFilePath();
        if (!seen.contains(absolute)) {
            seen.insert(absolute);
            all.append({absolute, input.refusal});
        }
    };
    for (const QString &file : files)
        if (!file.isEmpty())
            add({file, QString()});
    // An empty path would make QDir mean the current directory, and the batch would pick up
    // whatever lies there.
    if (!folder.isEmpty()) {
        QVector<Input> found;
        listFolder(QDir::cleanPath(QDir(folder).absolutePath()), subfolders, imageSuffixes(),
                   &found);
        // readdir promises no order. Sorting keeps the numbers given to files the same from run to
        // run while the folder is unchanged.
        std::sort(found.begin(), found.end(),
                  [](const Input &a, const Input &b) { return a.path < b.path; });
        for (const Input &input : qAsConst(found))
            add(input);
    }
    return all;
}

QString BatchRecipe::outputSuffix(const QString &input) const
{
    // An input's suffix keeps its case, so "A.JPG" gives "JPG".
    return format.isEmpty() ? QFileInfo(input).suffix() : format;
}

QString BatchRecipe::targetPath(const QString &input, int number, int count, QString *refusal) const
{
    auto refuse = [refusal](const QString &why) {
        if (refusal)
            *refusal = why;
        return QString();
    };
    const QFileInfo info(input);
    QString name = namePattern;
    // For a count of 120 the width is 3, so number 7 becomes "007". A count below 1 is treated as
    // 1.
    const int width = QString::number(qMax(count, 1)).size();
    // Only the last suffix is split off: "a.tar.gz" gives "a.tar" here and "gz" for {ext}.
    name.replace(QLatin1String("{name}"), info.completeBaseName());
    name.replace(QLatin1String("{n}"),
                 QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')));
    name.replace(QLatin1String("{ext}"), info.suffix());
    const QString suffix = outputSuffix(input);
    // An input's own suffix is no more trusted than a recipe's format.
    if (!format.isEmpty() && !writableFormats().contains(format))
        return refuse(formatRefusal());
    if (format.isEmpty() && !writableFormats().contains(suffix.toLower()))
        return refuse(tr("The result cannot keep the format of its input (%1): this machine does "
                         "not write it. Give the recipe an output format.")
                          .arg(suffix));
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    // The pattern alone may pass while the filled-in name does not: an input called "a..b.png" is
    // refused here under the plain "{name}" pattern.
    if (!isPlainName(name))
        return refuse(tr("The name made for the result holds \"/\", \"..\", a line break or a NUL "
                         "character."));
    // With no output folder set, the result goes beside its input.
    const QString root = QDir::cleanPath(
        QDir(outputFolder.isEmpty() ? info.absolutePath() : outputFolder).absolutePath());
    QDir target(root);
    // A folder's subfolders are kept below the output folder, so equal names in two of them
    // do not meet.
    if (!folder.isEmpty() && !outputFolder.isEmpty()) {
        // With folder "/in" and output "/out", "/in/trip/a.jpg" goes to "/out/trip". A file
        // directly in the folder gives ".", and a named file from elsewhere gives a path starting
        // with ".."; both go straight into the output folder.
        const QString relative = QDir(folder).relativeFilePath(info.absolutePath());
        if (!relative.startsWith(QLatin1String("..")) && relative != QLatin1String("."))
            target.setPath(target.filePath(relative));
    }
    const QString path = QDir::cleanPath(target.absoluteFilePath(name));
    // The slash matters: without it "/out2/a.jpg" would count as inside "/out". A root of "/"
    // already has one, and a second would match no path.
    if (!path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
        return refuse(tr("The result would lie outside the output folder."));
    return path;
}

QStringList BatchRecipe::writableFormats()
{
    return DocumentFile::writableFormats();
}
