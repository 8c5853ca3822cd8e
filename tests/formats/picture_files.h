// The pictures of tests/data/formats and the pixels their makers read back from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/reader.h"

namespace formats_test {

std::vector<std::uint8_t> ReadFixture(const std::string& name);

// A picture as rows of R, G, B from the top.
struct Pixels {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

// A binary PPM or PGM.
Pixels ReadNetpbm(const std::string& name);

// The file through formats::Sniff and its reader, from the block it fills; `status` says how
// that went (the pixels are empty unless it went well).
Pixels Decode(const std::vector<std::uint8_t>& file, formats::Status& status);

// The largest difference of one channel between two pictures of one size.
int LargestDifference(const Pixels& a, const Pixels& b);

}  // namespace formats_test
