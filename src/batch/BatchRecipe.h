#pragma once

#include "DocumentFile.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// What a batch does: which files it reads, the steps each goes through, and where and how the
// results are written. Saved as JSON; the same file drives the dialog and the command line.
class BatchRecipe
{
    Q_DECLARE_TR_FUNCTIONS(BatchRecipe)
public:
    struct Step
    {
        QString name;
        QJsonObject parameters;
        bool operator==(const Step &other) const
        {
            return name == other.name && parameters == other.parameters;
        }
    };

    enum ClashPolicy
    {
        // The existing file stays and this input is left out.
        Skip,
        // The result gets a free name: "photo-2.jpg", "photo-3.jpg"...
        Rename,
        Overwrite
    };

    // A file of the batch. A folder that cannot be listed is one too, with the reason: it fails
    // as a file that cannot be read does.
    struct Input
    {
        QString path;
        QString refusal;
    };

    QStringList files;
    QString folder;
    bool subfolders = false;
    QVector<Step> steps;
    QString outputFolder;
    // A suffix ("jpg", "png", "webp"...) of a format this machine writes; empty keeps each input's
    // own format.
    QString format;
    // Format options, as the Saving and Compression preferences hold them.
    int quality = 90;
    int pngCompression = ImageFile::defaultPngCompression;
    QString tiffCompression = QStringLiteral("lzw");
    // {name} is the input's name without its suffix, {n} its number in the batch (from 1, padded
    // to the width of the count), {ext} its suffix; any other text is kept. Neither the pattern
    // nor a name made from it holds "/", "..", a line break or NUL.
    QString namePattern = QStringLiteral("{name}");
    ClashPolicy clashPolicy = Skip;
    // Even under Overwrite an input is never replaced unless this is set.
    bool overwriteInputs = false;

    bool operator==(const BatchRecipe &other) const;

    // The options the results are written with: the editor's save's, with the format options
    // above.
    DocumentFile::WriteOptions writeOptions() const;

    QJsonObject toJson() const;
    // False, with `error` telling why, for a document that is no recipe, names a step, format or
    // policy this program does not know, or holds a value of the wrong type or range (a step's
    // parameter too); the recipe is then unchanged. Values left out take their defaults.
    bool fromJson(const QJsonObject &json, QString *error);
    bool save(const QString &path, QString *error) const;
    bool load(const QString &path, QString *error);

    // The files named and those in the folder (with its subfolders if set) that look like
    // images, each once, the named files first and the folder's in name order. Hidden files and
    // links to folders are left out; files that cannot be read are not, so that they fail.
    QVector<Input> inputs() const;
    // The suffix the result of `input` is written with.
    QString outputSuffix(const QString &input) const;
    // The target `input` would have before any clash: in outputFolder, below the subfolder it
    // lies in under `folder`; `number` counts from 1 of `count`. Empty, with `refusal` telling
    // why, when the name made is no plain file name, the target would lie outside the output
    // folder or its format is none this machine writes.
    QString targetPath(const QString &input, int number, int count, QString *refusal) const;

    static QString policyName(ClashPolicy policy);
    // The formats a recipe may write, by suffix, in name order.
    static QStringList writableFormats();
};
