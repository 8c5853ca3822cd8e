// A rectangular selection over a picture, in image pixels: drawn from an anchor pixel to the
// pixel under the pointer, both kept inside the picture, grown a pixel at a time, or the whole
// picture. Toolkit-free, so that the view only turns window points into image points and draws.
#pragma once

#include <cstdint>
#include <optional>

struct SelectionRect {
    std::int64_t left;
    std::int64_t top;
    std::int64_t width;
    std::int64_t height;

    bool operator==(const SelectionRect&) const = default;
};

class Selection {
public:
    // The picture that the selection lies over; a change of size drops it.
    void Fit(std::int64_t width, std::int64_t height);

    // A drag starts at image point (x, y) and follows to (x, y): the rectangle spans both
    // pixels, each held inside the picture. A drag that starts outside the picture selects
    // nothing until it comes in.
    void Start(std::int64_t x, std::int64_t y);
    void Follow(std::int64_t x, std::int64_t y);
    void End() { dragging_ = false; }
    bool Dragging() const { return dragging_; }

    void SelectAll();
    void Drop();
    // Moves the right or bottom edge a pixel out (dx or dy of +1) or in (-1); the rectangle keeps
    // at least one pixel and stays inside the picture.
    void Grow(int dx, int dy);

    // The rectangle, when there is one.
    std::optional<SelectionRect> Rect() const;

private:
    std::int64_t width_ = 0, height_ = 0;
    bool has_ = false, dragging_ = false;
    // The pixel where the drag began and the one it reached, inside the picture.
    std::int64_t anchorX_ = 0, anchorY_ = 0, endX_ = 0, endY_ = 0;
};
