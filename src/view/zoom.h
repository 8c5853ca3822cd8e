// The view's zoom: a ratio of screen pixels to image pixels from a fixed ladder of steps, and the
// mapping between window points and image points that everything drawn over the picture shares.
#pragma once

#include <cstdint>

struct ZoomStep {
    int num;  // screen pixels ...
    int den;  // ... per this many image pixels
};

// 1/16 up to 16, with 1:1 among them.
constexpr ZoomStep kZoomSteps[] = {{1, 16}, {1, 8}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1},
                                   {2, 1},  {3, 1}, {4, 1}, {6, 1}, {8, 1}, {12, 1}, {16, 1}};
constexpr int kZoomStepCount = int(sizeof(kZoomSteps) / sizeof(kZoomSteps[0]));
constexpr int kActualSize = 6;

// The picture's extent at step `step`, in screen pixels: every image pixel that it touches shows.
std::int64_t ZoomedExtent(std::int64_t imageExtent, int step);

// The largest step at which a width x height picture fits in a client area of cx x cy; the
// smallest step when none does.
int FitStep(std::int64_t width, std::int64_t height, std::int64_t cx, std::int64_t cy);

// The zoom as a percentage, as the status bar and the title show it: "6.25%", "66.7%", "1600%".
void ZoomText(int step, char* out, int size);

// Window points and image points of one view: its step and its scroll position, which counts
// the screen pixels of the zoomed picture hidden at the left and at the top. Image points are
// counted from the picture's top-left corner, y downwards, in image pixels (fractions inside a
// pixel for a window point at a reduced zoom's boundary are dropped).
struct ViewMapping {
    int step = kActualSize;
    std::int64_t scrollX = 0;
    std::int64_t scrollY = 0;

    // The image pixel under window pixel (x, y); it may lie outside the picture.
    void ImageFromWindow(std::int64_t x, std::int64_t y, std::int64_t* ix, std::int64_t* iy) const;
    // The window pixel where image pixel (ix, iy) starts (its top-left corner).
    void WindowFromImage(std::int64_t ix, std::int64_t iy, std::int64_t* x, std::int64_t* y) const;
    // The scroll position, in `to`'s screen pixels, that keeps the picture's point now under
    // window point (x, y) under it at step `to`.
    void KeepPoint(int to, std::int64_t x, std::int64_t y, std::int64_t* scrollX, std::int64_t* scrollY) const;
};
