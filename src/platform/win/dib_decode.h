// Decoding of device-independent bitmap pixels into the 24-bit layout.
#pragma once

#include "dib_layout.h"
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
    // The data's bytes from here on are known to be 0, as where a file ended before its pixel
    // data did: uncompressed pixels made of them all decode as a zero pixel does, so they are
    // filled with its colour, or skipped where it is black (with this set, `dst` must come
    // zero-filled).
    SIZE_T zeroFrom = SIZE_T(-1);
};

constexpr DibLayout LayoutOf(const DibFormat& format) { return DibLayoutOf(format.width, format.height, format.bitCount); }

// Whether the data of `format` is rows of DibStride bytes that decode one by one: every depth
// and compression taken below but the run-length ones. Then any run of whole rows decodes as a
// bitmap of that many rows to the pixels that it gives within the whole.
bool DibDecodesRowByRow(const DibFormat& format);

// Decodes `size` bytes of pixel data described by `format` into `dst`: |height| rows of
// DibStride(24, width) bytes, bottom row first whichever way the file runs. Returns how many
// rows it produced, |height| when the data held them all and 0 for a format or size it does not
// take (then it touches nothing). It writes pixel bytes only, and never reads or writes outside
// `data` and `dst`, whatever the input: files come from anywhere.
//
// Files in the wild are often cut short or slightly off, and a user would rather see what they
// hold than an error, so the decoder takes what it can:
// - an index past the colour table, or any index without one, is black;
// - an uncompressed row counts once its pixel bytes are there, even without its padding;
// - a run-length step that leaves its row is cut at the row's end, one that leaves the image ends
//   it as the end-of-bitmap code would, and a stream that just stops keeps the rows it finished;
//   pixels it skips stay as they were.
// A mask channel of n bits, any n up to 32, scales to 8 as round(v x 255 / (2^n - 1)), so that a
// full channel is 255 at any width; a mask with gaps reads the bits under it as one number.
// Taken: 1, 4 and 8 bits with a colour table; 16 bits (5-5-5 or masks); 24 bits; 32 bits (8-8-8
// or masks); run-length 8 and 4 bits, bottom-up only.
UINT DecodeDibToRgb24(const DibFormat& format, const BYTE* data, SIZE_T size, BYTE* dst);
