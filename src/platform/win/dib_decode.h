// Decoding of device-independent bitmap pixels into the 24-bit layout.
#pragma once

#include "types.h"

// What the decoder needs to know of a bitmap's pixel data.
struct DibFormat {
    LONG width = 0;
    LONG height = 0;  // negative: rows stored top-down
    WORD bitCount = 0;
    DWORD compression = BI_RGB;
    // Channel masks for BI_BITFIELDS (and BI_ALPHABITFIELDS): red, green, blue; alpha unused.
    DWORD redMask = 0, greenMask = 0, blueMask = 0;
    const RGBQUAD* colors = nullptr;  // colour table for 1, 4 and 8 bits
    UINT colorCount = 0;
};

// Row stride of the 24-bit layout: width x 3 rounded up to a multiple of 4.
constexpr UINT Rgb24Stride(UINT width) { return width * 3 + (width & 3); }

// Decodes `size` bytes of pixel data described by `format` into `dst`, which holds |height| rows
// of Rgb24Stride(width) bytes, bottom row first, whatever the order of the source rows. Writes
// pixel bytes only; pixels that the data leaves undefined (RLE skips, early ends) are left as
// they are. Returns the number of rows produced: |height| on success, 0 for a depth,
// compression or size it does not take, fewer when the data ends early. Never reads or writes
// outside `data` and `dst`.
UINT DecodeDibToRgb24(const DibFormat& format, const BYTE* data, SIZE_T size, BYTE* dst);
