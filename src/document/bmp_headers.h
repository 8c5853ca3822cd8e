// The headers of a BMP file, read and written field by field in little-endian order.
#pragma once

#include <cstdint>

#include "load_refusal.h"
#include "orvan_doc.h"
#include "platform/afx/archive.h"
#include "platform/win/dib_decode.h"

// What the headers and the colour table say about the pixel data that follows them.
struct BmpLayout {
    DWORD fileSize = 0;     // bfSize
    DWORD pixelOffset = 0;  // bfOffBits
    DibFormat format;
    std::uint64_t bytesRead = 0;  // of the file so far: headers, masks and colour table
};

// Reads the file header, the info header (core, 40 bytes or longer), the masks and the colour
// table; the info header goes to bmi.bmiHeader as a 40-byte one and the entries to its table.
// LoadRefusal::None, or why the headers refuse the file.
LoadRefusal ReadBmpHeaders(CArchive& archive, BITMAPINFO256& bmi, BmpLayout& layout);

// Reads and drops the bytes between the colour table and where the file header puts the pixels.
// A file that ends among them simply has no pixel data: its pixels all count as zeros.
void SkipToPixels(CArchive& archive, BmpLayout& layout);

// Writes a file header and the 40-byte info header `info`, kWrittenHeaderBytes in all, for
// `pixelBytes` bytes of pixels that follow at once.
constexpr std::uint64_t kWrittenHeaderBytes = 54;
void WriteBmpHeaders(CArchive& archive, const BITMAPINFOHEADER& info, std::uint64_t pixelBytes);
