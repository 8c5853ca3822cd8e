// BitBlt and PatBlt: copies and fills on bitmaps and on drawing surfaces.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi.h"
#include "gdi_objects.h"

using gdi::DeviceContext;
using gdi::FindBitmap;
using gdi::FindDC;
using gdi::ScreenBitmap;

namespace {

// Clips a rectangle at (x, y) of size (w, h) to `bound`, moving the source point with it.
bool Clip(const RECT& bound, int& x, int& y, int& w, int& h, int& sx, int& sy) {
    int left = std::max<int>(x, bound.left), top = std::max<int>(y, bound.top);
    // In 64 bits, as x + w may pass INT_MAX; the smaller of the two is the bound's, or fits.
    int right = int(std::min<long long>((long long)x + w, bound.right));
    int bottom = int(std::min<long long>((long long)y + h, bound.bottom));
    if (right <= left || bottom <= top) return false;
    sx += left - x;
    sy += top - y;
    x = left;
    y = top;
    w = right - left;
    h = bottom - top;
    return true;
}

}  // namespace

BOOL BitBlt(HDC dstHandle, int x, int y, int cx, int cy, HDC srcHandle, int x1, int y1, DWORD) {
    DeviceContext* dst = FindDC(dstHandle);
    ScreenBitmap* src = gdi::SelectedBitmap(srcHandle);
    if (dst == nullptr || src == nullptr) return FALSE;
    if (cx <= 0 || cy <= 0) return TRUE;
    // Only the part of the source rectangle that lies inside the bitmap has pixels.
    int dx = x - x1, dy = y - y1;
    int sx = x1, sy = y1, w = cx, h = cy, ux = 0, uy = 0;
    if (!Clip(RECT{0, 0, src->Width(), src->Height()}, sx, sy, w, h, ux, uy)) return TRUE;
    x = sx + dx;
    y = sy + dy;
    if (dst->kind == DeviceContext::Kind::Surface) {
        if (!Clip(dst->surface->ClipBox(), x, y, w, h, sx, sy)) return TRUE;
        dst->surface->Blit(*src, sx, sy, w, h, x, y);
    } else if (ScreenBitmap* target = FindBitmap(dst->selected)) {
        if (!Clip(RECT{0, 0, target->Width(), target->Height()}, x, y, w, h, sx, sy)) return TRUE;
        target->Own();
        std::vector<std::uint32_t> row(static_cast<size_t>(w));
        for (int r = 0; r < h; ++r) {
            src->ReadRow(sx, sy + r, w, row.data());
            std::memcpy(target->Row(y + r) + x, row.data(), size_t(w) * 4);
        }
    }
    return TRUE;
}

int GetClipBox(HDC handle, RECT* rect) {
    DeviceContext* dc = FindDC(handle);
    *rect = RECT{0, 0, 0, 0};
    if (dc == nullptr) return ERROR;
    if (dc->kind == DeviceContext::Kind::Surface)
        *rect = dc->surface->ClipBox();
    else if (ScreenBitmap* target = FindBitmap(dc->selected))
        *rect = RECT{0, 0, target->Width(), target->Height()};
    return rect->right > rect->left && rect->bottom > rect->top ? SIMPLEREGION : NULLREGION;
}

BOOL PatBlt(HDC handle, int x, int y, int w, int h, DWORD rop) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr) return FALSE;
    if (w <= 0 || h <= 0 || rop != WHITENESS) return TRUE;
    int sx = 0, sy = 0;
    if (dc->kind == DeviceContext::Kind::Surface) {
        if (Clip(dc->surface->ClipBox(), x, y, w, h, sx, sy)) dc->surface->FillWhite(RECT{x, y, x + w, y + h});
    } else if (ScreenBitmap* target = FindBitmap(dc->selected)) {
        if (!Clip(RECT{0, 0, target->Width(), target->Height()}, x, y, w, h, sx, sy)) return TRUE;
        target->Own();
        for (int r = 0; r < h; ++r) std::fill_n(target->Row(y + r) + x, w, 0xFFFFFFFFu);
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || rect == nullptr) return FALSE;
    if (dc->kind == DeviceContext::Kind::Surface && rect->right > rect->left && rect->bottom > rect->top)
        dc->surface->DashedFrame(*rect);
    return TRUE;
}
