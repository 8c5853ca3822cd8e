// The platform's tables of device contexts and bitmaps, which the drawing services look their
// handles up in.
#pragma once

#include "screen_bitmap.h"

namespace gdi {

struct DeviceContext {
    enum class Kind { Screen, Memory, Surface } kind;
    HBITMAP selected = nullptr;  // memory contexts only; null means the stock bitmap
    DrawSurface* surface = nullptr;
};

// The bitmap under a handle, made first if it was deferred; null for a stale handle.
ScreenBitmap* FindBitmap(HGDIOBJ handle);
DeviceContext* FindDC(HDC handle);
// The bitmap selected into a memory context, or null.
ScreenBitmap* SelectedBitmap(HDC handle);

}  // namespace gdi
