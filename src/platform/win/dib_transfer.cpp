// SetDIBits and GetDIBits: rows of a device-independent bitmap into and out of a bitmap.
#include <algorithm>
#include <cstring>
#include <vector>

#include "dib_decode.h"
#include "gdi.h"
#include "gdi_objects.h"

using gdi::FindBitmap;
using gdi::ScreenBitmap;

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

bool IsPlain24(const BITMAPINFOHEADER& h) {
    return h.biBitCount == 24 && h.biCompression == BI_RGB && h.biWidth > 0 && h.biHeight > 0;
}

UINT DibStride(const BITMAPINFOHEADER& h) {
    return UINT(((std::uint64_t(h.biBitCount) * std::uint64_t(std::uint32_t(h.biWidth)) + 31) >> 3) & ~std::uint64_t(3));
}

// Decodes rows of any format that the decoder takes into a 24-bit copy; empty when it cannot.
std::vector<BYTE> DecodeToRgb24(const BITMAPINFO* info, const void* bits) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return {};
    DibFormat format;
    format.width = h.biWidth;
    format.height = h.biHeight;
    format.bitCount = h.biBitCount;
    format.compression = h.biCompression;
    if (h.biBitCount <= 8) {
        format.colors = info->bmiColors;
        format.colorCount = h.biClrUsed != 0 ? std::min<DWORD>(h.biClrUsed, 256) : 1u << h.biBitCount;
    }
    if (h.biCompression == BI_BITFIELDS) {
        const auto* masks = reinterpret_cast<const DWORD*>(info->bmiColors);
        format.redMask = masks[0];
        format.greenMask = masks[1];
        format.blueMask = masks[2];
    }
    std::uint64_t rows = std::uint64_t(h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight);
    std::uint64_t size = h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS ? DibStride(h) * rows
                                                                                      : h.biSizeImage;
    std::uint64_t outSize = std::uint64_t(Rgb24Stride(UINT(h.biWidth))) * rows;
    if (size == 0 || outSize > (std::uint64_t(1) << 31)) return {};
    std::vector<BYTE> out(outSize);
    if (DecodeDibToRgb24(format, static_cast<const BYTE*>(bits), size, out.data()) != rows) return {};
    return out;
}

void StoreRgb24Rows(ScreenBitmap& bitmap, const BYTE* rows, UINT stride, UINT first, UINT count, int width) {
    int w = std::min(width, bitmap.Width());
    for (UINT r = first; r < first + count; ++r) {
        std::uint32_t* out = bitmap.Row(bitmap.Height() - 1 - int(r));
        const BYTE* p = rows + size_t(r - first) * stride;
        for (int x = 0; x < w; ++x, p += 3) out[x] = kOpaque | (std::uint32_t(p[2]) << 16) | (p[1] << 8) | p[0];
    }
}

}  // namespace

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
    ScreenBitmap* bitmap = FindBitmap(handle);
    if (bitmap == nullptr || bits == nullptr || info == nullptr) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const auto* rows = static_cast<const BYTE*>(bits);
    UINT height = UINT(bitmap->Height());
    if (IsPlain24(h) && h.biWidth == bitmap->Width() && UINT(h.biHeight) == height && start == 0 && lines >= height) {
        bitmap->Borrow(rows, DibStride(h));
        return int(height);
    }
    std::vector<BYTE> decoded;
    UINT stride = DibStride(h);
    UINT dibRows = UINT(h.biHeight > 0 ? h.biHeight : 0);
    if (!IsPlain24(h)) {
        decoded = DecodeToRgb24(info, bits);
        if (decoded.empty()) return 0;
        rows = decoded.data() + size_t(start) * Rgb24Stride(UINT(h.biWidth));
        stride = Rgb24Stride(UINT(h.biWidth));
        dibRows = UINT(h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight);
    }
    if (start >= dibRows || start >= height) return 0;
    UINT count = std::min({lines, dibRows - start, height - start});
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
    UINT stride = DibStride(h);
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

