// Scrolling by the keyboard commands and the scroll bars: the ranges follow the picture and the
// client size, the guards keep the position in range, and the picture moves with it.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

#include <algorithm>

#include "platform/win/window.h"
#include "resources/resource_ids.h"
#include "support/scroll_bar_input.h"
#include "view_host.h"

namespace viewtest {
namespace {

using testgui::ClickPart;
using testgui::Drag;
using testgui::PartRect;
using testgui::Press;
using testgui::Release;

// Puts the view at a scroll position as a released thumb would, and lets it repaint.
void StartAt(ViewHost& host, int h, int v) {
    host.view->OnHScroll(SB_THUMBPOSITION, UINT(h), nullptr);
    host.view->OnVScroll(SB_THUMBPOSITION, UINT(v), nullptr);
    Settle();
    host.view->draws = 0;
}

struct KeyCase {
    const char* name;
    int imageW, imageH;
    int startH, startV;
    UINT command;
    int endH, endV;
    bool repaints;
};

class KeyScrollTest : public testing::TestWithParam<KeyCase> {};

// The client area is 420 x 300; a bar that shows takes its part of it.
TEST_P(KeyScrollTest, MovesWithinTheRangeAndRepaintsUnlessGuarded) {
    const KeyCase& c = GetParam();
    ViewHost host(c.imageW, c.imageH, 420, 300);
    ASSERT_NE(host.view, nullptr);
    StartAt(host, c.startH, c.startV);
    ASSERT_EQ(host.view->m_hsi.nPos, c.startH);
    ASSERT_EQ(host.view->m_vsi.nPos, c.startV);

    EXPECT_TRUE(host.view->OnCmdMsg(c.command, nullptr));
    Settle();

    EXPECT_EQ(host.view->m_hsi.nPos, c.endH);
    EXPECT_EQ(host.view->m_vsi.nPos, c.endV);
    EXPECT_EQ(host.view->draws > 0, c.repaints);
    EXPECT_EQ(host.Bar(SB_HORZ)->value(), c.endH);
    EXPECT_EQ(host.Bar(SB_VERT)->value(), c.endV);
    EXPECT_TRUE(ShowsPicture(host.Shown(), c.imageW, c.imageH, c.endH, c.endV));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KeyScrollTest,
    testing::Values(
        // 520 wide in 420: the maximum is 100.
        KeyCase{"RightFastReachesTheMaximum", 520, 100, 98, 0, ID_SCROLL_RIGHT_FAST, 100, 0, true},
        KeyCase{"RightAtTheMaximumStaysAndRepaints", 520, 100, 100, 0, ID_SCROLL_RIGHT, 100, 0, true},
        KeyCase{"RightMovesOne", 520, 100, 40, 0, ID_SCROLL_RIGHT, 41, 0, true},
        KeyCase{"LeftMovesOne", 520, 100, 40, 0, ID_SCROLL_LEFT, 39, 0, true},
        KeyCase{"LeftFastStopsAtZero", 520, 100, 3, 0, ID_SCROLL_LEFT_FAST, 0, 0, true},
        // 100 x 500 in 420 x 300: the vertical maximum is 200.
        KeyCase{"DownFastReachesTheMaximum", 100, 500, 0, 197, ID_SCROLL_DOWN_FAST, 0, 200, true},
        KeyCase{"DownMovesOne", 100, 500, 0, 7, ID_SCROLL_DOWN, 0, 8, true},
        KeyCase{"UpFastStopsAtZero", 100, 500, 0, 4, ID_SCROLL_UP_FAST, 0, 0, true},
        KeyCase{"UpMovesOne", 100, 500, 0, 4, ID_SCROLL_UP, 0, 3, true},
        // Exactly as wide as the client: the guard passes, the position stays 0.
        KeyCase{"RightOnAnExactFitRepaints", 420, 100, 0, 0, ID_SCROLL_RIGHT, 0, 0, true},
        // Smaller than the client: Right and Down do nothing at all.
        KeyCase{"RightOnASmallPictureDoesNothing", 100, 50, 0, 0, ID_SCROLL_RIGHT_FAST, 0, 0, false},
        KeyCase{"DownOnASmallPictureDoesNothing", 100, 50, 0, 0, ID_SCROLL_DOWN, 0, 0, false},
        KeyCase{"LeftOnASmallPictureRepaints", 100, 50, 0, 0, ID_SCROLL_LEFT, 0, 0, true},
        KeyCase{"UpOnASmallPictureRepaints", 100, 50, 0, 0, ID_SCROLL_UP_FAST, 0, 0, true},
        KeyCase{"RightOnAnEmptyDocumentDoesNothing", 0, 0, 0, 0, ID_SCROLL_RIGHT, 0, 0, false},
        KeyCase{"DownOnAnEmptyDocumentDoesNothing", 0, 0, 0, 0, ID_SCROLL_DOWN_FAST, 0, 0, false},
        KeyCase{"LeftOnAnEmptyDocumentRepaints", 0, 0, 0, 0, ID_SCROLL_LEFT, 0, 0, true},
        KeyCase{"UpOnAnEmptyDocumentRepaints", 0, 0, 0, 0, ID_SCROLL_UP, 0, 0, true}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(ScrollRangeTest, FollowsTheClientWidthAtTheNextDraw) {
    ViewHost host(1020, 100, 810, 300);
    ASSERT_NE(host.view, nullptr);
    EXPECT_EQ(host.view->m_hsi.nMax, 210);
    EXPECT_EQ(host.Bar(SB_HORZ)->maximum(), 210);
    StartAt(host, 208, 0);
    host.view->OnCmdMsg(ID_SCROLL_RIGHT_FAST, nullptr);
    Settle();
    ASSERT_EQ(host.view->m_hsi.nPos, 210);

    host.Resize(930, 300);
    EXPECT_EQ(host.view->m_hsi.nMax, 90);
    EXPECT_EQ(host.view->m_hsi.nPos, 90);
    EXPECT_EQ(host.Bar(SB_HORZ)->value(), 90);
    EXPECT_TRUE(ShowsPicture(host.Shown(), 1020, 100, 90, 0));

    host.Resize(1020, 300);
    EXPECT_EQ(host.view->m_hsi.nMax, 0);
    EXPECT_EQ(host.view->m_hsi.nPos, 0);
    EXPECT_FALSE(host.BarShown(SB_HORZ));
    EXPECT_EQ(host.Client(), QSize(1020, 300));
    EXPECT_TRUE(ShowsPicture(host.Shown(), 1020, 100, 0, 0));
}

TEST(ScrollRangeTest, ShrinkingRepaintsNothingAndKeepsTheRanges) {
    ViewHost host(500, 400, 420, 300);
    ASSERT_NE(host.view, nullptr);
    const int hMax = host.view->m_hsi.nMax, vMax = host.view->m_vsi.nMax;
    host.view->draws = 0;
    host.Resize(300, 240);
    EXPECT_EQ(host.view->draws, 0);
    EXPECT_EQ(host.view->m_hsi.nMax, hMax);
    EXPECT_EQ(host.view->m_vsi.nMax, vMax);

    host.Resize(450, 360);
    EXPECT_GT(host.view->draws, 0);
    EXPECT_EQ(host.view->m_hsi.nMax, 500 - host.Client().width());
    EXPECT_EQ(host.view->m_vsi.nMax, 400 - host.Client().height());
}

// As after a paste: a picture of another size, and a repaint with erasing.
TEST(ScrollRangeTest, ANewPictureSizeRefitsBothRanges) {
    ViewHost host(900, 800, 420, 300);
    ASSERT_NE(host.view, nullptr);
    StartAt(host, 450, 400);
    SetPicture(host.doc, 420, 200);
    InvalidateRect(host.doc.m_hWndView, nullptr, TRUE);
    Settle();
    EXPECT_EQ(host.view->m_hsi.nMax, 420 - host.Client().width());
    EXPECT_EQ(host.view->m_hsi.nPos, host.view->m_hsi.nMax);
    EXPECT_EQ(host.view->m_vsi.nMax, 0);
    EXPECT_EQ(host.view->m_vsi.nPos, 0);
    EXPECT_FALSE(host.BarShown(SB_VERT));
    EXPECT_TRUE(ShowsPicture(host.Shown(), 420, 200, host.view->m_hsi.nMax, 0));
}

// 410 x 295 in 420 x 300 fits without bars but not beside either one; coming from a tall picture,
// whose vertical bar stands, the bars must not keep showing and hiding each other.
TEST(ScrollRangeTest, BarsThatDependOnEachOtherSettle) {
    ViewHost host(100, 1000, 420, 300);
    ASSERT_NE(host.view, nullptr);
    ASSERT_TRUE(host.BarShown(SB_VERT));
    SetPicture(host.doc, 410, 295);
    InvalidateRect(host.doc.m_hWndView, nullptr, TRUE);
    Settle();
    host.view->draws = 0;
    Settle();
    EXPECT_EQ(host.view->draws, 0);
    EXPECT_EQ(host.view->m_hsi.nMax, 410 - host.Client().width());
    EXPECT_EQ(host.view->m_vsi.nMax, std::max(0, 295 - host.Client().height()));
    EXPECT_TRUE(ShowsPicture(host.Shown(), 410, 295, host.view->m_hsi.nPos, host.view->m_vsi.nPos));
}

// From the middle, where each bar has page areas on both sides of its thumb at any ratio.
TEST(ScrollBarTest, APageClickMovesFivePixels) {
    ViewHost host(900, 900, 420, 300);
    ASSERT_NE(host.view, nullptr);
    StartAt(host, 200, 200);
    QScrollBar* vertical = host.Bar(SB_VERT);
    ClickPart(vertical, QStyle::SC_ScrollBarAddPage);
    Settle();
    EXPECT_EQ(host.view->m_vsi.nPos, 205);
    ClickPart(host.Bar(SB_HORZ), QStyle::SC_ScrollBarAddPage);
    Settle();
    EXPECT_EQ(host.view->m_hsi.nPos, 205);
    ClickPart(vertical, QStyle::SC_ScrollBarSubPage);
    ClickPart(vertical, QStyle::SC_ScrollBarAddLine);
    Settle();
    EXPECT_EQ(host.view->m_vsi.nPos, 201);
    EXPECT_EQ(vertical->value(), 201);
    EXPECT_TRUE(ShowsPicture(host.Shown(), 900, 900, 205, 201));
}

TEST(ScrollBarTest, TheThumbMovesThePictureOnlyWhereItIsReleased) {
    ViewHost host(2000, 100, 420, 300);
    ASSERT_NE(host.view, nullptr);
    QScrollBar* horizontal = host.Bar(SB_HORZ);
    const QPoint from = PartRect(horizontal, QStyle::SC_ScrollBarSlider).center();
    host.view->draws = 0;
    Press(horizontal, from);
    Drag(horizontal, from + QPoint(60, 0));
    Settle();
    EXPECT_EQ(host.view->m_hsi.nPos, 0);
    EXPECT_EQ(host.view->draws, 0);

    Release(horizontal, from + QPoint(60, 0));
    Settle();
    const int released = host.view->m_hsi.nPos;
    EXPECT_GT(released, 0);
    EXPECT_EQ(horizontal->value(), released);
    EXPECT_TRUE(ShowsPicture(host.Shown(), 2000, 100, released, 0));
}

// The bar never moves itself: where the view ignores an action, the bar stays.
TEST(ScrollBarTest, AnIgnoredActionLeavesTheBarWhereItWas) {
    ViewHost host(600, 100, 420, 300);
    ASSERT_NE(host.view, nullptr);
    QScrollBar* horizontal = host.Bar(SB_HORZ);
    horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
    Settle();
    EXPECT_EQ(horizontal->value(), 0);
    EXPECT_EQ(horizontal->sliderPosition(), 0);
    EXPECT_EQ(host.view->m_hsi.nPos, 0);
}

}  // namespace
}  // namespace viewtest
