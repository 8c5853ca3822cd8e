// Bringing a file's pixel data from the archive into the image block.
#pragma once

#include <cstdint>

#include "platform/afx/archive.h"
#include "platform/win/dib_decode.h"

// Reads the `dataBytes` (at least 1) bytes of pixel data that follow in the archive, described
// by `format`, and decodes them into `bits`, the image's zero-filled block; bytes that the file
// does not supply count as 0. Sets `rows` to the rows decoded, exactly as DecodeDibToRgb24 over
// the whole data would, with the same pixels. False, with nothing decoded, when a buffer could
// not be had. Raises what the archive raises; every buffer is released on every path.
//
// The file's bytes are held no longer than the decode needs them: 24-bit bottom-up rows, which
// already have the block's layout, are read straight into it; other rows of a fixed stride pass
// through a small buffer a slice at a time; run-length data, which only decodes as a whole, is
// read whole and released at once.
bool ReadPixels(CArchive& archive, const DibFormat& format, DWORD dataBytes, BYTE* bits, UINT& rows);

// The bytes that ReadPixels holds beside the block while it reads data of this format and size.
std::uint64_t PixelBufferBytes(const DibFormat& format, DWORD dataBytes);

// Testing seam: with `whole` set, every layout is read whole and decoded at once, the way that
// the others are held against.
void ReadPixelsWholeForTests(bool whole);
