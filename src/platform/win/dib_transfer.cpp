// SetDIBits and GetDIBits: 24-bit bottom-up rows, the one layout that the system hands over,
// into and out of a bitmap. The screen's 32 bits hold every such pixel exactly.
#include <algorithm>
#include <cstring>

#include "dib_stride.h"
#include "gdi.h"
#include "gdi_objects.h"
#include "memory_watch.h"

using gdi::FindBitmap;
using gdi::ScreenBitmap;

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

bool IsPlain24(const BITMAPINFOHEADER& h) {
    return h.biBitCount == 24 && h.biCompression == BI_RGB && h.biWidth > 0 && h.biHeight > 0;
}

void StoreRgb24Rows(ScreenBitmap& bitmap, const BYTE* rows, SIZE_T stride, UINT first, UINT count, int width) {
    int w = std::min(width, bitmap.Width());
    for (UINT r = first; r < first + count; ++r) {
        std::uint32_t* out = bitmap.Row(bitmap.Height() - 1 - int(r));
        const BYTE* p = rows + size_t(r - first) * stride;
        for (int x = 0; x < w; ++x, p += 3) out[x] = kOpaque | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
}

}  // namespace

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
    ScreenBitmap* bitmap = FindBitmap(handle);
    if (bitmap == nullptr || bits == nullptr || info == nullptr || !IsPlain24(info->bmiHeader)) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const auto* rows = static_cast<const BYTE*>(bits);
    const SIZE_T stride = SIZE_T(DibStride(24, UINT(h.biWidth)));
    const UINT height = UINT(bitmap->Height());
    // A whole image that a locked block holds is borrowed, as the block tells the bitmap before
    // it goes; rows anywhere else may go as soon as the call returns, so they are copied.
    if (h.biWidth == bitmap->Width() && UINT(h.biHeight) == height && start == 0 && lines >= height &&
        InLockedBlock(rows, stride * height)) {
        bitmap->Borrow(rows, stride);
        return int(height);
    }
    const UINT dibRows = UINT(h.biHeight);
    if (start >= dibRows || start >= height) return 0;
    const UINT count = std::min({lines, dibRows - start, height - start});
    bitmap->Own();
    StoreRgb24Rows(*bitmap, rows, stride, start, count, h.biWidth);
    return int(count);
}

int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT) {
    ScreenBitmap* bitmap = FindBitmap(handle);
    if (bitmap == nullptr || bits == nullptr || info == nullptr || !IsPlain24(info->bmiHeader)) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    UINT height = UINT(bitmap->Height());
    UINT dibRows = UINT(h.biHeight);
    if (start >= height || start >= dibRows) return 0;
    UINT count = std::min({lines, height - start, dibRows - start});
    int w = std::min(h.biWidth, bitmap->Width());
    const SIZE_T stride = SIZE_T(DibStride(24, UINT(h.biWidth)));
    auto* out = static_cast<BYTE*>(bits);
    for (UINT r = start; r < start + count; ++r) {
        BYTE* p = out + size_t(r - start) * stride;
        int y = bitmap->Height() - 1 - int(r);
        if (bitmap->Borrowed() != nullptr) {
            std::memcpy(p, bitmap->Borrowed() + size_t(r) * bitmap->BorrowedStride(), size_t(w) * 3);
            continue;
        }
        const std::uint32_t* in = bitmap->Row(y);
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = BYTE(in[x]);
            p[1] = BYTE(in[x] >> 8);
            p[2] = BYTE(in[x] >> 16);
        }
    }
    return int(count);
}

