// Turns fuzz input into one call of the bitmap pixel decoder and checks what must hold of its
// result. Shared by the libFuzzer target fuzz_dib_decode and the test that replays its inputs.
//
// Input: byte 0 depth, byte 1 compression, bytes 2-3 width, 4-5 height (signed), byte 6 flags,
// byte 7 colour count, bytes 8-19 red, green and blue masks; the rest is the pixel data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/win/dib_decode.h"

namespace dibfuzz {

constexpr std::size_t kHeader = 20;

// 0 when every check holds, otherwise the number of the check that failed.
inline int Run(const std::uint8_t* in, std::size_t n) {
    if (n < kHeader) return 0;
    auto u16 = [&](std::size_t at) { return std::uint16_t(in[at] | in[at + 1] << 8); };
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8 | std::uint32_t(in[at + 2]) << 16 |
               std::uint32_t(in[at + 3]) << 24;
    };
    static constexpr WORD kDepths[] = {1, 4, 8, 16, 24, 32, 2, 64, 0, 3};
    const std::uint8_t flags = in[6];

    DibFormat f;
    f.bitCount = kDepths[in[0] % 10];
    f.compression = in[1] % 8;
    f.width = LONG(u16(2) % 300);
    f.height = LONG(std::int16_t(u16(4)) % 300);
    f.redMask = u32(8);
    f.greenMask = u32(12);
    f.blueMask = u32(16);
    // A colour table of exactly colorCount entries, so that a read past it is caught.
    std::vector<RGBQUAD> colors(in[7] + (flags & 1 ? 256 : 0));
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = {std::uint8_t(i), std::uint8_t(i * 7), std::uint8_t(i * 13), 0xEE};
    f.colors = colors.empty() ? nullptr : colors.data();
    f.colorCount = UINT(colors.size());

    // Sizes whose rows cannot be addressed: the decoder must refuse them untouched, whatever
    // destination it is given.
    static constexpr LONG kHostileWidths[] = {std::numeric_limits<LONG>::max(), 0x55555556,
                                              std::numeric_limits<LONG>::min(), -1, -299, 0};
    const bool hostile = flags & 6;
    if (flags & 2) f.width = kHostileWidths[(flags >> 3) % 6];
    if (flags & 4) f.height = std::numeric_limits<LONG>::min();

    // The pixel data in a block of its own, exactly as long as it is.
    std::vector<BYTE> data(in + kHeader, in + n);
    const BYTE* bits = data.empty() ? nullptr : data.data();

    if (hostile) {
        std::vector<BYTE> dst(16, 0);
        if (DecodeDibToRgb24(f, bits, data.size(), dst.data()) != 0) return 1;
        if (dst != std::vector<BYTE>(16, 0)) return 2;
        return 0;
    }

    const UINT width = f.width > 0 ? UINT(f.width) : 0;
    const UINT rows = UINT(f.height < 0 ? -f.height : f.height);
    const std::size_t stride = std::size_t(DibStride(24, width));
    std::vector<BYTE> dst(std::size_t(stride) * rows, 0);
    const UINT got = DecodeDibToRgb24(f, bits, data.size(), dst.empty() ? nullptr : dst.data());
    if (got > rows) return 3;
    if ((width == 0 || rows == 0) && got != 0) return 4;
    // Row padding stays as the caller zeroed it.
    for (UINT y = 0; y < rows; ++y)
        for (UINT i = width * 3; i < stride; ++i)
            if (dst[std::size_t(y) * stride + i] != 0) return 5;
    const bool rle = f.compression == BI_RLE8 || f.compression == BI_RLE4;
    if (rle && f.height < 0 && got != 0) return 6;
    const bool known =
        (f.compression == BI_RGB && (f.bitCount == 1 || f.bitCount == 4 || f.bitCount == 8 || f.bitCount == 16 ||
                                     f.bitCount == 24 || f.bitCount == 32)) ||
        ((f.compression == BI_BITFIELDS || f.compression == BI_ALPHABITFIELDS) &&
         (f.bitCount == 16 || f.bitCount == 32)) ||
        (f.compression == BI_RLE8 && f.bitCount == 8) || (f.compression == BI_RLE4 && f.bitCount == 4);
    if (!known && (got != 0 || dst != std::vector<BYTE>(dst.size(), 0))) return 7;
    // Uncompressed rows: exactly those wholly present.
    if (known && !rle && width > 0 && rows > 0) {
        const std::uint64_t srcStride = DibStride(f.bitCount, width);
        const std::uint64_t rowBytes = (std::uint64_t(f.bitCount) * width + 7) / 8;
        const std::uint64_t present =
            data.size() < rowBytes ? 0 : std::min<std::uint64_t>(rows, (data.size() - rowBytes) / srcStride + 1);
        if (got != present) return 8;
    }
    return 0;
}

}  // namespace dibfuzz
