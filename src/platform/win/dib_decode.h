// Decoding of device-independent bitmap pixels into the 24-bit layout.
#pragma once

#include "dib_stride.h"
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

// Whether the data of `format` is rows of DibStride bytes that decode one by one: every depth
// and compression taken below but the run-length ones. Then any run of whole rows decodes as a
// bitmap of that many rows to the pixels that it gives within the whole.
bool DibDecodesRowByRow(const DibFormat& format);

// Decodes `size` bytes of pixel data described by `format` into `dst`, which holds |height| rows
// of DibStride(24, width) bytes, bottom row first, whatever the order of the source rows. Writes
// pixel bytes only; pixels that the data leaves undefined (RLE skips, early ends) are left as
// they are. Returns the number of rows produced: |height| on success, 0 for a depth,
// compression or size it does not take, fewer when the data ends early. Never reads or writes
// outside `data` and `dst`.
//
// In detail:
// - Taken: 1, 4 and 8 bits with BI_RGB (the colour table is read for at most colorCount and
//   2^bitCount entries; an index past it, or any index with a null table, gives black); 16 bits
//   with BI_RGB (5-5-5) and 32 bits with BI_RGB (8-8-8, top byte ignored); 16 and 32 bits with
//   BI_BITFIELDS or BI_ALPHABITFIELDS; 24 bits with BI_RGB; RLE8 with 8 bits and RLE4 with 4,
//   bottom-up only. Anything else, a width of 0 or less, a height of 0 or INT_MIN, and sizes
//   whose source or destination row does not fit 32 bits give 0 and touch nothing.
// - Masks: an n-bit channel scales to 8 bits as round(v x 255 / (2^n - 1)), in 64-bit, for any
//   n up to 32; a zero mask gives 0; a mask with holes takes the bits under it as one number,
//   from 0 to (mask shifted down); with 16 bits, mask bits above the pixel's 16 are dropped.
// - Uncompressed rows: a source row counts when its pixel bytes are all there (the padding of
//   the last one may be missing); the rows before the first one missing are produced.
// - RLE: a run, absolute run or delta that would leave the row is cut at the row's end; a delta
//   or end of line past the last row ends the image like the end-of-bitmap escape, and all rows
//   count as produced. A stream that ends without one of them produces the rows it finished,
//   the one in progress counting once filled to its end.
UINT DecodeDibToRgb24(const DibFormat& format, const BYTE* data, SIZE_T size, BYTE* dst);
