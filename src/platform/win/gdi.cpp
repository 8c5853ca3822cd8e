#include "gdi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "dib_decode.h"
#include "memory.h"
#include "memory_watch.h"
#include "seams.h"
#include "surface.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// A bitmap in the screen's format. After SetDIBits of a whole 24-bit image it borrows the
// caller's rows and converts only what is read, so drawing a large image costs what reaches the
// window; it takes its own copy before anything could change or free the borrowed rows.
class Bitmap final : public BitmapPixels {
public:
    Bitmap(int w, int h, std::uint32_t* rows) : width_(w), height_(h), rows_(rows) {}
    ~Bitmap() override { ReleaseZeroed(rows_, Bytes()); }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const std::uint32_t* Rows() const override { return borrowed_ ? nullptr : rows_; }

    void ReadRow(int x, int y, int count, std::uint32_t* out) const override {
        if (borrowed_ == nullptr) {
            std::memcpy(out, Row(y) + x, size_t(count) * 4);
            return;
        }
        const BYTE* p = borrowed_ + size_t(height_ - 1 - y) * borrowedStride_ + size_t(x) * 3;
        for (int i = 0; i < count; ++i, p += 3) out[i] = kOpaque | (std::uint32_t(p[2]) << 16) | (p[1] << 8) | p[0];
    }

    std::uint32_t* Row(int y) const { return rows_ + size_t(y) * width_; }
    std::uint32_t* StealRows() {
        Own();
        std::uint32_t* rows = rows_;
        rows_ = nullptr;
        return rows;
    }
    size_t Bytes() const { return size_t(width_) * height_ * 4; }

    void Borrow(const BYTE* rows, UINT stride) {
        borrowed_ = rows;
        borrowedStride_ = stride;
    }
    const BYTE* Borrowed() const { return borrowed_; }
    UINT BorrowedStride() const { return borrowedStride_; }
    bool Borrows(const BYTE* begin, const BYTE* end) const {
        const BYTE* last = borrowed_ + size_t(height_) * borrowedStride_;
        return borrowed_ != nullptr && borrowed_ < end && begin < last;
    }
    void Own() {
        if (borrowed_ == nullptr) return;
        for (int y = 0; y < height_; ++y) ReadRow(0, y, width_, Row(y));
        borrowed_ = nullptr;
    }

    HDC selectedInto = nullptr;

private:
    int width_;
    int height_;
    std::uint32_t* rows_;
    const BYTE* borrowed_ = nullptr;
    UINT borrowedStride_ = 0;
};

struct DeviceContext {
    enum class Kind { Screen, Memory, Surface } kind;
    HBITMAP selected = nullptr;  // memory contexts only; null means the stock bitmap
    DrawSurface* surface = nullptr;
};

struct Objects {
    std::unordered_map<std::uintptr_t, std::unique_ptr<Bitmap>> bitmaps;
    std::unordered_map<std::uintptr_t, std::function<HBITMAP()>> deferred;
    std::unordered_map<std::uintptr_t, DeviceContext> dcs;
    std::uintptr_t next = 0x1000;
};

Objects& TheObjects() {
    static Objects objects;
    return objects;
}

// The bitmap a new memory context starts with; never counted, never deleted.
HBITMAP StockBitmap() { return reinterpret_cast<HBITMAP>(std::uintptr_t(1)); }

// A deferred bitmap is made on first use and then stands under its own handle.
Bitmap* Produce(std::uintptr_t id) {
    Objects& objects = TheObjects();
    auto it = objects.deferred.find(id);
    if (it == objects.deferred.end()) return nullptr;
    std::function<HBITMAP()> produce = std::move(it->second);
    objects.deferred.erase(it);
    --seams::detail::MutableLive().bitmaps;
    HBITMAP made = produce();
    auto found = objects.bitmaps.find(reinterpret_cast<std::uintptr_t>(made));
    if (found == objects.bitmaps.end()) return nullptr;
    std::unique_ptr<Bitmap> bitmap = std::move(found->second);
    objects.bitmaps.erase(found);
    Bitmap* result = bitmap.get();
    objects.bitmaps.emplace(id, std::move(bitmap));
    return result;
}

Bitmap* FindBitmap(HGDIOBJ handle) {
    auto& bitmaps = TheObjects().bitmaps;
    auto id = reinterpret_cast<std::uintptr_t>(handle);
    auto it = bitmaps.find(id);
    return it != bitmaps.end() ? it->second.get() : Produce(id);
}

DeviceContext* FindDC(HDC handle) {
    auto& dcs = TheObjects().dcs;
    auto it = dcs.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == dcs.end() ? nullptr : &it->second;
}

HDC AddDC(DeviceContext dc) {
    Objects& objects = TheObjects();
    std::uintptr_t id = objects.next++;
    objects.dcs.emplace(id, dc);
    ++seams::detail::MutableLive().dcs;
    return reinterpret_cast<HDC>(id);
}

Bitmap* SelectedBitmap(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || dc->kind != DeviceContext::Kind::Memory) return nullptr;
    return FindBitmap(dc->selected);
}

HBITMAP NewBitmap(int cx, int cy, Bitmap** made) {
    // A row's bytes must fit the BITMAP record's 32-bit width in bytes.
    if (cx <= 0 || cy <= 0 || cx > INT32_MAX / 4) return nullptr;
    // As large as any image whose 24-bit block the 32-bit size arithmetic holds.
    if (std::uint64_t(cx) * std::uint64_t(cy) > (std::uint64_t(1) << 31) / 3) return nullptr;
    size_t bytes = size_t(cx) * cy * 4;
    auto* rows = static_cast<std::uint32_t*>(AllocateZeroed(bytes));
    if (rows == nullptr) return nullptr;
    Objects& objects = TheObjects();
    std::uintptr_t id = objects.next++;
    auto bitmap = std::make_unique<Bitmap>(cx, cy, rows);
    *made = bitmap.get();
    objects.bitmaps.emplace(id, std::move(bitmap));
    ++seams::detail::MutableLive().bitmaps;
    return reinterpret_cast<HBITMAP>(id);
}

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

void StoreRgb24Rows(Bitmap& bitmap, const BYTE* rows, UINT stride, UINT first, UINT count, int width) {
    int w = std::min(width, bitmap.Width());
    for (UINT r = first; r < first + count; ++r) {
        std::uint32_t* out = bitmap.Row(bitmap.Height() - 1 - int(r));
        const BYTE* p = rows + size_t(r - first) * stride;
        for (int x = 0; x < w; ++x, p += 3) out[x] = kOpaque | (std::uint32_t(p[2]) << 16) | (p[1] << 8) | p[0];
    }
}

}  // namespace

void BlockReleasing(const void* data, SIZE_T size) {
    if (data == nullptr) return;
    const auto* begin = static_cast<const BYTE*>(data);
    for (auto& [id, bitmap] : TheObjects().bitmaps)
        if (bitmap->Borrows(begin, begin + size)) bitmap->Own();
}

HDC CreateCompatibleDC(HDC) {
    if (seams::ShouldFail(seams::Site::CreateCompatibleDC)) return nullptr;
    return AddDC({DeviceContext::Kind::Memory});
}

HDC CreateScreenDC() { return AddDC({DeviceContext::Kind::Screen}); }

HDC CreateSurfaceDC(DrawSurface* surface) { return AddDC({DeviceContext::Kind::Surface, nullptr, surface}); }

BOOL DeleteDC(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr) return FALSE;
    if (Bitmap* bitmap = FindBitmap(dc->selected)) bitmap->selectedInto = nullptr;
    TheObjects().dcs.erase(reinterpret_cast<std::uintptr_t>(handle));
    --seams::detail::MutableLive().dcs;
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy) {
    if (seams::ShouldFail(seams::Site::CreateCompatibleBitmap)) return nullptr;
    Bitmap* made = nullptr;
    return NewBitmap(cx, cy, &made);
}

HBITMAP CreateBitmapWithRows(int cx, int cy, std::uint32_t** rows) {
    Bitmap* made = nullptr;
    HBITMAP handle = NewBitmap(cx, cy, &made);
    *rows = made == nullptr ? nullptr : made->Row(0);
    return handle;
}

const BitmapPixels* PixelsOfBitmap(HBITMAP bitmap) { return FindBitmap(bitmap); }

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || dc->kind != DeviceContext::Kind::Memory) return nullptr;
    auto bitmapHandle = static_cast<HBITMAP>(object);
    Bitmap* bitmap = FindBitmap(bitmapHandle);
    if (bitmap == nullptr && bitmapHandle != StockBitmap()) return nullptr;
    if (bitmap != nullptr && bitmap->selectedInto != nullptr && bitmap->selectedInto != handle) return nullptr;
    HBITMAP previous = dc->selected == nullptr ? StockBitmap() : dc->selected;
    if (Bitmap* old = FindBitmap(dc->selected)) old->selectedInto = nullptr;
    dc->selected = bitmapHandle == StockBitmap() ? nullptr : bitmapHandle;
    if (bitmap != nullptr) bitmap->selectedInto = handle;
    return previous;
}

bool ReleaseBitmapRows(HBITMAP handle, std::uint32_t** rows, int* width, int* height) {
    Bitmap* bitmap = FindBitmap(handle);
    if (bitmap == nullptr || bitmap->selectedInto != nullptr) return false;
    *width = bitmap->Width();
    *height = bitmap->Height();
    *rows = bitmap->StealRows();
    TheObjects().bitmaps.erase(reinterpret_cast<std::uintptr_t>(handle));
    --seams::detail::MutableLive().bitmaps;
    return true;
}

HBITMAP CreateDeferredBitmap(std::function<HBITMAP()> produce) {
    Objects& objects = TheObjects();
    std::uintptr_t id = objects.next++;
    objects.deferred.emplace(id, std::move(produce));
    ++seams::detail::MutableLive().bitmaps;
    return reinterpret_cast<HBITMAP>(id);
}

BOOL DeleteObject(HGDIOBJ object) {
    auto id = reinterpret_cast<std::uintptr_t>(object);
    if (TheObjects().deferred.erase(id) != 0) {
        --seams::detail::MutableLive().bitmaps;
        return TRUE;
    }
    Bitmap* bitmap = FindBitmap(object);
    if (bitmap == nullptr || bitmap->selectedInto != nullptr) return FALSE;
    TheObjects().bitmaps.erase(reinterpret_cast<std::uintptr_t>(object));
    --seams::detail::MutableLive().bitmaps;
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, LPVOID out) {
    Bitmap* bitmap = FindBitmap(object);
    if (bitmap == nullptr || out == nullptr || size < int(sizeof(BITMAP))) return 0;
    BITMAP record{};
    record.bmWidth = bitmap->Width();
    record.bmHeight = bitmap->Height();
    record.bmWidthBytes = bitmap->Width() * 4;
    record.bmPlanes = 1;
    record.bmBitsPixel = 32;
    std::memcpy(out, &record, sizeof record);
    return int(sizeof record);
}

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
    Bitmap* bitmap = FindBitmap(handle);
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
    Bitmap* bitmap = FindBitmap(handle);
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

namespace {

// Clips a rectangle at (x, y) of size (w, h) to `bound`, moving the source point with it.
bool Clip(const RECT& bound, int& x, int& y, int& w, int& h, int& sx, int& sy) {
    int left = std::max<int>(x, bound.left), top = std::max<int>(y, bound.top);
    int right = std::min<long long>((long long)x + w, bound.right);
    int bottom = std::min<long long>((long long)y + h, bound.bottom);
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
    Bitmap* src = SelectedBitmap(srcHandle);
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
    } else if (Bitmap* target = FindBitmap(dst->selected)) {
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

BOOL PatBlt(HDC handle, int x, int y, int w, int h, DWORD rop) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr) return FALSE;
    if (w <= 0 || h <= 0 || rop != WHITENESS) return TRUE;
    int sx = 0, sy = 0;
    if (dc->kind == DeviceContext::Kind::Surface) {
        if (Clip(dc->surface->ClipBox(), x, y, w, h, sx, sy)) dc->surface->FillWhite(RECT{x, y, x + w, y + h});
    } else if (Bitmap* target = FindBitmap(dc->selected)) {
        if (!Clip(RECT{0, 0, target->Width(), target->Height()}, x, y, w, h, sx, sy)) return TRUE;
        target->Own();
        for (int r = 0; r < h; ++r) std::fill_n(target->Row(y + r) + x, w, 0xFFFFFFFFu);
    }
    return TRUE;
}
