// Reading and writing BMP files.
#include <algorithm>
#include <cstring>

#include "bmp_headers.h"
#include "image_bytes.h"
#include "orvan_doc.h"
#include "picture_files.h"
#include "replay_file.h"
#include "pixel_reading.h"
#include "platform/win/locked_block.h"
#include "work_memory.h"

void COrvanDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring())
        Store(archive);
    else
        Load(archive);
}

void COrvanDoc::Store(CArchive& archive) {
    if (saving_.format != formats::Format::Bmp) return StoreCompressed(archive);
    const std::uint64_t bytes = StoredPixelBytes();
    WriteBmpHeaders(archive, m_bmi.bmiHeader, bytes);
    archive.Write(m_pBits, UINT(bytes));
}

// A compressed file's size is known only once it is written.
std::optional<std::uint64_t> COrvanDoc::StoredSize() const {
    if (saving_.format != formats::Format::Bmp) return std::nullopt;
    return kWrittenHeaderBytes + StoredPixelBytes();
}

std::uint64_t COrvanDoc::StoredPixelBytes() const { return DibLayoutOf(m_nWidth, m_nHeight, 24).BlockBytes(); }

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
    const DibLayout rows = LayoutOf(layout.format);
    if (!rows.BlockFits()) return LoadRefusal::BadSize;
    if (layout.fileSize <= layout.pixelOffset) return LoadRefusal::NoPixelData;
    SkipToPixels(archive, layout);

    // Top-down files are kept bottom-up like any other.
    LockedBlock block{SIZE_T(rows.BlockBytes())};
    if (block.Data() == nullptr) return LoadRefusal::NoMemory;
    UINT made = 0;
    const bool read = ReadPixels(archive, layout.format, layout.fileSize - layout.pixelOffset, block.Data(), made);
    if (!read || made != rows.rows) return read ? LoadRefusal::Undecodable : LoadRefusal::NoMemory;

    m_pBits = block.Data();
    m_hBits = block.Release();
    m_nWidth = LONG(rows.width);
    m_nHeight = LONG(rows.rows);
    std::memset(&m_bmi, 0, sizeof m_bmi);
    m_bmi.bmiHeader = ImageHeader(m_nWidth, m_nHeight);
    return LoadRefusal::None;
}

// What LoadImage allocates for a BMP, and what the effects add to it.
static std::uint64_t BmpWorkMemory(CArchive& archive, bool stream, bool newBlockEffects) {
    BITMAPINFO256 bmi;
    BmpLayout layout;
    if (ReadBmpHeaders(archive, bmi, layout) != LoadRefusal::None) return 0;
    const DibLayout rows = LayoutOf(layout.format);
    if (!rows.BlockFits() || layout.fileSize <= layout.pixelOffset) return 0;
    const std::uint64_t image = rows.BlockBytes();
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
