// Reading and writing BMP files.
#include <algorithm>
#include <cstring>

#include "error_report.h"
#include "image_bytes.h"
#include "orvan_doc.h"
#include "pixel_reading.h"
#include "platform/win/dib_decode.h"
#include "platform/win/memory.h"
#include "resources/resource_ids.h"

namespace {

constexpr WORD kBitmapType = 0x4D42;  // "BM"
constexpr DWORD kFileHeaderBytes = 14;
constexpr DWORD kInfoHeaderBytes = 40;
constexpr DWORD kCoreHeaderBytes = 12;
// Headers that carry the channel masks right after the first 40 bytes.
constexpr DWORD kMaskHeaderBytes = 52;

// Reads exactly `count` bytes; false when the file ends first.
bool ReadAll(CArchive& archive, void* buffer, UINT count) { return archive.Read(buffer, count) == count; }

// Reads and drops `count` bytes; false when the file ends first.
bool Skip(CArchive& archive, std::uint64_t count) {
    BYTE chunk[4096];
    while (count != 0) {
        UINT n = UINT(std::min<std::uint64_t>(count, sizeof chunk));
        if (archive.Read(chunk, n) != n) return false;
        count -= n;
    }
    return true;
}

DWORD LittleEndian32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// What the headers and the colour table say about the pixel data that follows them.
struct FileLayout {
    BITMAPFILEHEADER file{};
    DibFormat format;
    std::uint64_t bytesRead = 0;
};

// Reads the file header, the info header (core, 40-byte or longer), the masks and the colour
// table into `bmi`; false when the file ends inside them or the header size makes no sense.
bool ReadHeaders(CArchive& archive, BITMAPINFO256& bmi, FileLayout& layout) {
    if (!ReadAll(archive, &layout.file, kFileHeaderBytes)) return false;
    DWORD headerSize = 0;
    if (!ReadAll(archive, &headerSize, 4)) return false;
    BITMAPINFOHEADER& h = bmi.bmiHeader;
    std::memset(&h, 0, sizeof h);
    bool core = headerSize == kCoreHeaderBytes;
    if (core) {
        BITMAPCOREHEADER c{};
        if (!ReadAll(archive, reinterpret_cast<BYTE*>(&c) + 4, kCoreHeaderBytes - 4)) return false;
        h.biWidth = c.bcWidth;
        h.biHeight = c.bcHeight;
        h.biPlanes = c.bcPlanes;
        h.biBitCount = c.bcBitCount;
    } else if (headerSize >= 16) {
        DWORD inHeader = std::min(headerSize, kInfoHeaderBytes);
        if (!ReadAll(archive, reinterpret_cast<BYTE*>(&h) + 4, inHeader - 4)) return false;
    } else {
        return false;
    }
    h.biSize = headerSize;
    layout.bytesRead = kFileHeaderBytes + headerSize;

    DibFormat& f = layout.format;
    f.width = h.biWidth;
    f.height = h.biHeight;
    f.bitCount = h.biBitCount;
    f.compression = h.biCompression;

    // The masks of a long header stand in it; a 40-byte header with bit fields is followed by them.
    bool bitfields = h.biCompression == BI_BITFIELDS || h.biCompression == BI_ALPHABITFIELDS;
    if (headerSize > kInfoHeaderBytes) {
        BYTE extra[12] = {};
        DWORD inExtra = std::min<DWORD>(headerSize - kInfoHeaderBytes, sizeof extra);
        if (!ReadAll(archive, extra, inExtra)) return false;
        if (!Skip(archive, headerSize - kInfoHeaderBytes - inExtra)) return false;
        if (bitfields && headerSize >= kMaskHeaderBytes) {
            f.redMask = LittleEndian32(extra);
            f.greenMask = LittleEndian32(extra + 4);
            f.blueMask = LittleEndian32(extra + 8);
            bitfields = false;
        }
    }
    if (bitfields && !core) {
        DWORD count = h.biCompression == BI_ALPHABITFIELDS ? 4 : 3;
        BYTE masks[16];
        if (!ReadAll(archive, masks, count * 4)) return false;
        f.redMask = LittleEndian32(masks);
        f.greenMask = LittleEndian32(masks + 4);
        f.blueMask = LittleEndian32(masks + 8);
        layout.bytesRead += count * 4;
    }

    // 1, 4 and 8 bits have 2^n entries unless the header says how many; 16 and 32 bits have as
    // many as it says. Entries past the 256 that the table holds are read and dropped.
    // 24-bit files have none, whatever the header says.
    std::uint64_t entries = core ? 0 : h.biClrUsed;
    bool indexed = h.biBitCount >= 1 && h.biBitCount <= 8;
    if (indexed && entries == 0) entries = std::uint64_t(1) << h.biBitCount;
    if (h.biBitCount == 24) entries = 0;
    // A table that would run past where the file header puts the pixels is cut there.
    DWORD entrySize = core ? 3 : 4;
    if (layout.file.bfOffBits >= layout.bytesRead)
        entries = std::min<std::uint64_t>(entries, (layout.file.bfOffBits - layout.bytesRead) / entrySize);
    std::uint64_t kept = std::min<std::uint64_t>(entries, 256);
    for (std::uint64_t i = 0; i < kept; ++i) {
        BYTE entry[4] = {};
        if (!ReadAll(archive, entry, entrySize)) return false;
        bmi.bmiColors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
    }
    if (!Skip(archive, (entries - kept) * entrySize)) return false;
    layout.bytesRead += entries * entrySize;
    f.colors = bmi.bmiColors;
    f.colorCount = UINT(kept);
    return true;
}

}  // namespace

void COrvanDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring())
        Store(archive);
    else
        Load(archive);
}

void COrvanDoc::Store(CArchive& archive) {
    BITMAPFILEHEADER file{};
    file.bfType = kBitmapType;
    // A block that ImageFits let in has at most INT32_MAX bytes, so both sizes fit their fields.
    file.bfSize = DWORD(kFileHeaderBytes + kInfoHeaderBytes + DibStride(24, std::uint32_t(m_nWidth)) * std::uint32_t(m_nHeight));
    file.bfOffBits = kFileHeaderBytes + kInfoHeaderBytes;
    archive.Write(&file, kFileHeaderBytes);
    archive.Write(&m_bmi.bmiHeader, kInfoHeaderBytes);
    archive.Write(m_pBits, UINT(DibStride(m_bmi.bmiHeader.biBitCount, std::uint32_t(m_bmi.bmiHeader.biWidth)) * std::uint32_t(m_nHeight)));
}

void COrvanDoc::Load(CArchive& archive) {
    Empty();
    FileLayout layout;
    if (!ReadHeaders(archive, m_bmi, layout)) {
        ReportError(IDS_LOAD_FAILED);
        return;
    }
    // An image that no block can hold is refused before its pixels are read.
    const BITMAPINFOHEADER& h = m_bmi.bmiHeader;
    const std::int64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
    if (!ImageFits(h.biWidth, height)) {
        ReportError(IDS_OUT_OF_MEMORY);
        return;
    }
    // The pixels start where the file header says, when that is past the colour table.
    if (layout.file.bfOffBits > layout.bytesRead) Skip(archive, layout.file.bfOffBits - layout.bytesRead);

    // Top-down files are kept bottom-up like any other. Pixel data of no bytes, or of fewer than
    // none, is refused as the block it would need is.
    HGLOBAL hBits = nullptr;
    BYTE* bits = nullptr;
    if (layout.file.bfSize > layout.file.bfOffBits) {
        hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(ImageBytes(h.biWidth, LONG(height))));
        bits = static_cast<BYTE*>(GlobalLock(hBits));
    }
    auto release = [&] {
        GlobalUnlock(hBits);
        GlobalFree(hBits);
    };
    UINT rows = 0;
    bool read = false;
    if (bits != nullptr) {
        try {
            read = ReadPixels(archive, layout.format, layout.file.bfSize - layout.file.bfOffBits, bits, rows);
        } catch (...) {
            release();
            throw;
        }
    }
    if (!read || rows != UINT(height)) {
        release();
        ReportError(read ? IDS_LOAD_FAILED : IDS_OUT_OF_MEMORY);
        return;
    }

    m_hBits = hBits;
    m_pBits = bits;
    m_nWidth = h.biWidth;
    m_nHeight = LONG(height);
    std::memset(&m_bmi, 0, sizeof m_bmi);
    m_bmi.bmiHeader = ImageHeader(m_nWidth, m_nHeight);
}
