// The view's window handle in the document, the drawing objects of each draw, and what is left
// of a view whose window is gone.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/afx/cmdtarget.h"
#include "platform/win/gdi.h"
#include "platform/win/seams.h"
#include "platform/win/window.h"
#include "resources/resource_ids.h"
#include "view_host.h"

namespace viewtest {
namespace {

struct ObjectCase {
    const char* name;
    int imageW, imageH;
    seams::Site failing;  // Site::Count: nothing fails
};

class DrawObjectsTest : public testing::TestWithParam<ObjectCase> {
protected:
    void TearDown() override { seams::ResetFaults(); }
};

TEST_P(DrawObjectsTest, EveryDrawReleasesItsContextsAndBitmaps) {
    const ObjectCase& c = GetParam();
    ViewHost host(c.imageW, c.imageH, 300, 210);
    ASSERT_NE(host.view, nullptr);
    const seams::Live before = seams::LiveObjects();
    seams::ResetFaults();
    if (c.failing != seams::Site::Count) seams::FailNth(c.failing, 1);
    host.view->draws = 0;
    host.view->Invalidate(FALSE);
    Settle();
    EXPECT_EQ(host.view->draws, 1);
    if (c.failing != seams::Site::Count) {
        EXPECT_EQ(seams::Calls(c.failing), 1u);
    }
    EXPECT_EQ(seams::LiveObjects(), before) << seams::Describe(seams::LiveObjects());
}

INSTANTIATE_TEST_SUITE_P(
    Draws, DrawObjectsTest,
    testing::Values(ObjectCase{"Empty", 0, 0, seams::Site::Count}, ObjectCase{"Small", 50, 40, seams::Site::Count},
                    ObjectCase{"Large", 700, 500, seams::Site::Count},
                    ObjectCase{"NoMemoryContext", 700, 500, seams::Site::CreateCompatibleDC},
                    ObjectCase{"NoBitmap", 700, 500, seams::Site::CreateCompatibleBitmap},
                    ObjectCase{"EmptyWithoutBitmap", 0, 0, seams::Site::CreateCompatibleBitmap}),
    [](const testing::TestParamInfo<ObjectCase>& info) { return std::string(info.param.name); });

TEST(ViewLifecycleTest, AnEmptiedDocumentDrawsWhiteAndKeepsTheScrollState) {
    ViewHost host(900, 100, 420, 300);
    ASSERT_NE(host.view, nullptr);
    host.view->OnHScroll(SB_THUMBPOSITION, 120, nullptr);
    Settle();
    SetPicture(host.doc, 0, 0);
    host.view->Invalidate(FALSE);
    Settle();
    EXPECT_TRUE(ShowsPicture(host.Shown(), 0, 0, 0, 0));
    EXPECT_EQ(host.view->m_hsi.nPos, 120);
    EXPECT_EQ(host.view->m_hsi.nMax, 900 - 420);
}

TEST(ViewLifecycleTest, TheDocumentHoldsTheWindowOfTheViewThatWasMadeOrDrewLast) {
    ViewHost host(60, 40, 210, 120);
    ASSERT_NE(host.view, nullptr);
    EXPECT_EQ(host.doc.m_hWndView, host.view->m_hWnd);

    CCreateContext context;
    context.m_pCurrentDoc = &host.doc;
    auto* second = new TestView;
    ASSERT_TRUE(second->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{300, 0, 500, 100}, &host.frame, 0, &context));
    EXPECT_EQ(host.doc.m_hWndView, second->m_hWnd);
    EXPECT_EQ(host.doc.Views().size(), 2u);
    // Its first draw, however late the display asks for it, comes before the first view's.
    WaitFor([&] { return second->draws > 0; });

    host.view->Invalidate(FALSE);
    Settle();
    EXPECT_EQ(host.doc.m_hWndView, host.view->m_hWnd);
}

// A view that cannot make its window stores no handle and stays its creator's.
class RefusingView : public TestView {
public:
    int OnCreate(LPCREATESTRUCT) override { return -1; }
};

TEST(ViewLifecycleTest, AFailedCreationStoresNoHandle) {
    COrvanDoc doc;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    RefusingView view;
    EXPECT_FALSE(view.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0, &context));
    EXPECT_EQ(doc.m_hWndView, nullptr);
    EXPECT_EQ(view.m_hWnd, nullptr);
    EXPECT_EQ(view.Widget(), nullptr);
    EXPECT_TRUE(doc.Views().empty());
}

TEST(ViewLifecycleTest, TheHandleOfAViewThatIsGoneIsHarmless) {
    ViewHost host(80, 60, 210, 120);
    ASSERT_NE(host.view, nullptr);
    const HWND stale = host.view->m_hWnd;
    const seams::Live before = seams::LiveObjects();
    host.view->DestroyWindow();
    host.view = nullptr;
    Settle();

    EXPECT_TRUE(host.doc.Views().empty());
    EXPECT_EQ(host.doc.m_hWndView, stale);
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_FALSE(InvalidateRect(stale, nullptr, FALSE));
    RECT client{1, 2, 3, 4};
    EXPECT_FALSE(GetClientRect(stale, &client));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, 10, 0, 5, 0};
    SetScrollInfo(stale, SB_HORZ, &info, TRUE);
    // An effect repaints through the stale handle, and a load would take its context from it.
    host.doc.Run(*FindCommand(ID_NEGATIVE));
    HDC dc = GetDC(stale);
    EXPECT_NE(dc, nullptr);
    ReleaseDC(stale, dc);
    Settle();
    EXPECT_EQ(seams::LiveObjects(), before);
}

TEST(ViewCommandTest, TheViewTakesItsCommandsAndPassesTheRestToTheDocument) {
    ViewHost host(80, 60, 210, 120);
    ASSERT_NE(host.view, nullptr);
    for (UINT id : {ID_SCROLL_UP, ID_SCROLL_UP_FAST, ID_SCROLL_DOWN, ID_SCROLL_DOWN_FAST, ID_SCROLL_LEFT,
                    ID_SCROLL_LEFT_FAST, ID_SCROLL_RIGHT, ID_SCROLL_RIGHT_FAST, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT,
                    ID_FILE_PRINT_PREVIEW}) {
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_bEnabled = FALSE;
        EXPECT_TRUE(ui.DoUpdate(host.view, TRUE)) << id;
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }
    // An effect is the document's: through the view it reaches the pixels.
    const BYTE first = host.doc.m_pBits[0];
    EXPECT_TRUE(host.view->OnCmdMsg(ID_NEGATIVE, nullptr));
    EXPECT_EQ(host.doc.m_pBits[0], BYTE(255 - first));
    CCmdUI unknown;
    unknown.m_nID = ID_APP_ABOUT;
    EXPECT_FALSE(unknown.DoUpdate(host.view, TRUE));
    EXPECT_FALSE(unknown.m_bEnabled);
}

}  // namespace
}  // namespace viewtest
