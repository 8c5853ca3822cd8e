// libtiff over bytes in memory: a file being read, or one growing as it is written; its errors
// kept for the reason, its warnings dropped.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace formats {

struct TiffBytes {
    std::span<const std::uint8_t> in;  // reading
    std::vector<std::uint8_t>* out = nullptr;  // writing
    std::uint64_t position = 0;
    std::string error;  // the first error libtiff reported
};

// Opens `bytes` for reading ("r") or writing ("w"); null when libtiff refuses.
TIFF* OpenTiff(TiffBytes& bytes, const char* mode);

}  // namespace formats
