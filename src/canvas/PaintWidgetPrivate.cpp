/*
 * Shows one document in its view as a graphics scene and passes mouse and key events to the
 * current tool. Changes reported in image pixels are mapped to viewport rectangles and queued for
 * repainting; the paint then draws image, preview and overlay in drawBackground(), and outlines,
 * frames and handles in drawForeground(). contentDirty and antsOnly gather the reasons for a
 * repaint between paints: their difference is what may come from the cached view, and painted()
 * empties both. A mouse press that is taken opens a stroke, and its release hands a changed stroke
 * to the view to be recorded.
 */
#include "PaintWidgetPrivate.h"

#include "CanvasRenderer.h"
#include "Document.h"
#include "LineTool.h"
#include "OverlayBuffer.h"
#include "PaintWidget.h"
#include "PointerTool.h"
#include "TextTool.h"
#include "Tool.h"
#include "ToolManager.h"
#include "ViewToolEnvironment.h"

#include <QGraphicsSceneMouseEvent>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Image points are the scene position truncated toward zero; points beside the image pass as they
// are.
QPoint imagePoint(const QPointF &scenePos)
{
    // Both 0.9 and -0.9 become 0, so a pointer less than one pixel left of the image still gives
    // column 0.
    return QPoint(int(scenePos.x()), int(scenePos.y()));
}

// Shared by all scenes, which makes snapping one setting for every canvas.
bool snapping = false;
int snapSpacing = 16;

// The pointer's selection corners, the line's ends and the text box land on grid points while
// snapping: the nearest one, not the pixel under the pointer.
QPoint toolPoint(const Tool *tool, const QPointF &scenePos)
{
    if (!snapping)
        return imagePoint(scenePos);
    const ToolManager *tools = ToolManager::instance();
    // Any other tool gets the pixel under the pointer even while snapping is on.
    if (tool != tools->pointerTool() && tool != tools->lineTool() && tool != tools->textTool())
        return imagePoint(scenePos);
    // toPoint() rounds where imagePoint() truncates: 7.6 goes to the grid as 8, not 7.
    return CanvasRenderer::snapped(scenePos.toPoint(), snapSpacing);
}

// Modes in which a transparent overlay pixel leaves the picture as it is, so that only the
// reported rectangle needs composing.
bool keepsUnderTransparent(QPainter::CompositionMode mode)
{
    // A mode may be added only if zero pixels change nothing in it. CompositionMode_Source, for
    // one, would put transparency over the picture, and composeOverlayRegion() would not repaint
    // the places where that happens.
    return mode == QPainter::CompositionMode_SourceOver ||
           mode == QPainter::CompositionMode_Difference;
}

} // namespace

// The parent given to the base class makes the view delete the scene; setScene() alone does not
// take ownership.
PaintWidgetPrivate::PaintWidgetPrivate(PaintWidget *owner) : QGraphicsScene(owner), view(owner)
{
    owner->setScene(this);
}

// Gives the first layer's image without a copy; the document must have at least one layer.
const QImage &PaintWidgetPrivate::image() const
{
    return document->layers().front().image;
}

void PaintWidgetPrivate::showImage()
{
    // Remembered so that followSize() can tell a later change of size from a mere change of
    // pixels.
    shownSize = image().size();
    view->setSceneRect(image().rect());
    view->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
    view->viewport()->update();
}

// Keeps the scene rectangle equal to the image's, one scene unit per image pixel, and leaves it
// alone while the size is the same.
void PaintWidgetPrivate::followSize()
{
    if (image().size() == shownSize)
        return;
    shownSize = image().size();
    view->setSceneRect(image().rect());
}

void PaintWidgetPrivate::showChange(const QRegion &area)
{
    // The size comes first: a new scene rectangle can shift the view's transform, with which
    // composeRegion() maps the area to the screen.
    followSize();
    composeRegion(area);
}

void PaintWidgetPrivate::showReplacedImage()
{
    followSize();
    compose();
}

// Adds the area the overlay covered to `dirty`, which the caller must repaint, or the overlay
// would stay on screen. Without an overlay `dirty` is left as it was.
void PaintWidgetPrivate::dropOverlay(QRegion *dirty)
{
    if (overlay.isNull())
        return;
    *dirty += overlayArea;
    overlay = QImage();
    overlayArea = QRegion();
    overlayOwned = false;
}

void PaintWidgetPrivate::compose()
{
    // The whole viewport is repainted, so the overlay's own area need not be known.
    QRegion ignored;
    dropOverlay(&ignored);
    view->viewport()->update();
}

void PaintWidgetPrivate::composeRegion(const QRegion &changed)
{
    // The overlay's area joins the changed one, so that both are repainted in one go.
    QRegion dirty = changed;
    dropOverlay(&dirty);
    updateImageRegion(dirty);
}

void PaintWidgetPrivate::composeWithOverlay(const QImage &overlayImage,
                                            QPainter::CompositionMode mode)
{
    overlay = overlayImage;
    overlayMode = mode;
    overlayArea = overlayImage.rect();
    // This image belongs to the caller and is only shared here. The flag makes the next
    // composeOverlayRegion() start a buffer of its own instead of writing into this one.
    overlayOwned = false;
    view->viewport()->update();
}

// Keeps a private copy of the overlay and copies only the changed rectangles into it, so that a
// small change to a large overlay costs only its own area.
void PaintWidgetPrivate::composeOverlayRegion(const QImage &overlayImage,
                                              QPainter::CompositionMode mode,
                                              const QRegion &changed)
{
    // The row copy below needs equal sizes and four bytes per pixel, and the partial repaint needs
    // a mode that ignores transparent pixels. Anything else is shown whole.
    if (overlayImage.size() != image().size() ||
        overlayImage.format() != QImage::Format_ARGB32_Premultiplied ||
        !keepsUnderTransparent(mode)) {
        composeWithOverlay(overlayImage, mode);
        return;
    }
    QRegion dirty;
    // The first partial overlay, or one in another mode, starts from a transparent buffer; what
    // was shown before goes into `dirty`.
    if (!overlayOwned || overlayMode != mode) {
        dropOverlay(&dirty);
        overlay = OverlayBuffer::zeroedImage(image().size());
        if (overlay.isNull()) {
            // Without memory for the buffer the caller's image is shown directly, with a full
            // repaint.
            composeWithOverlay(overlayImage, mode);
            return;
        }
        overlayOwned = true;
        overlayMode = mode;
    }
    // Outside the reported area both the new overlay and the one shown are transparent.
    const QRegion area = changed & image().rect();
    const qsizetype stride = overlay.bytesPerLine();
    uchar *bits = overlay.bits();
    for (const QRect &rect : area) {
        // Offsets in bytes: a rectangle from column 10, 5 pixels wide, copies 20 bytes from byte
        // 40 of each row. Clipping to the image above keeps this within the row.
        const size_t offset = size_t(rect.left()) * 4;
        const size_t length = size_t(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(bits + y * stride + offset, overlayImage.constScanLine(y) + offset, length);
    }
    // The previous area must be added before overlayArea is replaced, so that places the overlay
    // has left are repainted too.
    dirty += overlayArea;
    dirty += area;
    overlayArea = area;
    updateImageRegion(dirty);
}

// Maps each rectangle by itself, so that distant changes do not repaint what lies between them.
// Adding them to contentDirty keeps drawBackground() from reusing these pixels, even if a tick of
// the ants covers them in the same paint.
void PaintWidgetPrivate::updateImageRegion(const QRegion &area)
{
    const QTransform transform = view->viewportTransform();
    QRegion onScreen;
    for (const QRect &rect : area)
        onScreen += CanvasRenderer::deviceRect(transform, rect);
    if (!onScreen.isEmpty()) {
        contentDirty += onScreen;
        view->viewport()->update(onScreen);
    }
}

void PaintWidgetPrivate::drawBackground(QPainter *painter, const QRectF &rect)
{
    // Holds pointers to members and to the document's data, so it is good for this call only.
    CanvasRenderer::Layers layers;
    layers.image = &image();
    const SelectionMask &selection = document->selection();
    if (preview || placedPreview) {
        if (preview)
            layers.preview = &preview;
        if (placedPreview)
            layers.placedPreview = &placedPreview;
        if (!selection.isEmpty())
            layers.selection = &selection.mask();
    }
    if (!overlay.isNull()) {
        layers.overlay = &overlay;
        layers.overlayArea = overlayArea.boundingRect();
        layers.overlayMode = overlayMode;
    }
    // In a paint event of the view only its exposed region is drawn, rectangle by rectangle;
    // otherwise the whole rectangle asked for.
    const QRegion region = view->paintRegion.isEmpty()
                               ? QRegion(painter->worldTransform().mapRect(rect).toAlignedRect())
                               : view->paintRegion;
    layers.cache = &viewCache;
    // Where only the dashes moved, the pixels below are unchanged. If a tick covers columns 0 to
    // 15 and a change columns 0 to 7, only 8 to 15 count as reusable.
    layers.reusable = antsOnly - contentDirty;
    for (const QRect &part : region)
        CanvasRenderer::draw(painter, layers, part);
}

void PaintWidgetPrivate::followSelection()
{
    const SelectionMask &selection = document->selection();
    // Queued while outlineArea still holds the old outline, to erase it; the last line does the
    // same for the new one.
    updateImageRegion(outlineArea);
    outline = selection.outline();
    outlineArea = selection.outlineArea();
    // The transform may be the same as before, so followView() would otherwise keep the old
    // outline.
    antsStale = true;
    // Handles around the selection follow it.
    if (tool)
        followFloatingFrame();
    updateImageRegion(outlineArea);
}

namespace {
// The pixels a dashed frame around `rect` (image pixels) may touch, with `margin` pixels for its
// handles.
QRegion frameArea(const QRect &rect, int margin = 1)
{
    // Only strips along the edges are returned, so a large frame does not repaint its inside. A
    // 100 x 50 rectangle at the origin with margin 1 gives rows -1 to 0 at the top and 49 to 50 at
    // the bottom.
    if (rect.isEmpty())
        return QRegion();
    const QRect outer = rect.adjusted(-margin, -margin, margin, margin);
    const int band = 2 * margin;
    QRegion area;
    area += QRect(outer.left(), outer.top(), outer.width(), band);
    area += QRect(outer.left(), outer.bottom() - band + 1, outer.width(), band);
    area += QRect(outer.left(), outer.top(), band, outer.height());
    area += QRect(outer.right() - band + 1, outer.top(), band, outer.height());
    // The handles in the middle of the edges.
    area += QRect(outer.center().x() - margin, outer.top(), band, outer.height());
    area += QRect(outer.left(), outer.center().y() - margin, outer.width(), band);
    return area;
}

// Handles are a few screen pixels, so in image pixels they grow as the view zooms out.
constexpr int handleSize = 7;
int handleMargin(float scale)
{
    // At scale 1 this gives 7 image pixels, at 0.5 it gives 14 and at 4 it gives 2. The lower
    // bound on the scale avoids a division by zero.
    return qMax(1, int(std::ceil(handleSize / std::max(scale, 0.01f))));
}
} // namespace

// Brings the outline into viewport pixels and finds the tiles it crosses. The result is kept until
// the outline or the transform changes, so ticks and paints can call this freely.
void PaintWidgetPrivate::followView()
{
    const QTransform transform = view->viewportTransform();
    if (!antsStale && transform == antsTransform)
        return;
    // Set before the early return below, so that an empty outline also counts as up to date, with
    // both results empty.
    antsStale = false;
    antsTransform = transform;
    deviceOutline.clear();
    antsTiles = QRegion();
    const QRect viewport = view->viewport()->rect();
    if (outline.isEmpty() || viewport.isEmpty())
        return;
    // Zoomed out, many borders of image pixels fall on the same screen pixels: each is drawn once.
    deviceOutline.reserve(outline.size());
    for (const QLine &line : qAsConst(outline)) {
        QLine mapped(transform.map(QPointF(line.p1())).toPoint(),
                     transform.map(QPointF(line.p2())).toPoint());
        // Puts the left or upper end first; the joining below and the visibility test in
        // drawForeground() rely on it.
        if (mapped.x1() > mapped.x2() || mapped.y1() > mapped.y2())
            mapped = QLine(mapped.p2(), mapped.p1());
        deviceOutline << mapped;
    }
    // Runs that meet on one screen row or column become one line, which also lets the dashes run
    // along it.
    QVector<QLine> across, down;
    // A line that shrank to a single point counts as horizontal, whichever way it ran.
    for (const QLine &line : qAsConst(deviceOutline))
        (line.y1() == line.y2() ? across : down) << line;
    // Sorts the lines by row (or column) and then by start, so that each needs comparing only with
    // the last one kept. On one row, 0-4 and 5-9 become 0-9, while 0-4 and 6-9 stay apart.
    const auto join = [](QVector<QLine> &lines, bool horizontal, QVector<QLine> &into) {
        const auto key = [horizontal](const QLine &line) {
            return horizontal ? std::make_pair(line.y1(), line.x1())
                              : std::make_pair(line.x1(), line.y1());
        };
        std::sort(lines.begin(), lines.end(),
                  [&key](const QLine &a, const QLine &b) { return key(a) < key(b); });
        for (const QLine &line : qAsConst(lines)) {
            if (!into.isEmpty()) {
                QLine &last = into.last();
                // Both passes append to the same list, so the first vertical line meets the last
                // horizontal one here. The check that `last` itself runs in this direction keeps
                // them from being joined.
                const bool sameRow = horizontal ? last.y1() == line.y1() && last.y2() == last.y1()
                                                : last.x1() == line.x1() && last.x2() == last.x1();
                const bool touches =
                    horizontal ? line.x1() <= last.x2() + 1 : line.y1() <= last.y2() + 1;
                if (sameRow && touches) {
                    // The larger end is kept, as a line may lie inside the last one: 0-9 followed
                    // by 2-5 stays 0-9.
                    if (horizontal)
                        last.setP2(QPoint(std::max(last.x2(), line.x2()), last.y2()));
                    else
                        last.setP2(QPoint(last.x2(), std::max(last.y2(), line.y2())));
                    continue;
                }
            }
            into << line;
        }
    };
    deviceOutline.clear();
    join(across, true, deviceOutline);
    join(down, false, deviceOutline);
    // The view's tiles the outline crosses, so that a tick repaints a few squares, not the view.
    constexpr int tile = 16;
    // A width of 100 gives 7 columns, and its last pixel, 99, falls in column 6. The clipping to
    // the viewport below keeps all indices within the grid.
    const int columns = viewport.width() / tile + 1;
    const int rows = viewport.height() / tile + 1;
    std::vector<bool> crossed(size_t(columns) * size_t(rows));
    for (const QLine &line : qAsConst(deviceOutline)) {
        const QRect box = QRect(line.p1(), line.p2()).adjusted(-1, -1, 1, 1) & viewport;
        if (box.isEmpty())
            continue;
        for (int r = box.top() / tile; r <= box.bottom() / tile; ++r)
            for (int c = box.left() / tile; c <= box.right() / tile; ++c)
                crossed[size_t(r) * size_t(columns) + size_t(c)] = true;
    }
    // Neighbouring tiles of a row become one rectangle. Going row by row and left to right gives
    // the sorted rectangles without overlap that QRegion::setRects() requires.
    std::vector<QRect> runs;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns;) {
            if (!crossed[size_t(r) * size_t(columns) + size_t(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && crossed[size_t(r) * size_t(columns) + size_t(end)])
                ++end;
            runs.emplace_back(c * tile, r * tile, (end - c) * tile, tile);
            c = end;
        }
    }
    antsTiles.setRects(runs.data(), int(runs.size()));
}

void PaintWidgetPrivate::updateAnts()
{
    if (!selectionShown && pendingShape.isEmpty() && floatingFrame.isEmpty())
        return;
    if (selectionShown) {
        followView();
        // Notes that these tiles are repainted for the dashes alone, so the picture below can be
        // reused. The pending shape and the floating frame go through updateImageRegion() and are
        // drawn afresh.
        antsOnly += antsTiles;
        view->viewport()->update(antsTiles);
    }
    updateImageRegion(frameArea(pendingShape.boundingRect().toAlignedRect()));
    updateImageRegion(frameArea(floatingFrame, frameHandles ? handleMargin(scale) : 1));
}

// Belongs after the drawing: with contentDirty emptied earlier, changed pixels under the ants
// would pass as reusable.
void PaintWidgetPrivate::painted()
{
    antsOnly = QRegion();
    contentDirty = QRegion();
}

void PaintWidgetPrivate::setPendingShape(const QPainterPath &shape, int combine)
{
    // An ellipse's outline lies inside its box; the box's border strips would miss it.
    const QRect before = pendingShape.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    updateImageRegion(before);
    // drawForeground() hides the selection's outline while a replacing shape is pending, so the
    // outline must be repainted when that ends. The test needs the old shape and mode and so comes
    // before they are overwritten.
    if (pendingCombine == Tool::ReplaceSelection && !pendingShape.isEmpty())
        updateImageRegion(outlineArea);
    pendingShape = shape;
    pendingCombine = combine;
    updateImageRegion(shape.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1));
    if (combine == Tool::ReplaceSelection)
        updateImageRegion(outlineArea);
}

void PaintWidgetPrivate::followFloatingFrame()
{
    const ToolEnvironment &env = view->toolEnvironment();
    const QRect frame = tool ? tool->floatingFrame(env) : QRect();
    const bool handles = tool && tool->frameHasHandles(env);
    if (frame == floatingFrame && handles == frameHandles)
        return;
    // The wide margin serves for both frames, with or without handles, since handles can come or
    // go while the frame stays the same.
    const int margin = handleMargin(scale);
    updateImageRegion(frameArea(floatingFrame, margin));
    floatingFrame = frame;
    frameHandles = handles;
    updateImageRegion(frameArea(floatingFrame, margin));
}

void PaintWidgetPrivate::drawForeground(QPainter *painter, const QRectF &rect)
{
    // Drawn in screen pixels, whatever the zoom: white under black dashes shows on any colour.
    QPen under(Qt::white, 0);
    under.setCosmetic(true);
    QPen dashes(Qt::black, 0, Qt::CustomDashLine);
    dashes.setCosmetic(true);
    dashes.setDashPattern({4, 4});
    // The pattern repeats every 8 pixels, so raising the phase moves the dashes and a phase of 8
    // looks like 0.
    dashes.setDashOffset(antsPhase);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    const auto drawTwice = [&](const auto &draw) {
        painter->setPen(under);
        draw();
        painter->setPen(dashes);
        draw();
    };
    // The old outline gives way only to a shape that will replace the selection; in the other
    // modes both show.
    const bool replacing = !pendingShape.isEmpty() && pendingCombine == Tool::ReplaceSelection;
    if (selectionShown && !outline.isEmpty() && !replacing) {
        followView();
        // The outline is kept in viewport pixels, so the exposed rectangle is mapped there, with
        // one pixel more for lines on its edge. For the same reason the transform is reset before
        // drawing.
        const QRect area =
            painter->worldTransform().mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1);
        QVector<QLine> visible;
        for (const QLine &line : qAsConst(deviceOutline)) {
            if (line.x2() >= area.left() && line.x1() <= area.right() && line.y2() >= area.top() &&
                line.y1() <= area.bottom())
                visible << line;
        }
        painter->save();
        painter->resetTransform();
        drawTwice([&] { painter->drawLines(visible); });
        painter->restore();
    }
    if (!pendingShape.isEmpty())
        drawTwice([&] { painter->drawPath(pendingShape); });
    if (!floatingFrame.isEmpty())
        drawTwice([&] { painter->drawRect(QRectF(floatingFrame)); });
    if (!floatingFrame.isEmpty() && frameHandles) {
        // Eight handles, at the corners and the middles of the edges, in screen pixels.
        const QRectF box = painter->worldTransform().mapRect(QRectF(floatingFrame));
        painter->save();
        painter->resetTransform();
        painter->setPen(QPen(Qt::black, 0));
        painter->setBrush(Qt::white);
        for (const qreal fx : {0.0, 0.5, 1.0})
            for (const qreal fy : {0.0, 0.5, 1.0}) {
                if (fx == 0.5 && fy == 0.5)
                    continue;
                const QPointF at(box.left() + fx * box.width(), box.top() + fy * box.height());
                // The integer half is 3, and the border adds a pixel to the size of 6: a handle at
                // 100 covers 97 to 103, 7 pixels at any zoom.
                painter->drawRect(QRectF(at - QPointF(handleSize / 2, handleSize / 2),
                                         QSizeF(handleSize - 1, handleSize - 1))
                                      .toRect());
            }
        painter->restore();
    }
    painter->restore();
}

void PaintWidgetPrivate::keyPressEvent(QKeyEvent *event)
{
    if (tool && !document->isBusy())
        tool->keyPress(view->toolEnvironment(), event);
}

void PaintWidgetPrivate::keyReleaseEvent(QKeyEvent *event)
{
    if (tool && !document->isBusy())
        tool->keyRelease(view->toolEnvironment(), event);
}

void PaintWidgetPrivate::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Remembered for the whole stroke: if the press was refused, its moves and release do not
    // reach the tool either, even when the document is free again by then.
    pressTaken = tool && !document->isBusy();
    if (!pressTaken)
        return;
    view->toolEnv->setModifiers(event->modifiers());
    // Starts each press as unchanged, so that a click that alters nothing makes no history step on
    // release.
    strokeChanged = false;
    tool->mousePress(*view->toolEnv, toolPoint(tool, event->scenePos()), event->button());
}

void PaintWidgetPrivate::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    // Exactly one button must be down: moves without a button, or with left and right together,
    // are not passed on.
    if (tool && pressTaken && (buttons == Qt::LeftButton || buttons == Qt::RightButton))
        tool->mouseMove(*view->toolEnv, toolPoint(tool, event->scenePos()));
}

void PaintWidgetPrivate::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!tool || !pressTaken)
        return;
    // With two buttons down the first release ends the stroke, and the second finds nothing to
    // end.
    pressTaken = false;
    tool->mouseRelease(*view->toolEnv, toolPoint(tool, event->scenePos()));
    // Read after the tool's release, so that what the tool does there belongs to the same step.
    if (strokeChanged)
        view->finishChange();
}

// Qt sends this event in place of the second press, which would otherwise be lost.
void PaintWidgetPrivate::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The second click of a quick pair is a press like any other for the tools.
    mousePressEvent(event);
}

void PaintWidgetPrivate::setSnapping(bool snap, int spacing)
{
    snapping = snap;
    // Zero or a negative spacing becomes 1, so the grid step is always positive.
    snapSpacing = qMax(1, spacing);
}

bool PaintWidgetPrivate::isSnapping()
{
    return snapping;
}

int PaintWidgetPrivate::snappingSpacing()
{
    return snapSpacing;
}
