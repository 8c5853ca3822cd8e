#include "zoom.h"

#include <cmath>
#include <cstdio>

namespace {

// Rounds a / b down for any sign of a, b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::int64_t ZoomedExtent(std::int64_t imageExtent, int step) {
    const ZoomStep& s = kZoomSteps[step];
    return (imageExtent * s.num + s.den - 1) / s.den;
}

int FitStep(std::int64_t width, std::int64_t height, std::int64_t cx, std::int64_t cy) {
    for (int step = kZoomStepCount - 1; step > 0; --step)
        if (ZoomedExtent(width, step) <= cx && ZoomedExtent(height, step) <= cy) return step;
    return 0;
}

void ZoomText(int step, char* out, int size) {
    const ZoomStep& s = kZoomSteps[step];
    const double percent = 100.0 * s.num / s.den;
    if (percent == std::floor(percent))
        std::snprintf(out, std::size_t(size), "%d%%", int(percent));
    else if (percent * 100 == std::floor(percent * 100) && percent < 10)
        std::snprintf(out, std::size_t(size), "%.2f%%", percent);
    else
        std::snprintf(out, std::size_t(size), "%.1f%%", percent);
}

void ViewMapping::ImageFromWindow(std::int64_t x, std::int64_t y, std::int64_t* ix, std::int64_t* iy) const {
    const ZoomStep& s = kZoomSteps[step];
    *ix = FloorDiv((x + scrollX) * s.den, s.num);
    *iy = FloorDiv((y + scrollY) * s.den, s.num);
}

void ViewMapping::WindowFromImage(std::int64_t ix, std::int64_t iy, std::int64_t* x, std::int64_t* y) const {
    const ZoomStep& s = kZoomSteps[step];
    // The first screen pixel whose left edge is at or past the image pixel's left edge.
    *x = -FloorDiv(-ix * s.num, s.den) - scrollX;
    *y = -FloorDiv(-iy * s.num, s.den) - scrollY;
}

// The point is kept to the nearest screen pixel of the new step.
void ViewMapping::KeepPoint(int to, std::int64_t x, std::int64_t y, std::int64_t* newX, std::int64_t* newY) const {
    const ZoomStep& from = kZoomSteps[step];
    const ZoomStep& target = kZoomSteps[to];
    const double scale = double(from.den) * target.num / (double(from.num) * target.den);
    const auto keep = [&](std::int64_t window, std::int64_t scroll) {
        const double centre = (double(window + scroll) + 0.5) * scale;
        return std::int64_t(std::llround(centre - 0.5)) - window;
    };
    *newX = keep(x, scrollX);
    *newY = keep(y, scrollY);
}
