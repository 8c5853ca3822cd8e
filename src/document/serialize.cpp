// Reading and writing BMP files.
#include <algorithm>
#include <cstring>

#include "bmp_headers.h"
#include "image_bytes.h"
#include "orvan_doc.h"
#include "picture_files.h"
#include "replay_file.h"
#include "pixel_reading.h"
#include "platform/win/memory.h"
#include "work_memory.h"

void COrvanDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring())
        Store(archive);
    else
        Load(archive);
}

void COrvanDoc::Store(CArchive& archive) {
    if (saving_.format != formats::Format::Bmp) return StoreCompressed(archive);
    WriteBmpHeaders(archive, m_bmi.bmiHeader, DibStride(24, std::uint32_t(m_nWidth)) * std::uint32_t(m_nHeight));
    archive.Write(m_pBits, UINT(StoredPixelBytes()));
}

// A compressed file's size is known only once it is written.
std::optional<std::uint64_t> COrvanDoc::StoredSize() const {
    if (saving_.format != formats::Format::Bmp) return std::nullopt;
    return kWrittenHeaderBytes + StoredPixelBytes();
}

std::uint64_t COrvanDoc::StoredPixelBytes() const {
    return std::uint64_t(DibStride(m_bmi.bmiHeader.biBitCount, std::uint32_t(m_bmi.bmiHeader.biWidth))) *
           std::uint32_t(m_nHeight);
}

void COrvanDoc::Load(CArchive& archive) {
    Empty();
    history_.Reset();
    refusal_ = LoadRefusal::None;  // as it stays when the archive raises an error
    reason_.clear();
    refusal_ = LoadAnyFormat(archive);
}

// Reads the whole file into a new block, which becomes the document's only once every row is
// there; on every other path the block goes again.
LoadRefusal COrvanDoc::LoadImage(CArchive& archive) {
    BmpLayout layout;
    if (LoadRefusal refusal = ReadBmpHeaders(archive, m_bmi, layout); refusal != LoadRefusal::None) return refusal;
    // The header alone can tell that no block will hold the image: then no pixel is read.
    const BITMAPINFOHEADER& h = m_bmi.bmiHeader;
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
    if (!ImageFits(h.biWidth, height)) return LoadRefusal::BadSize;
    if (layout.fileSize <= layout.pixelOffset) return LoadRefusal::NoPixelData;
    SkipToPixels(archive, layout);

    // Top-down files are kept bottom-up like any other.
    HGLOBAL hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(ImageBytes(h.biWidth, LONG(height))));
    auto* bits = static_cast<BYTE*>(GlobalLock(hBits));
    auto release = [&] {
        GlobalUnlock(hBits);
        GlobalFree(hBits);
    };
    if (bits == nullptr) {
        release();
        return LoadRefusal::NoMemory;
    }
    UINT rows = 0;
    bool read = false;
    try {
        read = ReadPixels(archive, layout.format, layout.fileSize - layout.pixelOffset, bits, rows);
    } catch (...) {
        release();
        throw;
    }
    if (!read || rows != UINT(height)) {
        release();
        return read ? LoadRefusal::Undecodable : LoadRefusal::NoMemory;
    }

    m_hBits = hBits;
    m_pBits = bits;
    m_nWidth = h.biWidth;
    m_nHeight = LONG(height);
    std::memset(&m_bmi, 0, sizeof m_bmi);
    m_bmi.bmiHeader = ImageHeader(m_nWidth, m_nHeight);
    return LoadRefusal::None;
}

// What LoadImage allocates for a BMP, and what the effects add to it.
static std::uint64_t BmpWorkMemory(CArchive& archive, bool stream, bool newBlockEffects) {
    BITMAPINFO256 bmi;
    BmpLayout layout;
    if (ReadBmpHeaders(archive, bmi, layout) != LoadRefusal::None) return 0;
    const BITMAPINFOHEADER& h = bmi.bmiHeader;
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
    if (!ImageFits(h.biWidth, height) || layout.fileSize <= layout.pixelOffset) return 0;
    const std::uint64_t image = std::uint64_t(ImageBytes(h.biWidth, LONG(height)));
    // A buffer for the file's pixel data beside the image: of its zero-filled pages only those
    // that the file fills are ever touched.
    std::uint64_t buffer = PixelBufferBytes(layout.format, layout.fileSize - layout.pixelOffset);
    if (!stream) buffer = std::min(buffer, archive.GetFile()->GetLength());
    return image + std::max(buffer, newBlockEffects ? image : 0);
}

std::uint64_t WorkMemory(CArchive& archive, bool newBlockEffects) {
    const FileHead head = ReadHead(archive);
    if (head.format) return CompressedWorkMemory(archive, head, newBlockEffects);
    ReplayFile replay(head.bytes, head.count, *archive.GetFile());
    CArchive again(&replay, CArchive::load);
    return BmpWorkMemory(again, archive.GetFile()->IsStream(), newBlockEffects);
}
