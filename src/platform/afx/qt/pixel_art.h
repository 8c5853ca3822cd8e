// Icons drawn pixel by pixel stay sharp on screens of whole device-pixel ratios: each design is
// also given at 2 and 3 device pixels per pixel, every pixel a square of them, never smoothed.
#pragma once

#include <QIcon>
#include <QPixmap>

void AddPixelArt(QIcon& icon, const QPixmap& design);
QIcon PixelArtIcon(const QPixmap& design);
