#include "TextTool.h"

#include "OverlayBuffer.h"

#include <QFontMetrics>
#include <QTextOption>

struct TextToolPrivate
{
    QPoint pressPoint;
    QPoint movePoint;
    QRect textRect;
    QString text;
    QFont font;
    QColor color = Qt::black;
    bool placed = false;

    // The preview, kept while the text floats.
    OverlayBuffer overlay;
};

TextTool::TextTool(QObject *parent) : Tool(parent), d(new TextToolPrivate) {}

TextTool::~TextTool()
{
    delete d;
}

void TextTool::setText(const QString &text, const QFont &font)
{
    d->text = text;
    d->font = font;
    if (text.isEmpty()) {
        // There is nothing to show; a box for an empty string would only hide the document.
        const bool wasPlaced = d->placed;
        d->placed = false;
        d->textRect = QRect();
        if (wasPlaced && image()) {
            // Takes the old box off the screen without touching the document. Without a preview
            // image it is not known where a box is shown, so the whole image is reported.
            const bool known = d->overlay.hasImage();
            const QImage &blank = d->overlay.begin(image()->size());
            reportOverlaid(blank, QPainter::CompositionMode_SourceOver,
                           known ? d->overlay.changedRegion() : QRegion(blank.rect()));
        }
        d->overlay.reset();
        return;
    }
    // A new text starts from the null rectangle, whose width 0 puts every word on its own line;
    // an edited one keeps its corner and wraps at its old width.
    d->textRect = QFontMetrics(font).boundingRect(d->textRect, Qt::TextWordWrap, text);
    d->placed = true;
    drawPreview();
}

void TextTool::drawPreview()
{
    QImage *document = image();
    if (!document)
        return;

    QPainter painter;
    d->overlay.begin(document->size(), painter);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(d->textRect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(d->textRect, Qt::gray);
    painter.setPen(Qt::black);
    painter.setFont(d->font);
    painter.drawText(d->textRect, Qt::TextWordWrap, d->text);
    painter.end();

    // Glyphs may reach a little past the box (italics, a word longer than the wrapping width).
    const int margin = QFontMetrics(d->font).height() + 2;
    d->overlay.setCovered(d->textRect.adjusted(-margin, -margin, margin, margin));
    // Difference from grey: the letters show the document's own colours in a contrasting box.
    reportOverlaid(d->overlay, QPainter::CompositionMode_Difference);
}

void TextTool::setColor(const QColor &color)
{
    d->color = color;
}

QColor TextTool::color() const
{
    return d->color;
}

void TextTool::paintText()
{
    if (!paintDevice)
        return;
    QPainter painter(paintDevice);
    painter.setPen(d->color);
    painter.setFont(d->font);
    const QRectF box(d->textRect);
    painter.drawText(box, d->text, QTextOption());
    // The laid-out text may run past its box; glyphs may overhang their advance a little.
    const int margin = QFontMetrics(d->font).height() + 2;
    const QRect changed =
        (painter.boundingRect(box, d->text, QTextOption()).toAlignedRect() | d->textRect)
            .adjusted(-margin, -margin, margin, margin);
    painter.end();
    reportPainted(changed);
}

void TextTool::mousePress(const QPoint &point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    d->pressPoint = d->movePoint = point;
    // A press inside the box only prepares a drag or an edit.
    if (!d->textRect.contains(point))
        commit();
}

void TextTool::mouseMove(const QPoint &point)
{
    d->movePoint = point;
    if (!d->placed)
        return;
    // The box's corner jumps to the pointer; where it was grabbed is not kept.
    d->textRect.moveTo(point);
    drawPreview();
}

void TextTool::mouseRelease(const QPoint &point)
{
    if (d->placed && d->movePoint == d->pressPoint && d->textRect.contains(point))
        emit editText(d->text, d->font);
}

void TextTool::commit()
{
    if (!d->placed)
        return;
    paintText();
    d->placed = false;
    d->textRect = QRect();
    // The painting took the preview off the screen.
    d->overlay.reset();
}

bool TextTool::holdsWork() const
{
    return d->placed;
}

QRect TextTool::textRect() const
{
    return d->textRect;
}

bool TextTool::isPlaced() const
{
    return d->placed;
}
