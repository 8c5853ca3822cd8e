// Device contexts and bitmaps: their tables, their making and deleting, and selection.
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "gdi.h"
#include "gdi_objects.h"
#include "memory.h"
#include "memory_watch.h"
#include "seams.h"

namespace gdi {

namespace {

struct Objects {
    std::unordered_map<std::uintptr_t, std::unique_ptr<ScreenBitmap>> bitmaps;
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
ScreenBitmap* Produce(std::uintptr_t id) {
    Objects& objects = TheObjects();
    auto it = objects.deferred.find(id);
    if (it == objects.deferred.end()) return nullptr;
    std::function<HBITMAP()> produce = std::move(it->second);
    objects.deferred.erase(it);
    --seams::detail::MutableLive().bitmaps;
    HBITMAP made = produce();
    auto found = objects.bitmaps.find(reinterpret_cast<std::uintptr_t>(made));
    if (found == objects.bitmaps.end()) return nullptr;
    std::unique_ptr<ScreenBitmap> bitmap = std::move(found->second);
    objects.bitmaps.erase(found);
    ScreenBitmap* result = bitmap.get();
    objects.bitmaps.emplace(id, std::move(bitmap));
    return result;
}

HDC AddDC(DeviceContext dc) {
    Objects& objects = TheObjects();
    std::uintptr_t id = objects.next++;
    objects.dcs.emplace(id, dc);
    ++seams::detail::MutableLive().dcs;
    return reinterpret_cast<HDC>(id);
}

HBITMAP NewBitmap(int cx, int cy, ScreenBitmap** made) {
    // A row's bytes must fit the BITMAP record's 32-bit width in bytes.
    if (cx <= 0 || cy <= 0 || cx > INT32_MAX / 4) return nullptr;
    // As large as any image whose 24-bit block the 32-bit size arithmetic holds.
    if (std::uint64_t(cx) * std::uint64_t(cy) > (std::uint64_t(1) << 31) / 3) return nullptr;
    size_t bytes = size_t(cx) * size_t(cy) * 4;
    auto* rows = static_cast<std::uint32_t*>(AllocateZeroed(bytes));
    if (rows == nullptr) return nullptr;
    Objects& objects = TheObjects();
    std::uintptr_t id = objects.next++;
    auto bitmap = std::make_unique<ScreenBitmap>(cx, cy, rows);
    *made = bitmap.get();
    objects.bitmaps.emplace(id, std::move(bitmap));
    ++seams::detail::MutableLive().bitmaps;
    return reinterpret_cast<HBITMAP>(id);
}

}  // namespace

ScreenBitmap* FindBitmap(HGDIOBJ handle) {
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

ScreenBitmap* SelectedBitmap(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || dc->kind != DeviceContext::Kind::Memory) return nullptr;
    return FindBitmap(dc->selected);
}

}  // namespace gdi

using gdi::DeviceContext;
using gdi::FindBitmap;
using gdi::FindDC;
using gdi::ScreenBitmap;

void BlockReleasing(const void* data, SIZE_T size) {
    if (data == nullptr) return;
    const auto* begin = static_cast<const BYTE*>(data);
    for (auto& [id, bitmap] : gdi::TheObjects().bitmaps)
        if (bitmap->Borrows(begin, begin + size)) bitmap->Own();
}

HDC CreateCompatibleDC(HDC) {
    if (seams::ShouldFail(seams::Site::CreateCompatibleDC)) return nullptr;
    return gdi::AddDC({DeviceContext::Kind::Memory});
}

HDC CreateScreenDC() { return gdi::AddDC({DeviceContext::Kind::Screen}); }

HDC CreateSurfaceDC(DrawSurface* surface) { return gdi::AddDC({DeviceContext::Kind::Surface, nullptr, surface}); }

BOOL DeleteDC(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr) return FALSE;
    if (ScreenBitmap* bitmap = FindBitmap(dc->selected)) bitmap->selectedInto = nullptr;
    gdi::TheObjects().dcs.erase(reinterpret_cast<std::uintptr_t>(handle));
    --seams::detail::MutableLive().dcs;
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy) {
    if (seams::ShouldFail(seams::Site::CreateCompatibleBitmap)) return nullptr;
    ScreenBitmap* made = nullptr;
    return gdi::NewBitmap(cx, cy, &made);
}

HBITMAP CreateBitmapWithRows(int cx, int cy, std::uint32_t** rows) {
    ScreenBitmap* made = nullptr;
    HBITMAP handle = gdi::NewBitmap(cx, cy, &made);
    *rows = made == nullptr ? nullptr : made->Row(0);
    return handle;
}

const BitmapPixels* PixelsOfBitmap(HBITMAP bitmap) { return FindBitmap(bitmap); }

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || dc->kind != DeviceContext::Kind::Memory) return nullptr;
    auto bitmapHandle = static_cast<HBITMAP>(object);
    ScreenBitmap* bitmap = FindBitmap(bitmapHandle);
    if (bitmap == nullptr && bitmapHandle != gdi::StockBitmap()) return nullptr;
    if (bitmap != nullptr && bitmap->selectedInto != nullptr && bitmap->selectedInto != handle) return nullptr;
    HBITMAP previous = dc->selected == nullptr ? gdi::StockBitmap() : dc->selected;
    if (ScreenBitmap* old = FindBitmap(dc->selected)) old->selectedInto = nullptr;
    dc->selected = bitmapHandle == gdi::StockBitmap() ? nullptr : bitmapHandle;
    if (bitmap != nullptr) bitmap->selectedInto = handle;
    return previous;
}

bool ReleaseBitmapRows(HBITMAP handle, std::uint32_t** rows, int* width, int* height) {
    ScreenBitmap* bitmap = FindBitmap(handle);
    if (bitmap == nullptr || bitmap->selectedInto != nullptr) return false;
    *width = bitmap->Width();
    *height = bitmap->Height();
    *rows = bitmap->StealRows();
    gdi::TheObjects().bitmaps.erase(reinterpret_cast<std::uintptr_t>(handle));
    --seams::detail::MutableLive().bitmaps;
    return true;
}

HBITMAP CreateDeferredBitmap(std::function<HBITMAP()> produce) {
    gdi::Objects& objects = gdi::TheObjects();
    std::uintptr_t id = objects.next++;
    objects.deferred.emplace(id, std::move(produce));
    ++seams::detail::MutableLive().bitmaps;
    return reinterpret_cast<HBITMAP>(id);
}

BOOL DeleteObject(HGDIOBJ object) {
    auto id = reinterpret_cast<std::uintptr_t>(object);
    if (gdi::TheObjects().deferred.erase(id) != 0) {
        --seams::detail::MutableLive().bitmaps;
        return TRUE;
    }
    ScreenBitmap* bitmap = FindBitmap(object);
    if (bitmap == nullptr || bitmap->selectedInto != nullptr) return FALSE;
    gdi::TheObjects().bitmaps.erase(reinterpret_cast<std::uintptr_t>(object));
    --seams::detail::MutableLive().bitmaps;
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, LPVOID out) {
    ScreenBitmap* bitmap = FindBitmap(object);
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
