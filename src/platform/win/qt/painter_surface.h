// A drawing surface over a QPainter: a window being painted, a printer or a preview page.
#pragma once

#include <QRegion>

#include "platform/win/surface.h"

class QPainter;

class PainterSurface final : public DrawSurface {
public:
    // Drawing is in the device pixels of the painter's device, counted from `origin`, one unit
    // one pixel whatever the device-pixel ratio, and reaches `clip` only. The painter is left as
    // it was found when the surface goes.
    PainterSurface(QPainter& painter, QPoint origin, const QRegion& clip);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    RECT ClipBox() const override;
    void Blit(const BitmapPixels& src, int sx, int sy, int w, int h, int dx, int dy) override;
    void FillWhite(const RECT& rect) override;
    void DashedFrame(const RECT& rect) override;

private:
    QPainter& painter_;
    QRect clip_;
};
