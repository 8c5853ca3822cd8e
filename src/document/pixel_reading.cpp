#include "pixel_reading.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/win/locked_block.h"

namespace {

using U64 = std::uint64_t;

// Source bytes decoded at a time when rows pass through a buffer: small enough to stay in the
// cache between the read and the decode.
constexpr U64 kSliceBytes = 256 << 10;

bool& ReadWhole() {
    static bool whole = false;
    return whole;
}

// Rows of the block's own layout: read into it as they stand, their padding then cleared, as the
// decoder leaves it.
UINT ReadStraight(CArchive& archive, const DibFormat& f, DWORD dataBytes, BYTE* bits) {
    const DibLayout l = LayoutOf(f);
    const U64 height = l.rows, rowBytes = 3 * U64(l.width), stride = l.stride;
    archive.Read(bits, UINT(std::min<U64>(dataBytes, height * stride)));
    if (stride != rowBytes)
        for (U64 y = 0; y < height; ++y) std::memset(bits + y * stride + rowBytes, 0, stride - rowBytes);
    // A row counts when its pixel bytes are all in the data; the last one's padding may be missing.
    return UINT(dataBytes < rowBytes ? 0 : std::min(height, (dataBytes - rowBytes) / stride + 1));
}

// How the pixel data comes into the block.
enum class Way { Straight, Sliced, AtOnce };

Way WayOf(const DibFormat& f) {
    if (!ReadWhole() && f.bitCount == 24 && f.compression == BI_RGB && f.height > 0) return Way::Straight;
    if (!ReadWhole() && DibDecodesRowByRow(f)) return Way::Sliced;
    return Way::AtOnce;
}

U64 SliceRows(const DibFormat& f) {
    const DibLayout l = LayoutOf(f);
    return std::clamp<U64>(kSliceBytes / l.srcStride, 1, l.rows);
}

// Rows that decode one by one: a slice of them at a time, each decoded as a bitmap of its own
// into its place in the block.
bool ReadSliced(CArchive& archive, const DibFormat& f, DWORD dataBytes, BYTE* bits, UINT& rows) {
    const DibLayout l = LayoutOf(f);
    const U64 height = l.rows;
    const U64 perSlice = SliceRows(f);
    LockedBlock buffer(SIZE_T(PixelBufferBytes(f, dataBytes)));
    if (buffer.Data() == nullptr) return false;
    rows = 0;
    bool ended = false;
    for (U64 first = 0, offset = 0; first < height && offset < dataBytes;) {
        const U64 n = std::min(perSlice, height - first);
        const auto size = SIZE_T(std::min<U64>(n * l.srcStride, dataBytes - offset));
        // Past the end of the file the data is zeros, and the decoder is told so.
        SIZE_T got = 0;
        if (!ended) {
            got = archive.Read(buffer.Data(), UINT(size));
            ended = got < size;
            if (ended) std::memset(buffer.Data() + got, 0, size - got);
        }
        DibFormat slice = f;
        slice.height = LONG(l.topDown ? -std::int64_t(n) : std::int64_t(n));
        slice.zeroFrom = ended ? got : SIZE_T(-1);
        // Top-down source rows fill the block from its top.
        BYTE* dst = bits + (l.topDown ? height - first - n : first) * l.stride;
        const UINT made = DecodeDibToRgb24(slice, buffer.Data(), size, dst);
        // The slices after the end see nothing but zeros.
        if (ended) std::memset(buffer.Data(), 0, got);
        rows += made;
        if (made < n) break;
        first += n;
        offset += size;
    }
    return true;
}

bool ReadAtOnce(CArchive& archive, const DibFormat& f, DWORD dataBytes, BYTE* bits, UINT& rows) {
    LockedBlock data(dataBytes);
    if (data.Data() == nullptr) return false;
    DibFormat format = f;
    format.zeroFrom = archive.Read(data.Data(), dataBytes);
    rows = DecodeDibToRgb24(format, data.Data(), dataBytes, bits);
    return true;
}

}  // namespace

bool ReadPixels(CArchive& archive, const DibFormat& format, DWORD dataBytes, BYTE* bits, UINT& rows) {
    switch (WayOf(format)) {
        case Way::Straight: rows = ReadStraight(archive, format, dataBytes, bits); return true;
        case Way::Sliced: return ReadSliced(archive, format, dataBytes, bits, rows);
        default: return ReadAtOnce(archive, format, dataBytes, bits, rows);
    }
}

std::uint64_t PixelBufferBytes(const DibFormat& format, DWORD dataBytes) {
    switch (WayOf(format)) {
        case Way::Straight: return 0;
        case Way::Sliced: return std::min<U64>(SliceRows(format) * LayoutOf(format).srcStride, dataBytes);
        default: return dataBytes;
    }
}

void ReadPixelsWholeForTests(bool whole) { ReadWhole() = whole; }
