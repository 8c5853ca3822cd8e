#include "bmp_headers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kBitmapType = 0x4D42;  // "BM"
constexpr DWORD kFileHeaderBytes = 14;
constexpr DWORD kInfoHeaderBytes = 40;
static_assert(kFileHeaderBytes + kInfoHeaderBytes == kWrittenHeaderBytes);
constexpr DWORD kCoreHeaderBytes = 12;
// Headers at least this long carry the channel masks in their bytes after the first 40.
constexpr DWORD kMaskHeaderBytes = 52;

// Little-endian fields taken one after another from bytes in memory.
class Fields {
public:
    explicit Fields(const BYTE* bytes) : p_(bytes) {}
    WORD U16() {
        const WORD v = WORD(p_[0] | p_[1] << 8);
        p_ += 2;
        return v;
    }
    DWORD U32() {
        const DWORD v = DWORD(p_[0]) | DWORD(p_[1]) << 8 | DWORD(p_[2]) << 16 | DWORD(p_[3]) << 24;
        p_ += 4;
        return v;
    }
    LONG I32() { return LONG(U32()); }

private:
    const BYTE* p_;
};

// Little-endian fields put one after another into bytes in memory.
class FieldWriter {
public:
    explicit FieldWriter(BYTE* bytes) : p_(bytes) {}
    void U16(WORD v) {
        *p_++ = BYTE(v);
        *p_++ = BYTE(v >> 8);
    }
    void U32(DWORD v) {
        for (int shift = 0; shift < 32; shift += 8) *p_++ = BYTE(v >> shift);
    }
    void I32(LONG v) { U32(DWORD(v)); }

private:
    BYTE* p_;
};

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

LoadRefusal ReadFileHeader(CArchive& archive, BmpLayout& layout) {
    BYTE bytes[kFileHeaderBytes];
    if (!ReadAll(archive, bytes, sizeof bytes)) return LoadRefusal::FileHeaderCut;
    // The type and the two reserved words are not checked: files whose writers got them wrong
    // still load.
    Fields f(bytes + 2);
    layout.fileSize = f.U32();
    f.U32();
    layout.pixelOffset = f.U32();
    layout.bytesRead = kFileHeaderBytes;
    return LoadRefusal::None;
}

// The 12-byte core header, or the first 40 bytes of any longer one; a header between 16 and 40
// bytes long has zeros in the fields it lacks.
LoadRefusal ReadInfoHeader(CArchive& archive, BITMAPINFOHEADER& h, BmpLayout& layout) {
    BYTE sizeBytes[4];
    if (!ReadAll(archive, sizeBytes, sizeof sizeBytes)) return LoadRefusal::InfoHeaderCut;
    const DWORD size = Fields(sizeBytes).U32();
    if (size != kCoreHeaderBytes && size < 16) return LoadRefusal::HeaderSizeUnknown;
    BYTE bytes[kInfoHeaderBytes - 4] = {};
    const DWORD present = std::min(size, kInfoHeaderBytes) - 4;
    if (!ReadAll(archive, bytes, present)) return LoadRefusal::InfoHeaderCut;
    h = BITMAPINFOHEADER{};
    h.biSize = size;
    Fields f(bytes);
    if (size == kCoreHeaderBytes) {
        h.biWidth = f.U16();
        h.biHeight = f.U16();
        h.biPlanes = f.U16();
        h.biBitCount = f.U16();
    } else {
        h.biWidth = f.I32();
        h.biHeight = f.I32();
        h.biPlanes = f.U16();
        h.biBitCount = f.U16();
        h.biCompression = f.U32();
        h.biSizeImage = f.U32();
        h.biXPelsPerMeter = f.I32();
        h.biYPelsPerMeter = f.I32();
        h.biClrUsed = f.U32();
        h.biClrImportant = f.U32();
    }
    layout.bytesRead += size;
    DibFormat& format = layout.format;
    format.width = h.biWidth;
    format.height = h.biHeight;
    format.bitCount = h.biBitCount;
    format.compression = h.biCompression;
    return LoadRefusal::None;
}

// A header of 52 bytes or more holds the masks in its bytes after the first 40; otherwise bit
// fields have three masks after the header (four with an alpha mask). The rest of a header
// longer than 40 bytes is read and dropped.
LoadRefusal ReadMasks(CArchive& archive, const BITMAPINFOHEADER& h, BmpLayout& layout) {
    const bool bitfields = h.biCompression == BI_BITFIELDS || h.biCompression == BI_ALPHABITFIELDS;
    BYTE bytes[16] = {};
    if (h.biSize > kInfoHeaderBytes) {
        const DWORD inHeader = std::min<DWORD>(h.biSize - kInfoHeaderBytes, 12);
        if (!ReadAll(archive, bytes, inHeader) || !Skip(archive, h.biSize - kInfoHeaderBytes - inHeader))
            return LoadRefusal::InfoHeaderCut;
    }
    if (!bitfields) return LoadRefusal::None;
    if (h.biSize < kMaskHeaderBytes) {
        const DWORD count = h.biCompression == BI_ALPHABITFIELDS ? 4 : 3;
        if (!ReadAll(archive, bytes, count * 4)) return LoadRefusal::MasksCut;
        layout.bytesRead += count * 4;
    }
    Fields f(bytes);
    layout.format.redMask = f.U32();
    layout.format.greenMask = f.U32();
    layout.format.blueMask = f.U32();
    return LoadRefusal::None;
}

// How many entries the table has: at 1, 4 and 8 bits the count the header gives, or 2^n without
// one (the core header never gives one); at 16 and 32 bits the count the header gives; at 24 bits
// none, whatever the header claims. The table stops where the file header puts the pixels, and
// entries past the 256 that the table holds are read and dropped.
LoadRefusal ReadColourTable(CArchive& archive, const BITMAPINFOHEADER& h, BITMAPINFO256& bmi, BmpLayout& layout) {
    const bool core = h.biSize == kCoreHeaderBytes;
    std::uint64_t entries = core || h.biBitCount == 24 ? 0 : h.biClrUsed;
    if (h.biBitCount >= 1 && h.biBitCount <= 8 && entries == 0) entries = std::uint64_t(1) << h.biBitCount;
    const DWORD entrySize = core ? 3 : 4;
    if (layout.pixelOffset >= layout.bytesRead)
        entries = std::min<std::uint64_t>(entries, (layout.pixelOffset - layout.bytesRead) / entrySize);
    const std::uint64_t kept = std::min<std::uint64_t>(entries, 256);
    for (std::uint64_t i = 0; i < kept; ++i) {
        BYTE entry[4] = {};
        if (!ReadAll(archive, entry, entrySize)) return LoadRefusal::ColourTableCut;
        bmi.bmiColors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
    }
    if (!Skip(archive, (entries - kept) * entrySize)) return LoadRefusal::ColourTableCut;
    layout.bytesRead += entries * entrySize;
    layout.format.colors = bmi.bmiColors;
    layout.format.colorCount = UINT(kept);
    return LoadRefusal::None;
}

}  // namespace

LoadRefusal ReadBmpHeaders(CArchive& archive, BITMAPINFO256& bmi, BmpLayout& layout) {
    BITMAPINFOHEADER& h = bmi.bmiHeader;
    LoadRefusal refusal = ReadFileHeader(archive, layout);
    if (refusal == LoadRefusal::None) refusal = ReadInfoHeader(archive, h, layout);
    if (refusal == LoadRefusal::None) refusal = ReadMasks(archive, h, layout);
    if (refusal == LoadRefusal::None) refusal = ReadColourTable(archive, h, bmi, layout);
    return refusal;
}

void SkipToPixels(CArchive& archive, BmpLayout& layout) {
    if (layout.pixelOffset > layout.bytesRead && Skip(archive, layout.pixelOffset - layout.bytesRead))
        layout.bytesRead = layout.pixelOffset;
}

void WriteBmpHeaders(CArchive& archive, const BITMAPINFOHEADER& info, std::uint64_t pixelBytes) {
    BYTE file[kFileHeaderBytes];
    FieldWriter f(file);
    f.U16(kBitmapType);
    // The image fits a block of at most INT32_MAX bytes, so the file's size fits the field.
    f.U32(DWORD(kFileHeaderBytes + kInfoHeaderBytes + pixelBytes));
    f.U16(0);
    f.U16(0);
    f.U32(kFileHeaderBytes + kInfoHeaderBytes);
    archive.Write(file, sizeof file);

    BYTE header[kInfoHeaderBytes];
    FieldWriter h(header);
    h.U32(info.biSize);
    h.I32(info.biWidth);
    h.I32(info.biHeight);
    h.U16(info.biPlanes);
    h.U16(info.biBitCount);
    h.U32(info.biCompression);
    h.U32(info.biSizeImage);
    h.I32(info.biXPelsPerMeter);
    h.I32(info.biYPelsPerMeter);
    h.U32(info.biClrUsed);
    h.U32(info.biClrImportant);
    archive.Write(header, sizeof header);
}
