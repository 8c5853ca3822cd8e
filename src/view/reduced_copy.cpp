#include "reduced_copy.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "effects/threads.h"
#include "zoom_pixels.h"

namespace {

constexpr int kTile = 128;

int LevelIndex(int factor) {
    switch (factor) {
        case 2: return 0;
        case 4: return 1;
        case 8: return 2;
        case 16: return 3;
        default: return -1;
    }
}

}  // namespace

// One reduction of one picture: top-down rows of 3 bytes a pixel, unpadded, and which tiles hold
// the picture's current pixels.
struct ReducedCopy::Level {
    const std::uint8_t* bits = nullptr;
    int width = 0, height = 0;  // the picture's
    int w = 0, h = 0;           // the level's
    int tilesAcross = 0, tilesDown = 0;
    std::uint8_t* rows = nullptr;
    std::vector<char> made;

    ~Level() { std::free(rows); }
    std::size_t Bytes() const { return std::size_t(w) * std::size_t(h) * 3; }
};

ReducedCopy::ReducedCopy() = default;
ReducedCopy::~ReducedCopy() = default;

std::shared_ptr<ReducedCopy> ReducedCopy::Of(const void* document) {
    static std::map<const void*, std::weak_ptr<ReducedCopy>> copies;
    std::weak_ptr<ReducedCopy>& entry = copies[document];
    std::shared_ptr<ReducedCopy> copy = entry.lock();
    if (copy == nullptr) {
        // Entries of documents that have gone are dropped on the way.
        for (auto it = copies.begin(); it != copies.end();)
            it = it->second.expired() && it->first != document ? copies.erase(it) : std::next(it);
        copy = std::make_shared<ReducedCopy>();
        entry = copy;
    }
    return copy;
}

bool ReducedCopy::Keeps(int factor) { return LevelIndex(factor) >= 0; }

void ReducedCopy::Invalidate() {
    for (auto& level : levels_)
        if (level != nullptr) std::fill(level->made.begin(), level->made.end(), 0);
}

std::size_t ReducedCopy::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& level : levels_)
        if (level != nullptr) bytes += level->Bytes();
    return bytes;
}

// A level is laid out again for a picture of another size or in another block; its memory is
// zero-filled pages that cost nothing until a tile is made.
ReducedCopy::Level* ReducedCopy::LevelFor(const std::uint8_t* bits, int width, int height, int factor) {
    std::unique_ptr<Level>& level = levels_[LevelIndex(factor)];
    if (level != nullptr && level->bits == bits && level->width == width && level->height == height)
        return level->rows != nullptr ? level.get() : nullptr;
    level = std::make_unique<Level>();
    level->bits = bits;
    level->width = width;
    level->height = height;
    level->w = (width + factor - 1) / factor;
    level->h = (height + factor - 1) / factor;
    level->tilesAcross = (level->w + kTile - 1) / kTile;
    level->tilesDown = (level->h + kTile - 1) / kTile;
    level->rows = static_cast<std::uint8_t*>(std::calloc(level->Bytes(), 1));
    if (level->rows == nullptr) return nullptr;
    level->made.assign(std::size_t(level->tilesAcross) * std::size_t(level->tilesDown), 0);
    return level.get();
}

void ReducedCopy::Draw(const std::uint8_t* bits, int width, int height, int factor, std::int64_t x0,
                       std::int64_t y0, int w, int h, std::uint8_t* out, std::ptrdiff_t outStride) {
    Level* level = Keeps(factor) ? LevelFor(bits, width, height, factor) : nullptr;
    if (level == nullptr) {
        ZoomPixels(bits, width, height, 1, factor, x0, y0, w, h, out, outStride);
        return;
    }
    const std::size_t stride = std::size_t(level->w) * 3;
    // The tiles that the rectangle touches and that are not made yet, made on threads.
    std::vector<int> missing;
    for (int ty = int(y0 / kTile); ty <= int((y0 + h - 1) / kTile); ++ty)
        for (int tx = int(x0 / kTile); tx <= int((x0 + w - 1) / kTile); ++tx)
            if (!level->made[std::size_t(ty) * level->tilesAcross + tx]) missing.push_back(ty * level->tilesAcross + tx);
    const std::size_t bytes = missing.size() * kTile * kTile * 3 * std::size_t(factor) * factor;
    fx::InBands(std::uint32_t(missing.size()), bytes, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t i = first; i < last; ++i) {
            const int tx = missing[i] % level->tilesAcross, ty = missing[i] / level->tilesAcross;
            const int tw = std::min(kTile, level->w - tx * kTile), th = std::min(kTile, level->h - ty * kTile);
            ZoomPixels(bits, width, height, 1, factor, tx * kTile, ty * kTile, tw, th,
                       level->rows + std::size_t(ty) * kTile * stride + std::size_t(tx) * kTile * 3,
                       std::ptrdiff_t(stride));
        }
    });
    for (int tile : missing) level->made[std::size_t(tile)] = 1;
    for (int r = 0; r < h; ++r)
        std::memcpy(out + r * outStride, level->rows + std::size_t(y0 + r) * stride + std::size_t(x0) * 3,
                    std::size_t(w) * 3);
}
