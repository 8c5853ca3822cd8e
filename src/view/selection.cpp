#include "selection.h"

#include <algorithm>

void Selection::Fit(std::int64_t width, std::int64_t height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    has_ = false;
    dragging_ = false;
}

void Selection::Start(std::int64_t x, std::int64_t y) {
    has_ = false;
    dragging_ = width_ > 0 && height_ > 0;
    if (!dragging_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    anchorX_ = endX_ = x;
    anchorY_ = endY_ = y;
    has_ = true;
}

void Selection::Follow(std::int64_t x, std::int64_t y) {
    if (!dragging_) return;
    x = std::clamp<std::int64_t>(x, 0, width_ - 1);
    y = std::clamp<std::int64_t>(y, 0, height_ - 1);
    if (!has_) {
        anchorX_ = x;
        anchorY_ = y;
        has_ = true;
    }
    endX_ = x;
    endY_ = y;
}

void Selection::SelectAll() {
    dragging_ = false;
    has_ = width_ > 0 && height_ > 0;
    anchorX_ = anchorY_ = 0;
    endX_ = width_ - 1;
    endY_ = height_ - 1;
}

void Selection::Drop() {
    has_ = false;
    dragging_ = false;
}

void Selection::Grow(int dx, int dy) {
    const std::optional<SelectionRect> rect = Rect();
    if (!rect) return;
    const std::int64_t right = std::clamp(rect->left + rect->width - 1 + dx, rect->left, width_ - 1);
    const std::int64_t bottom = std::clamp(rect->top + rect->height - 1 + dy, rect->top, height_ - 1);
    anchorX_ = rect->left;
    anchorY_ = rect->top;
    endX_ = right;
    endY_ = bottom;
}

std::optional<SelectionRect> Selection::Rect() const {
    if (!has_) return std::nullopt;
    const std::int64_t left = std::min(anchorX_, endX_), top = std::min(anchorY_, endY_);
    return SelectionRect{left, top, std::max(anchorX_, endX_) - left + 1, std::max(anchorY_, endY_) - top + 1};
}
