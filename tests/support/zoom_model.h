// What a zoomed view should show: screen pixel (sx, sy) of a width x height picture at a zoom
// step, counted over a grid where a screen pixel spans den cells and an image pixel num cells
// along each axis. Enlarged, the image pixel under it; reduced, the rounded mean of the image
// pixels it covers, each weighted by the cells it has there.
#pragma once

#include <cstdint>
#include <functional>

#include "view/zoom.h"

namespace testzoom {

// `colour(x, y)`: 0x00RRGGBB of image pixel (x, y), y from the top. The result is opaque.
inline std::uint32_t ZoomedColour(int step, int width, int height, std::int64_t sx, std::int64_t sy,
                                  const std::function<std::uint32_t(int, int)>& colour) {
    const ZoomStep s = kZoomSteps[step];
    std::uint64_t sums[3] = {0, 0, 0}, cells = 0;
    for (std::int64_t v = sy * s.den; v < (sy + 1) * s.den && v < std::int64_t(height) * s.num; ++v)
        for (std::int64_t u = sx * s.den; u < (sx + 1) * s.den && u < std::int64_t(width) * s.num; ++u) {
            const std::uint32_t c = colour(int(u / s.num), int(v / s.num));
            for (int k = 0; k < 3; ++k) sums[k] += (c >> (8 * k)) & 255;
            ++cells;
        }
    std::uint32_t result = 0xFF000000u;
    for (int k = 0; k < 3; ++k)
        result |= std::uint32_t(s.num >= s.den ? sums[k] / cells : (sums[k] + cells / 2) / cells) << (8 * k);
    return result;
}

}  // namespace testzoom
