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
    // The environment of the document the text is placed over.
    ToolEnvironment *env = nullptr;

    // The preview, kept while the text floats.
    OverlayBuffer overlay;
};

TextTool::TextTool(QObject *parent) : Tool(parent), d(new TextToolPrivate) {}

TextTool::~TextTool()
{
    delete d;
}

void TextTool::setText(ToolEnvironment &env, const QString &text, const QFont &font)
{
    // A text placed over another document is dropped there without being painted.
    if (d->placed && d->env != &env)
        forget(d->env);
    d->text = text;
    d->font = font;
    if (text.isEmpty()) {
        // There is nothing to show; a box for an empty string would only hide the document.
        const bool wasPlaced = d->placed;
        d->placed = false;
        d->env = nullptr;
        d->textRect = QRect();
        if (wasPlaced && env.image()) {
            // Takes the old box off the screen without touching the document. Without a preview
            // image it is not known where a box is shown, so the whole image is reported.
            const bool known = d->overlay.hasImage();
            const QImage &blank = d->overlay.begin(env.image()->size());
            env.overlaid(blank, QPainter::CompositionMode_SourceOver,
                         known ? d->overlay.changedRegion() : QRegion(blank.rect()));
        }
        d->overlay.reset();
        return;
    }
    // A new text starts from the null rectangle, whose width 0 puts every word on its own line;
    // an edited one keeps its corner and wraps at its old width.
    d->textRect = QFontMetrics(font).boundingRect(d->textRect, Qt::TextWordWrap, text);
    d->placed = true;
    d->env = &env;
    drawPreview(env);
}

void TextTool::drawPreview(ToolEnvironment &env)
{
    QImage *document = env.image();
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
    reportOverlaid(env, d->overlay, QPainter::CompositionMode_Difference);
}

void TextTool::setColor(const QColor &color)
{
    d->color = color;
}

QColor TextTool::color() const
{
    return d->color;
}

void TextTool::paintText(ToolEnvironment &env)
{
    if (!env.image())
        return;
    QPainter painter(env.image());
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
    reportPainted(env, changed);
}

void TextTool::mousePress(ToolEnvironment &env, const QPoint &point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    d->pressPoint = d->movePoint = point;
    // A press inside the box only prepares a drag or an edit.
    if (!d->textRect.contains(point))
        commit(env);
}

void TextTool::mouseMove(ToolEnvironment &env, const QPoint &point)
{
    d->movePoint = point;
    if (!holdsWork(env))
        return;
    // The box's corner jumps to the pointer; where it was grabbed is not kept.
    d->textRect.moveTo(point);
    drawPreview(env);
}

void TextTool::mouseRelease(ToolEnvironment &env, const QPoint &point)
{
    if (!holdsWork(env) || d->movePoint != d->pressPoint || !d->textRect.contains(point))
        return;
    QString text = d->text;
    QFont font = d->font;
    QColor color = d->color;
    if (!env.editText(&text, &font, &color))
        return;
    d->color = color;
    setText(env, text, font);
}

void TextTool::commit(ToolEnvironment &env)
{
    if (!holdsWork(env))
        return;
    paintText(env);
    d->placed = false;
    d->env = nullptr;
    d->textRect = QRect();
    // The painting took the preview off the screen.
    d->overlay.reset();
}

bool TextTool::holdsWork(const ToolEnvironment &env) const
{
    return d->placed && d->env == &env;
}

void TextTool::forget(const ToolEnvironment *env)
{
    if (d->env != env)
        return;
    d->placed = false;
    d->env = nullptr;
    d->textRect = QRect();
    d->overlay.reset();
}

QRect TextTool::textRect() const
{
    return d->textRect;
}

bool TextTool::isPlaced() const
{
    return d->placed;
}
