#include "painter_surface.h"

#include <QImage>
#include <QPainter>
#include <QPen>

PainterSurface::PainterSurface(QPainter& painter, QPoint origin, const QRegion& clip)
    : painter_(painter), clip_(clip.boundingRect()) {
    painter_.save();
    // What the painter adds after its world transform (a widget's place in its window and the
    // device-pixel ratio) is undone, so that an image is copied pixel for pixel, never scaled.
    const QTransform toDevice = painter_.worldTransform().inverted() * painter_.deviceTransform();
    painter_.setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) * toDevice.inverted());
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setClipRegion(clip);
}

PainterSurface::~PainterSurface() { painter_.restore(); }

RECT PainterSurface::ClipBox() const { return RECT{clip_.left(), clip_.top(), clip_.right() + 1, clip_.bottom() + 1}; }

// Only the rectangle that reaches the surface is converted, whatever the bitmap's size.
void PainterSurface::Blit(const BitmapPixels& src, int sx, int sy, int w, int h, int dx, int dy) {
    if (const std::uint32_t* rows = src.Rows()) {
        const auto* first = reinterpret_cast<const uchar*>(rows + std::size_t(sy) * src.Width() + sx);
        painter_.drawImage(QPoint(dx, dy), QImage(first, w, h, qsizetype(src.Width()) * 4, QImage::Format_RGB32));
        return;
    }
    QImage part(w, h, QImage::Format_RGB32);
    if (part.isNull()) return;
    for (int r = 0; r < h; ++r) src.ReadRow(sx, sy + r, w, reinterpret_cast<std::uint32_t*>(part.scanLine(r)));
    painter_.drawImage(QPoint(dx, dy), part);
}

void PainterSurface::FillWhite(const RECT& rect) {
    painter_.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)), Qt::white);
}

void PainterSurface::DashedFrame(const RECT& rect) {
    const int r = rect.right - 1, b = rect.bottom - 1;
    const QPoint around[] = {{rect.left, rect.top}, {r, rect.top}, {r, b}, {rect.left, b}, {rect.left, rect.top}};
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter_.drawPolyline(around, 5);
    painter_.setPen(QPen(Qt::black, 1, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    painter_.drawPolyline(around, 5);
    painter_.restore();
}
