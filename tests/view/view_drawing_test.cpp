// What the view's window shows: the picture at 1:1 from the top-left, shifted by the scroll
// position, and white everywhere else.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/win/types.h"
#include "view_host.h"

namespace viewtest {
namespace {

struct DrawCase {
    const char* name;
    int imageW, imageH, clientW, clientH;
    bool hBar, vBar;
};

class DrawingTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawingTest, ShowsThePictureAtTheTopLeftAndWhiteAroundIt) {
    const DrawCase& c = GetParam();
    ViewHost host(c.imageW, c.imageH, c.clientW, c.clientH);
    ASSERT_NE(host.view, nullptr);
    EXPECT_TRUE(ShowsPicture(host.Shown(), c.imageW, c.imageH, 0, 0));
    EXPECT_EQ(host.BarShown(SB_HORZ), c.hBar);
    EXPECT_EQ(host.BarShown(SB_VERT), c.vBar);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawingTest,
                         testing::Values(DrawCase{"Empty", 0, 0, 330, 210, false, false},
                                         DrawCase{"Smaller", 120, 70, 330, 210, false, false},
                                         DrawCase{"ExactlyTheClient", 330, 210, 330, 210, false, false},
                                         DrawCase{"Wider", 500, 60, 330, 210, true, false},
                                         DrawCase{"Taller", 90, 400, 330, 210, false, true},
                                         DrawCase{"LargerBothWays", 700, 500, 330, 210, true, true},
                                         DrawCase{"OddWidth", 33, 17, 60, 30, false, false}),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// Where the view's place in its window is no whole number of device pixels, its first device
// pixel still shows the picture's first column and row.
TEST(DrawingPlaceTest, AViewAtAnOddPlaceShowsThePictureFromItsFirstDevicePixel) {
    ViewHost host(400, 250, 330, 210);
    ASSERT_NE(host.view, nullptr);
    host.view->Widget()->move(5, 7);
    Settle();
    EXPECT_TRUE(ShowsPicture(host.Shown(), 400, 250, host.view->m_hsi.nPos, host.view->m_vsi.nPos));
    host.view->OnHScroll(SB_THUMBPOSITION, 3, nullptr);
    host.view->OnVScroll(SB_THUMBPOSITION, 2, nullptr);
    Settle();
    EXPECT_TRUE(ShowsPicture(host.Shown(), 400, 250, 3, 2));
}

}  // namespace
}  // namespace viewtest
