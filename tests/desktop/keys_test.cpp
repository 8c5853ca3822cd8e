// Keys typed on the real display: the accelerator tables and the document-window keys act, and
// nothing else does.
#include "desktop_app.h"

namespace desktop {
namespace {

using DesktopKeys = DesktopApp;

TEST_F(DesktopKeys, DocumentWindowsAnswerCtrlF4AndCtrlF6AndNotTheToolkitsCtrlW) {
    ASSERT_TRUE(StartShown());
    ASSERT_TRUE(Type({"ctrl+n", "ctrl+n", "ctrl+n"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "Orvan3"; }));

    // Ctrl+W is no key of the editor's; the key after it shows that it has been handled.
    ASSERT_TRUE(Type({"ctrl+w", "ctrl+F6"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() != "Orvan3"; }));
    EXPECT_EQ(Documents().size(), 3u);
    EXPECT_EQ(ActiveTitle(), "Orvan1");
    ASSERT_TRUE(Type({"ctrl+shift+F6"}));
    ASSERT_TRUE(WaitUntil([this] { return ActiveTitle() == "Orvan3"; }));

    ASSERT_TRUE(Type({"ctrl+F4"}));
    ASSERT_TRUE(WaitUntil([this] { return Documents().size() == 2; }));
    for (CDocument* document : Documents()) EXPECT_NE(document->GetTitle(), "Orvan3");
    EXPECT_FALSE(ActiveTitle().isEmpty());
}

}  // namespace
}  // namespace desktop
