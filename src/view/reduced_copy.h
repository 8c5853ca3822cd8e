// A document's picture reduced to 1/2, 1/4, 1/8 and 1/16 by area average, shared by the
// document's views. Each level is made a tile at a time as views show its parts, and made again
// after the picture changes. Together the levels hold at most a third of the picture's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ReducedCopy {
public:
    ReducedCopy();
    ~ReducedCopy();
    ReducedCopy(const ReducedCopy&) = delete;
    ReducedCopy& operator=(const ReducedCopy&) = delete;

    // The copy of the picture that `document` shows, made when a view first asks for it and
    // gone with the last view that holds it.
    static std::shared_ptr<ReducedCopy> Of(const void* document);

    // Whether it keeps a level for a reduction to 1 / factor.
    static bool Keeps(int factor);

    // Every level is out of date: the picture changed.
    void Invalidate();

    // Writes the w x h screen pixels from (x0, y0) of the picture reduced to 1 / factor, as
    // ZoomPixels does, from the level, making the tiles that it lacks first. Without the memory
    // for a level, the pixels come straight from the picture.
    void Draw(const std::uint8_t* bits, int width, int height, int factor, std::int64_t x0, std::int64_t y0, int w,
              int h, std::uint8_t* out, std::ptrdiff_t outStride);

    // The bytes that the levels hold.
    std::size_t Bytes() const;

private:
    struct Level;
    Level* LevelFor(const std::uint8_t* bits, int width, int height, int factor);

    std::unique_ptr<Level> levels_[4];
};
