// Decoding of device-independent bitmap pixels into the 24-bit layout: colour-table depths,
// run-length encodings, channel masks and plain 24-bit rows.
#include "dib_decode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using U64 = std::uint64_t;

// Where the decoded rows go: |height| rows of `stride` bytes, bottom row first.
struct Target {
    UINT width = 0;
    UINT rows = 0;
    SIZE_T stride = 0;
    bool topDown = false;
    BYTE* dst = nullptr;
    SIZE_T zeroFrom = SIZE_T(-1);

    // The destination row of source row `i` (source rows in the order stored).
    BYTE* Row(UINT i) const { return dst + SIZE_T(topDown ? rows - 1 - i : i) * stride; }
};

// Width, height and destination; false for sizes that the decoder does not take.
bool MakeTarget(const DibLayout& l, SIZE_T zeroFrom, BYTE* dst, Target& t) {
    if (dst == nullptr || l.width == 0 || l.rows == 0 || l.rows > U64(std::numeric_limits<LONG>::max())) return false;
    if (l.stride > std::numeric_limits<UINT>::max()) return false;
    if (l.stride > std::numeric_limits<SIZE_T>::max() / l.rows) return false;
    t.width = l.width;
    t.rows = UINT(l.rows);
    t.stride = SIZE_T(l.stride);
    t.topDown = l.topDown;
    t.dst = dst;
    t.zeroFrom = zeroFrom;
    return true;
}

// ---- colour tables ----------------------------------------------------------------------------

// Blue, green, red and a spare byte per index; indexes past the file's table are black.
struct Palette {
    BYTE entry[256][4] = {};
};

void FillPalette(const DibFormat& f, Palette& p) {
    if (f.colors == nullptr) return;
    const UINT count = std::min<UINT>(f.colorCount, f.bitCount <= 8 ? 1u << f.bitCount : 256u);
    for (UINT i = 0; i < count; ++i) {
        p.entry[i][0] = f.colors[i].rgbBlue;
        p.entry[i][1] = f.colors[i].rgbGreen;
        p.entry[i][2] = f.colors[i].rgbRed;
    }
}

inline void Put(BYTE* d, const Palette& p, unsigned index) { std::memcpy(d, p.entry[index], 3); }

// ---- channel masks ----------------------------------------------------------------------------

// One colour channel of a 16- or 32-bit pixel: (pixel AND mask) shifted down, scaled from
// 0..max to 0..255 as round(v x 255 / max). A mask with holes counts the value of its bits as
// they stand, so it still runs from 0 to max.
class Channel {
public:
    explicit Channel(DWORD mask) : mask_(mask) {
        if (mask == 0) return;
        shift_ = unsigned(std::countr_zero(mask));
        max_ = mask >> shift_;
        if (max_ < kTable) {
            table_ = true;
            for (DWORD v = 0; v <= max_; ++v) lut_[v] = Scale(v);
        }
    }
    BYTE operator()(DWORD pixel) const {
        const DWORD v = (pixel & mask_) >> shift_;
        return table_ ? lut_[v] : Scale(v);
    }

private:
    static constexpr DWORD kTable = 4096;
    BYTE Scale(DWORD v) const {
        if (max_ == 0) return 0;
        return BYTE((U64(v) * 510 + max_) / (U64(max_) * 2));
    }
    DWORD mask_;
    unsigned shift_ = 0;
    DWORD max_ = 0;
    bool table_ = false;
    BYTE lut_[kTable] = {};
};

// Byte position of an 8-bit mask that covers one whole byte, or -1.
int WholeByte(DWORD mask) {
    for (int k = 0; k < 4; ++k)
        if (mask == DWORD(0xFFu) << (8 * k)) return k;
    return -1;
}

// ---- uncompressed rows ------------------------------------------------------------------------

// Writes `count` copies of the 3-byte pixel `colour` from `d`, doubling what is written so far.
void FillPixels(BYTE* d, const BYTE* colour, SIZE_T count) {
    if (count == 0) return;
    std::memcpy(d, colour, 3);
    for (SIZE_T done = 1; done < count;) {
        const SIZE_T n = std::min(done, count - done);
        std::memcpy(d + 3 * done, d, 3 * n);
        done += n;
    }
}

// Runs `row(source row, destination row, n)`, which decodes the first n pixels of a row, for
// every source row wholly present in the data (its pixel bytes; the padding of the last row may
// be missing) and returns how many there were. Pixels whose source bytes all lie at or past
// `zeroFrom` are not decoded one by one: they all come out as a zero pixel does, which leaves a
// zero-filled destination as it is, and rows made only of them are copies of one another.
template <class RowFn>
UINT ForEachRow(const Target& t, const BYTE* data, SIZE_T size, U64 srcStride, U64 rowBytes, unsigned bitsPerPixel,
                RowFn row) {
    if (size < rowBytes) return 0;
    const UINT present = UINT(std::min<U64>(t.rows, (U64(size) - rowBytes) / srcStride + 1));
    static const BYTE kZeros[4] = {};
    BYTE zero[4] = {};
    row(kZeros, zero, 1);
    const bool zeroIsBlack = zero[0] == 0 && zero[1] == 0 && zero[2] == 0;
    UINT i = 0;
    for (; i < present && U64(i) * srcStride < t.zeroFrom; ++i) {
        const U64 start = U64(i) * srcStride;
        UINT n = t.width;
        if (start + rowBytes > t.zeroFrom) n = UINT(std::min<U64>(t.width, ((t.zeroFrom - start) * 8 + bitsPerPixel - 1) / bitsPerPixel));
        BYTE* d = t.Row(i);
        row(data + SIZE_T(start), d, n);
        if (n < t.width && !zeroIsBlack) FillPixels(d + SIZE_T(n) * 3, zero, t.width - n);
    }
    if (i == present || zeroIsBlack) return present;
    // The rows left lie next to one another in the destination, whichever way the source runs.
    BYTE* low = t.topDown ? t.Row(present - 1) : t.Row(i);
    FillPixels(low, zero, t.width);
    const SIZE_T rows = present - i;
    for (SIZE_T done = 1; done < rows;) {
        const SIZE_T n = std::min(done, rows - done);
        std::memcpy(low + done * t.stride, low, n * t.stride);
        done += n;
    }
    return present;
}

UINT Decode24(const Target& t, const BYTE* data, SIZE_T size, U64 srcStride) {
    const SIZE_T rowBytes = SIZE_T(t.width) * 3;
    if (!t.topDown && rowBytes == t.stride && srcStride == t.stride) {
        // No padding anywhere: the rows are one block, and known zeros need no copying.
        const U64 present = std::min<U64>(t.rows, size / t.stride);
        const SIZE_T bytes = SIZE_T(std::min<U64>(present * t.stride, t.zeroFrom));
        if (bytes > 0) std::memcpy(t.dst, data, bytes);
        return UINT(present);
    }
    return ForEachRow(t, data, size, srcStride, rowBytes, 24,
                      [&](const BYTE* s, BYTE* d, UINT n) { std::memcpy(d, s, SIZE_T(n) * 3); });
}

UINT Decode8(const Target& t, const Palette& p, const BYTE* data, SIZE_T size, U64 srcStride) {
    return ForEachRow(t, data, size, srcStride, t.width, 8, [&](const BYTE* s, BYTE* d, UINT n) {
        // Four-byte stores, each overwriting only the first byte of the next pixel; the last
        // pixel is stored with three so that the row padding stays as it is.
        for (UINT x = 0; x + 1 < n; ++x, d += 3) std::memcpy(d, p.entry[s[x]], 4);
        Put(d, p, s[n - 1]);
    });
}

UINT Decode4(const Target& t, const Palette& p, const BYTE* data, SIZE_T size, U64 srcStride) {
    return ForEachRow(t, data, size, srcStride, (U64(t.width) + 1) / 2, 4, [&](const BYTE* s, BYTE* d, UINT n) {
        UINT x = 0;
        for (; x + 2 <= n; x += 2, d += 6, ++s) {
            Put(d, p, *s >> 4);
            Put(d + 3, p, *s & 15);
        }
        if (x < n) Put(d, p, *s >> 4);
    });
}

UINT Decode1(const Target& t, const Palette& p, const BYTE* data, SIZE_T size, U64 srcStride) {
    return ForEachRow(t, data, size, srcStride, (U64(t.width) + 7) / 8, 1, [&](const BYTE* s, BYTE* d, UINT n) {
        for (UINT x = 0; x < n; ++x, d += 3) Put(d, p, (s[x >> 3] >> (7 - (x & 7))) & 1);
    });
}

UINT DecodeMasked(const Target& t, WORD bitCount, DWORD red, DWORD green, DWORD blue, const BYTE* data,
                  SIZE_T size, U64 srcStride) {
    const U64 rowBytes = U64(t.width) * (bitCount / 8);
    if (bitCount == 32) {
        const int r = WholeByte(red), g = WholeByte(green), b = WholeByte(blue);
        if (r == 2 && g == 1 && b == 0)  // the default layout and its explicit masks
            return ForEachRow(t, data, size, srcStride, rowBytes, 32, [&](const BYTE* s, BYTE* d, UINT n) {
                for (UINT x = 0; x + 1 < n; ++x, d += 3, s += 4) std::memcpy(d, s, 4);
                std::memcpy(d, s, 3);
            });
        if (r >= 0 && g >= 0 && b >= 0)
            return ForEachRow(t, data, size, srcStride, rowBytes, 32, [&](const BYTE* s, BYTE* d, UINT n) {
                for (UINT x = 0; x < n; ++x, d += 3, s += 4) {
                    d[0] = s[b];
                    d[1] = s[g];
                    d[2] = s[r];
                }
            });
    } else {
        // Mask bits above the pixel's 16 select nothing.
        red &= 0xFFFF;
        green &= 0xFFFF;
        blue &= 0xFFFF;
    }
    const Channel cr(red), cg(green), cb(blue);
    if (bitCount == 16)
        return ForEachRow(t, data, size, srcStride, rowBytes, 16, [&](const BYTE* s, BYTE* d, UINT n) {
            for (UINT x = 0; x < n; ++x, d += 3, s += 2) {
                const DWORD v = DWORD(s[0]) | DWORD(s[1]) << 8;
                d[0] = cb(v);
                d[1] = cg(v);
                d[2] = cr(v);
            }
        });
    return ForEachRow(t, data, size, srcStride, rowBytes, 32, [&](const BYTE* s, BYTE* d, UINT n) {
        for (UINT x = 0; x < n; ++x, d += 3, s += 4) {
            const DWORD v = DWORD(s[0]) | DWORD(s[1]) << 8 | DWORD(s[2]) << 16 | DWORD(s[3]) << 24;
            d[0] = cb(v);
            d[1] = cg(v);
            d[2] = cr(v);
        }
    });
}

// ---- run-length encodings ---------------------------------------------------------------------

// Decodes an RLE8 (`four` false) or RLE4 stream into bottom-up rows. Runs and deltas that would
// leave the row are cut at its end; a delta or end of line that leaves the image ends it, as does
// the end-of-bitmap escape: then every row counts as produced. A stream that simply runs out
// produces the rows that it finished (the row in progress counts once it is filled to its end).
UINT DecodeRle(const Target& t, bool four, const Palette& p, const BYTE* data, SIZE_T size) {
    const UINT w = t.width;
    UINT x = 0, y = 0;
    BYTE* row = t.dst;
    SIZE_T i = 0;
    while (size - i >= 2) {
        const UINT n = data[i], c = data[i + 1];
        i += 2;
        if (n > 0) {  // a run of n pixels: one index, or two alternating nibbles
            const UINT m = std::min(n, w - x);
            BYTE* d = row + SIZE_T(x) * 3;
            if (!four)
                for (UINT k = 0; k < m; ++k, d += 3) Put(d, p, c);
            else
                for (UINT k = 0; k < m; ++k, d += 3) Put(d, p, k & 1 ? c & 15 : c >> 4);
            x += m;
            continue;
        }
        if (c == 0) {  // end of line
            x = 0;
            if (++y >= t.rows) return t.rows;
            row += t.stride;
        } else if (c == 1) {  // end of bitmap
            return t.rows;
        } else if (c == 2) {  // delta
            if (size - i < 2) break;
            const UINT dx = data[i], dy = data[i + 1];
            i += 2;
            x = std::min(w, x + dx);
            if (dy >= t.rows - y) return t.rows;
            y += dy;
            row += SIZE_T(dy) * t.stride;
        } else {  // absolute run of c pixels, padded to a whole number of words
            const SIZE_T bytes = four ? (c + 1) / 2 : c;
            const SIZE_T have = std::min<SIZE_T>(bytes, size - i);
            const BYTE* s = data + i;
            const UINT m = std::min<UINT>(std::min(c, UINT(four ? have * 2 : have)), w - x);
            BYTE* d = row + SIZE_T(x) * 3;
            if (!four)
                for (UINT k = 0; k < m; ++k, d += 3) Put(d, p, s[k]);
            else
                for (UINT k = 0; k < m; ++k, d += 3) Put(d, p, k & 1 ? s[k >> 1] & 15 : s[k >> 1] >> 4);
            x += m;
            if (have < bytes) break;
            i += bytes;
            i += std::min<SIZE_T>(bytes & 1, size - i);
        }
    }
    return y + (x == w ? 1 : 0);
}

}  // namespace

bool DibDecodesRowByRow(const DibFormat& format) {
    const WORD bits = format.bitCount;
    switch (format.compression) {
        case BI_RGB: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case BI_BITFIELDS:
        case BI_ALPHABITFIELDS: return bits == 16 || bits == 32;
        default: return false;
    }
}

UINT DecodeDibToRgb24(const DibFormat& format, const BYTE* data, SIZE_T size, BYTE* dst) {
    const DibLayout layout = LayoutOf(format);
    Target t;
    if (!MakeTarget(layout, format.zeroFrom, dst, t)) return 0;
    if (data == nullptr) size = 0;
    const WORD bits = format.bitCount;
    const U64 srcStride = layout.srcStride;
    if (srcStride > std::numeric_limits<UINT>::max()) return 0;

    switch (format.compression) {
        case BI_RGB: {
            if (bits == 24) return Decode24(t, data, size, srcStride);
            if (bits == 32) return DecodeMasked(t, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, data, size, srcStride);
            if (bits == 16) return DecodeMasked(t, 16, 0x7C00, 0x03E0, 0x001F, data, size, srcStride);
            if (bits != 8 && bits != 4 && bits != 1) return 0;
            Palette p;
            FillPalette(format, p);
            if (bits == 8) return Decode8(t, p, data, size, srcStride);
            if (bits == 4) return Decode4(t, p, data, size, srcStride);
            return Decode1(t, p, data, size, srcStride);
        }
        case BI_BITFIELDS:
        case BI_ALPHABITFIELDS:
            if (bits != 16 && bits != 32) return 0;
            return DecodeMasked(t, bits, format.redMask, format.greenMask, format.blueMask, data, size, srcStride);
        case BI_RLE8:
        case BI_RLE4: {
            const bool four = format.compression == BI_RLE4;
            if (bits != (four ? 4 : 8) || t.topDown) return 0;
            Palette p;
            FillPalette(format, p);
            return DecodeRle(t, four, p, data, size);
        }
        default:
            return 0;
    }
}
