// Windows over widgets: creation under a parent or at the top level, the window class's look,
// the handle and its end, however the widget goes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "platform/afx/document.h"
#include "platform/afx/qt/view.h"
#include "platform/afx/qt/wnd.h"
#include "platform/win/window.h"

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class WindowTest : public testing::Test {
protected:
    void TearDown() override { Settle(); }
};

// A view that owns itself, as views do, and tells when it is gone.
class GoneView : public CView {
public:
    explicit GoneView(bool* gone) : gone_(gone) {}
    ~GoneView() override { *gone_ = true; }
    void OnDraw(CDC*) override {}

private:
    bool* gone_;
};

TEST_F(WindowTest, AWindowWithAParentIsMadeInsideItAndOneWithoutStandsAlone) {
    CWnd top;
    ASSERT_TRUE(top.Create(nullptr, "親", WS_OVERLAPPEDWINDOW, RECT{10, 20, 310, 220}, nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{5, 6, 105, 56}, &top, 7));
    EXPECT_TRUE(top.Widget()->isWindow());
    EXPECT_EQ(child.Widget()->parentWidget(), top.Widget());
    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_EQ(child.GetDlgCtrlID(), 7u);
    EXPECT_EQ(child.Widget()->geometry(), QRect(5, 6, 100, 50));
    EXPECT_EQ(top.GetWindowText(), "親");
    EXPECT_TRUE(IsWindow(top.m_hWnd));
    EXPECT_NE(top.m_hWnd, child.m_hWnd);
    RECT client;
    child.GetClientRect(&client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 50);
}

TEST_F(WindowTest, DestroyingAWindowEndsTheWindowsInsideIt) {
    CDocument doc;
    bool gone = false;
    auto* top = new CWnd;
    ASSERT_TRUE(top->Create(nullptr, "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    auto* view = new GoneView(&gone);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, RECT{0, 0, 200, 100}, top, AFX_IDW_PANE_FIRST, &context));
    const HWND viewHandle = view->m_hWnd, topHandle = top->m_hWnd;
    EXPECT_EQ(doc.Views().size(), 1u);

    EXPECT_TRUE(top->DestroyWindow());
    // The view went at once, before the document could: it is no longer among its views.
    EXPECT_TRUE(gone);
    EXPECT_TRUE(doc.Views().empty());
    EXPECT_FALSE(IsWindow(viewHandle));
    EXPECT_FALSE(IsWindow(topHandle));
    EXPECT_EQ(top->Widget(), nullptr);
    EXPECT_FALSE(top->DestroyWindow());
    Settle();
    delete top;
}

// As when a frame's widget is closed and deleted by the toolkit.
TEST_F(WindowTest, AWidgetDeletedByItsParentTakesItsWindowAlong) {
    CDocument doc;
    bool gone = false;
    CWnd top;
    ASSERT_TRUE(top.Create(nullptr, "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    auto* view = new GoneView(&gone);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, RECT{0, 0, 200, 100}, &top, AFX_IDW_PANE_FIRST, &context));
    const HWND viewHandle = view->m_hWnd, topHandle = top.m_hWnd;

    delete top.Widget();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(doc.Views().empty());
    EXPECT_FALSE(IsWindow(viewHandle));
    EXPECT_FALSE(IsWindow(topHandle));
    EXPECT_EQ(top.Widget(), nullptr);
    EXPECT_EQ(top.m_hWnd, nullptr);
    EXPECT_FALSE(InvalidateRect(viewHandle, nullptr, TRUE));
}

TEST(WindowClassTest, TheSameAttributesGiveTheSameClass) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    LPCSTR plain = AfxRegisterWndClass(0, arrow, nullptr, nullptr);
    EXPECT_STREQ(plain, AfxRegisterWndClass(0, arrow));
    LPCSTR redrawn = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, arrow);
    EXPECT_STRNE(plain, redrawn);
    const WindowClass* found = AfxFindWndClass(plain);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->style, 0u);
    EXPECT_EQ(found->cursor, arrow);
    EXPECT_EQ(found->background, nullptr);
    EXPECT_EQ(AfxFindWndClass("no such class"), nullptr);
    EXPECT_EQ(AfxFindWndClass(nullptr), nullptr);
}

struct LookCase {
    const char* name;
    UINT style;
    bool background;
    bool erases, staticContents;
};

class WindowLookTest : public testing::TestWithParam<LookCase> {};

// A class without a background leaves every pixel to the window; one without the redraw
// styles repaints on resizing only what is newly exposed.
TEST_P(WindowLookTest, TheWindowClassDecidesErasingRepaintingAndTheCursor) {
    const LookCase& c = GetParam();
    HBRUSH brush = c.background ? reinterpret_cast<HBRUSH>(std::uintptr_t(6)) : nullptr;
    LPCSTR name = AfxRegisterWndClass(c.style, LoadCursor(nullptr, IDC_ARROW), brush);
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(name, "", 0, RECT{0, 0, 50, 50}, nullptr, 0));
    QWidget* widget = wnd.Widget();
    EXPECT_EQ(widget->testAttribute(Qt::WA_OpaquePaintEvent), !c.erases);
    EXPECT_EQ(widget->autoFillBackground(), c.erases);
    EXPECT_EQ(widget->testAttribute(Qt::WA_StaticContents), c.staticContents);
    EXPECT_TRUE(widget->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(Classes, WindowLookTest,
                         testing::Values(LookCase{"Bare", 0, false, false, true},
                                         LookCase{"Redrawn", CS_HREDRAW | CS_VREDRAW, false, false, false},
                                         LookCase{"WithBackground", CS_VREDRAW, true, true, false}),
                         [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// A window made elsewhere gets a handle all the same.
class AttachedWnd : public CWnd {
protected:
    QWidget* MakeWidget(const CREATESTRUCT&, QWidget* parent) override { return new QWidget(parent); }
};

TEST_F(WindowTest, AWidgetMadeByADerivedWindowServesItsHandle) {
    AttachedWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "", 0, RECT{0, 0, 64, 32}, nullptr, 0));
    RECT client{};
    EXPECT_TRUE(GetClientRect(wnd.m_hWnd, &client));
    EXPECT_EQ(client.right, 64);
    EXPECT_EQ(client.bottom, 32);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(wnd.m_hWnd, SB_HORZ, &info));
    EXPECT_FALSE(wnd.Widget()->isVisible());
    wnd.ShowWindow(SW_SHOW);
    EXPECT_TRUE(wnd.Widget()->isVisible());
    wnd.ShowWindow(SW_HIDE);
    EXPECT_FALSE(wnd.Widget()->isVisible());
}

}  // namespace
