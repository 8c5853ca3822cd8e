// What a JPEG file says before its first scan, besides what the decoder reads itself: its EXIF
// orientation, its colour profile (in the ICC_PROFILE chunks of APP2) and whether an Adobe
// marker says that CMYK is stored inverted.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace formats {

struct JpegMarkers {
    int orientation = 1;
    std::vector<std::uint8_t> icc;
    bool adobe = false;
};

JpegMarkers ReadJpegMarkers(std::span<const std::uint8_t> file);

}  // namespace formats
