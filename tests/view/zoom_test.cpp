// The zoom's ladder, its texts, the fit, and the mapping between window and image points.
#include <gtest/gtest.h>

#include <string>

#include "view/zoom.h"

namespace {

TEST(Zoom, TheLadderRunsFromASixteenthToSixteenWithOneToOneAsTheDefault) {
    EXPECT_EQ(kZoomStepCount, 14);
    EXPECT_EQ(kZoomSteps[kActualSize].num, kZoomSteps[kActualSize].den);
    EXPECT_EQ(ViewMapping{}.step, kActualSize);
    const char* texts[] = {"6.25%", "12.5%", "25%",  "33.3%", "50%",  "66.7%", "100%",
                           "200%",  "300%",  "400%", "600%",  "800%", "1200%", "1600%"};
    for (int step = 0; step < kZoomStepCount; ++step) {
        char text[16];
        ZoomText(step, text, int(sizeof text));
        EXPECT_EQ(std::string(text), texts[step]);
        if (step > 0)
            EXPECT_LT(kZoomSteps[step - 1].num * kZoomSteps[step].den, kZoomSteps[step].num * kZoomSteps[step - 1].den);
    }
}

TEST(Zoom, FitTakesTheLargestStepThatShowsTheWholePicture) {
    struct Case {
        std::int64_t w, h, cx, cy;
        int step;
    } cases[] = {
        {12000, 8000, 1600, 1000, 1},  // 1/8: 1500 x 1000
        {1600, 1000, 1600, 1000, kActualSize},
        {1601, 1000, 1600, 1000, 5},   // 2/3
        {100, 50, 1600, 1000, 13},     // 16 x
        {1000000, 1, 1600, 1000, 0},   // nothing fits: the smallest step
        {3, 3, 47, 47, 12},            // 12 x: 36; 16 x would be 48
    };
    for (const Case& c : cases) EXPECT_EQ(FitStep(c.w, c.h, c.cx, c.cy), c.step) << c.w << " x " << c.h;
}

// Every window pixel maps to the image pixel whose area it lies in, and an image pixel's first
// window pixel maps back to it.
TEST(Zoom, WindowAndImagePointsMapBothWays) {
    for (int step = 0; step < kZoomStepCount; ++step) {
        const ZoomStep s = kZoomSteps[step];
        ViewMapping m{step, 37, 11};
        for (std::int64_t x = 0; x < 50; ++x) {
            std::int64_t ix, iy;
            m.ImageFromWindow(x, x, &ix, &iy);
            EXPECT_LE(ix * s.num, (x + 37) * s.den);
            EXPECT_GT((ix + 1) * s.num, (x + 37) * s.den);
            EXPECT_EQ(iy, ((x + 11) * s.den) / s.num);
            std::int64_t wx, wy, back, unused;
            m.WindowFromImage(ix, ix, &wx, &wy);
            m.ImageFromWindow(wx, wy, &back, &unused);
            EXPECT_EQ(back, ix) << "step " << step << " x " << x;
        }
    }
}

// A zoom about a point keeps the image point under it there, to within a screen pixel of the
// coarser of the two steps.
TEST(Zoom, AZoomAboutAPointKeepsThePictureUnderIt) {
    for (int from = 0; from < kZoomStepCount; ++from)
        for (int to : {from - 1, from + 1, kActualSize}) {
            if (to < 0 || to >= kZoomStepCount) continue;
            ViewMapping m{from, 5000, 3000};
            std::int64_t before, unused;
            m.ImageFromWindow(300, 200, &before, &unused);
            ViewMapping after{to, 0, 0};
            m.KeepPoint(to, 300, 200, &after.scrollX, &after.scrollY);
            std::int64_t now;
            after.ImageFromWindow(300, 200, &now, &unused);
            const double coarse = std::max(double(kZoomSteps[from].den) / kZoomSteps[from].num,
                                           double(kZoomSteps[to].den) / kZoomSteps[to].num);
            EXPECT_LE(std::abs(double(now - before)), coarse + 1) << from << " to " << to;
        }
}

}  // namespace
