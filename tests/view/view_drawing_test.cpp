// What the view's window shows: the picture at 1:1 from the top-left, shifted by the scroll
// position, and white everywhere else.
#include <gtest/gtest.h>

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
                         testing::Values(DrawCase{"Empty", 0, 0, 320, 200, false, false},
                                         DrawCase{"Smaller", 120, 70, 320, 200, false, false},
                                         DrawCase{"ExactlyTheClient", 320, 200, 320, 200, false, false},
                                         DrawCase{"Wider", 500, 60, 320, 200, true, false},
                                         DrawCase{"Taller", 90, 400, 320, 200, false, true},
                                         DrawCase{"LargerBothWays", 700, 500, 320, 200, true, true},
                                         DrawCase{"OddWidth", 33, 17, 64, 48, false, false}),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewtest
