// A window's own scroll bars: shown while their range is not empty, taking their room from the
// client area, and telling the window of each action without moving by themselves.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QWidget>

#include <vector>

#include "platform/afx/qt/wnd.h"
#include "platform/win/window.h"
#include "support/scroll_bar_input.h"

namespace {

struct ScrollMessage {
    int bar;
    UINT code;
    UINT pos;
    bool operator==(const ScrollMessage&) const = default;
};

// A window that records its scroll and size messages and does nothing about them.
class RecordingWnd : public CWnd {
public:
    void OnHScroll(UINT code, UINT pos, CScrollBar*) override { messages.push_back({SB_HORZ, code, pos}); }
    void OnVScroll(UINT code, UINT pos, CScrollBar*) override { messages.push_back({SB_VERT, code, pos}); }
    void OnSize(UINT, int cx, int cy) override { sizes.push_back(QSize(cx, cy)); }
    std::vector<ScrollMessage> messages;
    std::vector<QSize> sizes;
};

class ScrollBarTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wnd.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
        QCoreApplication::processEvents();
    }
    void SetRange(int bar, int max, int pos) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, max, 0, pos, 0};
        EXPECT_TRUE(wnd.SetScrollInfo(bar, &info, TRUE));
    }
    QScrollBar* Bar(int bar) const {
        for (QScrollBar* b : wnd.Widget()->findChildren<QScrollBar*>())
            if (b->orientation() == (bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical)) return b;
        return nullptr;
    }
    QSize Client() const {
        RECT r{};
        EXPECT_TRUE(GetClientRect(wnd.m_hWnd, &r));
        return QSize(r.right, r.bottom);
    }

    RecordingWnd wnd;
};

TEST_F(ScrollBarTest, ABarShowsWhileItsRangeIsNotEmptyAndTakesItsRoom) {
    EXPECT_EQ(Client(), QSize(300, 200));
    SetRange(SB_HORZ, 50, 10);
    ASSERT_FALSE(Bar(SB_HORZ)->isHidden());
    const int barHeight = 200 - Client().height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(Client().width(), 300);
    EXPECT_EQ(Bar(SB_HORZ)->geometry(), QRect(0, 200 - barHeight, 300, barHeight));
    EXPECT_EQ(wnd.sizes.back(), Client());

    SetRange(SB_VERT, 8, 99);  // a position beyond the range is held inside it
    const QSize both = Client();
    EXPECT_LT(both.width(), 300);
    EXPECT_EQ(both.height(), 200 - barHeight);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, -1, -1, 0, -1, 0};
    EXPECT_TRUE(GetScrollInfo(wnd.m_hWnd, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 8);
    EXPECT_EQ(info.nPos, 8);

    SetRange(SB_HORZ, 0, 0);
    EXPECT_TRUE(Bar(SB_HORZ)->isHidden());
    EXPECT_EQ(Client(), QSize(both.width(), 200));
    EXPECT_EQ(wnd.sizes.back(), Client());
    EXPECT_TRUE(wnd.messages.empty());
}

struct ClickCase {
    const char* name;
    int bar;
    QStyle::SubControl part;
    UINT code;
};

class ScrollClickTest : public ScrollBarTest, public testing::WithParamInterface<ClickCase> {};

// The bar stays where the window put it, whatever the click.
TEST_P(ScrollClickTest, AClickIsToldAsItsScrollCodeAndMovesNothing) {
    const ClickCase& c = GetParam();
    SetRange(c.bar, 100, 50);
    QScrollBar* bar = Bar(c.bar);
    testgui::ClickPart(bar, c.part);
    ASSERT_EQ(wnd.messages.size(), 1u);
    EXPECT_EQ(wnd.messages[0].bar, c.bar);
    EXPECT_EQ(wnd.messages[0].code, c.code);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(bar->sliderPosition(), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ScrollClickTest,
    testing::Values(ClickCase{"LeftArrow", SB_HORZ, QStyle::SC_ScrollBarSubLine, SB_LINELEFT},
                    ClickCase{"RightArrow", SB_HORZ, QStyle::SC_ScrollBarAddLine, SB_LINERIGHT},
                    ClickCase{"LeftPage", SB_HORZ, QStyle::SC_ScrollBarSubPage, SB_PAGELEFT},
                    ClickCase{"RightPage", SB_HORZ, QStyle::SC_ScrollBarAddPage, SB_PAGERIGHT},
                    ClickCase{"UpArrow", SB_VERT, QStyle::SC_ScrollBarSubLine, SB_LINEUP},
                    ClickCase{"DownArrow", SB_VERT, QStyle::SC_ScrollBarAddLine, SB_LINEDOWN},
                    ClickCase{"UpPage", SB_VERT, QStyle::SC_ScrollBarSubPage, SB_PAGEUP},
                    ClickCase{"DownPage", SB_VERT, QStyle::SC_ScrollBarAddPage, SB_PAGEDOWN}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollBarTest, ADraggedThumbIsTrackedAndToldWhereItIsReleased) {
    SetRange(SB_VERT, 1000, 0);
    QScrollBar* bar = Bar(SB_VERT);
    const QPoint from = testgui::PartRect(bar, QStyle::SC_ScrollBarSlider).center();
    testgui::Press(bar, from);
    testgui::Drag(bar, from + QPoint(0, 40));
    EXPECT_EQ(bar->value(), 0);
    ASSERT_FALSE(wnd.messages.empty());
    EXPECT_EQ(wnd.messages.back().code, SB_THUMBTRACK);
    const UINT tracked = wnd.messages.back().pos;
    EXPECT_GT(tracked, 0u);

    testgui::Release(bar, from + QPoint(0, 40));
    EXPECT_EQ(wnd.messages.back(), (ScrollMessage{SB_VERT, SB_THUMBPOSITION, tracked}));
    // The window did not move it, so the thumb goes back.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->sliderPosition(), 0);
}

// Positions beyond 16 bits reach the window whole.
TEST_F(ScrollBarTest, AReleasedPositionIsToldInFull) {
    SetRange(SB_HORZ, 200000, 0);
    QScrollBar* bar = Bar(SB_HORZ);
    bar->setSliderDown(true);
    bar->setSliderPosition(150000);
    bar->setSliderDown(false);
    ASSERT_FALSE(wnd.messages.empty());
    EXPECT_EQ(wnd.messages.back(), (ScrollMessage{SB_HORZ, SB_THUMBPOSITION, 150000u}));
}

}  // namespace
