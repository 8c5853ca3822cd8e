// What the parts of the platform that own real pixels (windows, printer pages, the clipboard)
// see of device contexts and bitmaps.
#pragma once

#include <cstdint>
#include <functional>

#include "types.h"

// Read access to a bitmap's pixels, 0xFFRRGGBB words, rows top first.
class BitmapPixels {
public:
    virtual ~BitmapPixels() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Writes `count` pixels of row y (0 = top) from column x; the range lies inside the bitmap.
    virtual void ReadRow(int x, int y, int count, std::uint32_t* out) const = 0;
    // The bitmap's own rows when they are already in that form, else null.
    virtual const std::uint32_t* Rows() const = 0;
};

// A target of drawing: a window being painted, a printer or preview page.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    // The part of the surface that drawing can reach, in device pixels.
    virtual RECT ClipBox() const = 0;
    // Copies a w x h rectangle of `src` at (sx, sy) to (dx, dy); the rectangle lies inside both
    // the bitmap and the clip box.
    virtual void Blit(const BitmapPixels& src, int sx, int sy, int w, int h, int dx, int dy) = 0;
    virtual void FillWhite(const RECT& rect) = 0;
    // A one-pixel outline just inside `rect`, black dashes over white, seen on any picture.
    virtual void DashedFrame(const RECT& rect) = 0;
};

// A device context that draws onto `surface`, released with DeleteDC; the surface must outlive it.
HDC CreateSurfaceDC(DrawSurface* surface);
// A context of the screen: the base for compatible contexts and bitmaps; drawing on it shows nothing.
HDC CreateScreenDC();

// A new bitmap of the screen's format, its rows zero, writable through `rows` (0xFFRRGGBB words,
// top first); null when it cannot be had.
HBITMAP CreateBitmapWithRows(int cx, int cy, std::uint32_t** rows);
// The pixels of a bitmap, or null for a stale handle. Valid until the bitmap changes or is deleted.
const BitmapPixels* PixelsOfBitmap(HBITMAP bitmap);
// Deletes the bitmap but keeps its rows (0xFFRRGGBB words, top first), which the caller then
// owns and releases with ReleaseZeroed(rows, width x height x 4); false for a stale handle.
bool ReleaseBitmapRows(HBITMAP bitmap, std::uint32_t** rows, int* width, int* height);
// A bitmap whose pixels `produce` makes (with CreateBitmapWithRows) when it is first used; when
// that gives null, the handle becomes stale.
HBITMAP CreateDeferredBitmap(std::function<HBITMAP()> produce);
