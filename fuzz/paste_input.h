#pragma once

// Pastes a clipboard image of any size, hostile ones included, into a document that holds an
// image, with one fallible step of the paste made to fail when the input asks. The document must
// end holding the whole pasted image or empty, with nothing left behind. Shared by the fuzz target
// and the replay of kept inputs.
#include <cstdint>
#include <cstring>
#include <string>

#include "document/orvan_doc.h"
#include "platform/win/clipboard.h"
#include "platform/win/dib_stride.h"
#include "platform/win/gdi.h"
#include "platform/win/memory.h"
#include "platform/win/seams.h"
#include "platform/win/surface.h"

namespace pastefuzz {

// Offers an image whose size and pixels come from the input; making its bitmap fails where the
// platform cannot hold that size. Images above a few million pixels that it could hold are
// refused too, as a desktop may: delivering them would only make each run slow.
class FuzzStore final : public ClipboardStore {
public:
    void Clear() override {}
    void Put(ClipboardImage image) override { ReleaseZeroed(image.rows, std::size_t(image.width) * image.height * 4); }
    bool HasImage() const override { return true; }
    HBITMAP Take() override {
        std::uint32_t* rows = nullptr;
        HBITMAP bitmap = CreateBitmapWithRows(width, height, &rows);
        if (bitmap == nullptr) return nullptr;
        const std::size_t count = std::size_t(width) * height;
        if (count > (1u << 22)) {
            DeleteObject(bitmap);
            return nullptr;
        }
        for (std::size_t i = 0; i < count && i < pixelCount; ++i) std::memcpy(&rows[i], pixels + 4 * i, 4);
        return bitmap;
    }
    std::int32_t width = 0, height = 0;
    const std::uint8_t* pixels = nullptr;
    std::size_t pixelCount = 0;
};

// Empty when the document ended whole or empty with nothing left behind; else what went wrong.
inline std::string Run(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return "";
    static FuzzStore store;
    seams::RecordMessages(true);
    seams::ClearMessageLog();
    SetClipboardStore(&store);
    struct Restore {
        ~Restore() { SetClipboardStore(nullptr); }
    } restore;
    std::memcpy(&store.width, data, 4);
    std::memcpy(&store.height, data + 4, 4);
    store.pixels = data + 9;
    store.pixelCount = (size - 9) / 4;
    const seams::Live before = seams::LiveObjects();
    {
        COrvanDoc doc;
        doc.m_hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
        doc.m_pBits = static_cast<BYTE*>(GlobalLock(doc.m_hBits));
        doc.m_nWidth = doc.m_nHeight = 1;
        seams::ResetFaults();
        seams::FailNthAny(data[8] % 8);
        doc.OnEditPaste();
        seams::ResetFaults();
        const bool empty = doc.m_hBits == nullptr && doc.m_pBits == nullptr && doc.m_nWidth == 0 && doc.m_nHeight == 0;
        // A clipboard that cannot be opened leaves the old image.
        const bool whole = doc.m_pBits != nullptr && ((doc.m_nWidth == store.width && doc.m_nHeight == store.height) ||
                                                      (doc.m_nWidth == 1 && doc.m_nHeight == 1));
        if (!empty && !whole) return "document neither whole nor empty";
        if (whole) {
            const std::size_t stride = std::size_t(DibStride(24, std::uint32_t(doc.m_nWidth)));
            volatile BYTE last = doc.m_pBits[stride * doc.m_nHeight - 1];
            (void)last;
        }
    }
    if (!(seams::LiveObjects() == before)) return "left behind: " + seams::Describe(seams::LiveObjects());
    return "";
}

}  // namespace pastefuzz
