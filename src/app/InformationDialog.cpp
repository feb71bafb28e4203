/*
 * Builds one HTML page of help and shows it in a text browser. The constructor calls the static
 * text() once and hands the result to the browser, so the page is a snapshot: the actions are read
 * during construction and not kept. Most of the page is made of two-column table rows, and plain
 * text is escaped before it joins the markup.
 */
#include "InformationDialog.h"
#include "ui_InformationDialog.h"

#include "MagickBridge.h"

#include <QAction>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QSettings>

namespace {
// Upper case comes first so that names differing only in case merge: "png" and "PNG" give one
// "PNG", while "JPG" and "JPEG" both stay. The result is already escaped, so callers insert it as
// it is.
QString formats(const QList<QByteArray> &list)
{
    QStringList names;
    for (const QByteArray &format : list)
        names << QString::fromLatin1(format).toUpper();
    names.removeDuplicates();
    return names.join(QStringLiteral(", ")).toHtmlEscaped();
}

// Takes plain text, not HTML, as both cells are escaped here. The two-argument arg() fills both
// places in one pass, so a "%2" inside the left text stays literal.
QString row(const QString &left, const QString &right)
{
    return QStringLiteral("<tr><td>%1</td><td>&nbsp;&nbsp;%2</td></tr>")
        .arg(left.toHtmlEscaped(), right.toHtmlEscaped());
}
} // namespace

InformationDialog::InformationDialog(const QList<QAction *> &actions, QWidget *parent)
    : QDialog(parent), ui(new Ui::InformationDialog)
{
    ui->setupUi(this);
    ui->textBrowser->setHtml(text(actions));
    resize(640, 560);
}

InformationDialog::~InformationDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

QString InformationDialog::text(const QList<QAction *> &actions)
{
    QString html;
    html += QStringLiteral("<h3>%1</h3><table>").arg(tr("Keyboard shortcuts").toHtmlEscaped());
    QSet<QString> seen;
    for (const QAction *action : actions) {
        QStringList keys;
        for (const QKeySequence &shortcut : action->shortcuts())
            keys << shortcut.toString(QKeySequence::NativeText);
        // Strips the menu mnemonic and the dots, so "&Open..." is listed as "Open".
        const QString name = action->text().remove(QLatin1Char('&')).remove(QStringLiteral("..."));
        // An action without shortcuts is skipped before its name is recorded, so a later one of
        // the same name that has shortcuts is still listed; after that, further namesakes are
        // dropped.
        if (keys.isEmpty() || name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        html += row(keys.join(QStringLiteral(", ")), name);
    }
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h3>%1</h3><table>").arg(tr("Tools").toHtmlEscaped());
    const QList<QPair<QString, QString>> tools = {
        {tr("Pointer"), tr("Drag a selection; right-click for its menu of cut, copy, paste and "
                           "crop.")},
        {tr("Colour picker"),
         tr("Left click takes the primary colour, right click the secondary one.")},
        {tr("Paint bucket"), tr("Fills an area with the primary colour, with the right button "
                                "with the secondary one.")},
        {tr("Paint brush"), tr("Paints with the primary colour, with the right button with the "
                               "secondary one.")},
        {tr("Advanced brush"), tr("Paints with a textured brush chosen in its settings.")},
        {tr("Spray can"), tr("Sprays dots while the button is held.")},
        {tr("Line"), tr("Drag from one end to the other; arrowheads in its settings.")},
        {tr("Magic wand"), tr("Selects the area of similar colours around the click.")},
        {tr("Text"), tr("Click where the text goes.")},
        {tr("Clone stamp"), tr("Ctrl+click picks the source, then paint to copy from it.")},
        {tr("Blur"), tr("Softens the pixels under the brush.")},
    };
    for (const auto &tool : tools)
        html += row(tool.first, tool.second);
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h3>%1</h3>").arg(tr("Formats").toHtmlEscaped());
    html += QStringLiteral("<p><b>%1</b> %2</p><p><b>%3</b> %4</p>")
                .arg(tr("Reads:").toHtmlEscaped(), formats(QImageReader::supportedImageFormats()),
                     tr("Writes:").toHtmlEscaped(), formats(QImageWriter::supportedImageFormats()));

    html += QStringLiteral("<h3>%1</h3>").arg(tr("Settings").toHtmlEscaped());
    // The path goes in before the escaping, so an "&" in a folder name is escaped along with the
    // sentence.
    html += QStringLiteral("<p>%1</p>")
                .arg(tr("The settings and the recent files are kept in %1.")
                         .arg(QDir::toNativeSeparators(QSettings().fileName()))
                         .toHtmlEscaped());

    html += QStringLiteral("<h3>%1</h3><table>").arg(tr("Versions").toHtmlEscaped());
    html += row(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    // qVersion() gives the Qt library loaded at run time, which may be newer than the one compiled
    // against.
    html += row(QStringLiteral("Qt"), QString::fromLatin1(qVersion()));
    html += row(QStringLiteral("GraphicsMagick"), MagickBridge::libraryVersion());
    html += QStringLiteral("</table>");
    return html;
}
