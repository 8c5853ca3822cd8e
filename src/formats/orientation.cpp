#include "orientation.h"

#include <algorithm>
#include <cstring>

namespace formats {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

class Fields {
public:
    Fields(std::span<const std::uint8_t> bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}
    bool Has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::uint16_t U16(std::size_t at) const {
        return big_ ? std::uint16_t(bytes_[at] << 8 | bytes_[at + 1]) : std::uint16_t(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::uint32_t U32(std::size_t at) const {
        return big_ ? std::uint32_t(U16(at)) << 16 | U16(at + 2) : U16(at) | std::uint32_t(U16(at + 2)) << 16;
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool big_;
};

void Mirror(std::uint8_t* row, std::uint32_t width) {
    for (std::uint32_t l = 0, r = width - 1; l < r; ++l, --r)
        for (std::uint32_t c = 0; c < 3; ++c) std::swap(row[l * 3 + c], row[r * 3 + c]);
}

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8) return 1;
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!big && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
    const Fields f(tiff, big);
    const std::uint32_t ifd = f.U32(4);
    if (!f.Has(ifd, 2)) return 1;
    const std::uint16_t entries = f.U16(ifd);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = std::size_t(ifd) + 2 + std::size_t(i) * 12;
        if (!f.Has(entry, 12)) return 1;
        if (f.U16(entry) != kOrientationTag) continue;
        if (f.U16(entry + 2) != kShortType) return 1;
        const std::uint16_t value = f.U16(entry + 8);
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

void OrientInPlace(std::uint8_t* bits, std::size_t stride, std::uint32_t width, std::uint32_t height,
                   int orientation) {
    const bool mirror = orientation == 2 || orientation == 3;
    const bool flip = orientation == 3 || orientation == 4;
    if (mirror)
        for (std::uint32_t y = 0; y < height; ++y) Mirror(bits + std::size_t(y) * stride, width);
    if (flip)
        for (std::uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(bits + std::size_t(top) * stride, bits + std::size_t(top) * stride + std::size_t(width) * 3,
                             bits + std::size_t(bottom) * stride);
}

void OrientInto(const std::uint8_t* stored, std::size_t storedStride, std::uint32_t width, std::uint32_t height,
                int orientation, std::uint8_t* shown, std::size_t shownStride) {
    const bool swap = SwapsSides(orientation);
    const std::uint32_t shownWidth = swap ? height : width, shownHeight = swap ? width : height;
    // Each shown pixel (x, y from the top) comes from the stored (sx, sy) that the tag names.
    for (std::uint32_t y = 0; y < shownHeight; ++y) {
        std::uint8_t* out = shown + std::size_t(shownHeight - 1 - y) * shownStride;
        for (std::uint32_t x = 0; x < shownWidth; ++x, out += 3) {
            std::uint32_t sx = x, sy = y;
            switch (orientation) {
                case 2: sx = width - 1 - x; break;
                case 3: sx = width - 1 - x; sy = height - 1 - y; break;
                case 4: sy = height - 1 - y; break;
                case 5: sx = y; sy = x; break;
                case 6: sx = y; sy = height - 1 - x; break;
                case 7: sx = width - 1 - y; sy = height - 1 - x; break;
                case 8: sx = width - 1 - y; sy = x; break;
                default: break;
            }
            std::memcpy(out, stored + std::size_t(height - 1 - sy) * storedStride + std::size_t(sx) * 3, 3);
        }
    }
}

}  // namespace formats
