// BMP files built byte by byte, and loading and saving documents through memory files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "document/orvan_doc.h"

namespace testbmp {

struct Header {
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPels = 0, yPels = 0;
    std::uint32_t clrUsed = 0, clrImportant = 0;
};

// A file: 14-byte file header, the info header padded with zeros to headerSize (or the 12-byte
// core header), then `extra` (masks, colour table) and `pixels`. bfOffBits and bfSize are
// computed unless given.
std::vector<std::uint8_t> File(const Header& h, const std::vector<std::uint8_t>& extra,
                               const std::vector<std::uint8_t>& pixels, long offBits = -1, long fileSize = -1);

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v);
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v);
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values);

// Loads `bytes` into `doc` through its Serialize, as opening a file does, and tells a refusal as the
// editor does.
void Load(COrvanDoc& doc, const std::vector<std::uint8_t>& bytes);
// Saves `doc` through its Serialize and returns the bytes written.
std::vector<std::uint8_t> Save(COrvanDoc& doc);

// Gives `doc` a width x height image with the pixel bytes of `block` (in the 24-bit layout).
void Fill(COrvanDoc& doc, std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& block);

}  // namespace testbmp
