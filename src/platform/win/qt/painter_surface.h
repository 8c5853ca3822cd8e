// A drawing surface over a QPainter: a window being painted, a printer or a preview page.
#pragma once

#include <QRect>

#include "platform/win/surface.h"

class QPainter;

class PainterSurface final : public DrawSurface {
public:
    // Drawing reaches `clip` only, in the painter's device pixels.
    PainterSurface(QPainter& painter, const QRect& clip) : painter_(painter), clip_(clip) {}

    RECT ClipBox() const override;
    void Blit(const BitmapPixels& src, int sx, int sy, int w, int h, int dx, int dy) override;
    void FillWhite(const RECT& rect) override;

private:
    QPainter& painter_;
    QRect clip_;
};
