// The main frame's creation and its failures, and the message boxes of the GUI.
#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>

#include "app_fixture.h"
#include "frames/main_frame.h"
#include "platform/win/messages.h"
#include "platform/win/seams.h"
#include "platform/win/window.h"

namespace apptest {
namespace {

using Frames = AppTest;

int MainWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QMainWindow*>(widget) != nullptr;
    return count;
}

// A main frame whose bars cannot be made from the sets it is given.
class BrokenBars : public CMDIFrameWnd {
public:
    UINT toolbar = IDR_MAINFRAME;
    UINT indicator = ID_INDICATOR_CAPS;
    int OnCreate(LPCREATESTRUCT cs) override {
        if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
        if (!toolBar.CreateEx(this) || !toolBar.LoadToolBar(toolbar)) return -1;
        const UINT indicators[] = {ID_SEPARATOR, indicator};
        if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 2)) return -1;
        return 0;
    }
    CToolBar toolBar;
    CStatusBar statusBar;
};

TEST_F(Frames, AFailingPartEndsTheMainWindowsCreationAndLeavesNoWindow) {
    const int before = MainWindows();
    struct Case {
        const char* name;
        UINT menu, toolbar, indicator;
    };
    for (const Case& c : {Case{"no menu", 999, IDR_MAINFRAME, ID_INDICATOR_CAPS},
                          Case{"no toolbar", IDR_MAINFRAME, 999, ID_INDICATOR_CAPS},
                          Case{"an indicator without a string", IDR_MAINFRAME, IDR_MAINFRAME, 999}}) {
        auto* frame = new BrokenBars;
        frame->toolbar = c.toolbar;
        frame->indicator = c.indicator;
        EXPECT_FALSE(frame->LoadFrame(c.menu)) << c.name;
        EXPECT_EQ(frame->GetSafeHwnd(), nullptr) << c.name;
        delete frame;
        Settle();
        EXPECT_EQ(MainWindows(), before) << c.name;
    }
    auto* frame = new BrokenBars;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    EXPECT_TRUE(IsWindow(frame->GetSafeHwnd()));
    frame->DestroyWindow();
    Settle();
    EXPECT_EQ(MainWindows(), before);
}

TEST_F(Frames, TheMainFrameIsTitledFromItsSetAndIconised) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(MainWidget()->windowTitle(), "orvan");
    const QIcon icon = MainWidget()->windowIcon();
    for (const char* design : {":/orvan/icon128-32.png", ":/orvan/icon128-16.png"}) {
        const QImage picture = QImage(design).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage shown = icon.pixmap(picture.size(), 1.0).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), picture) << design;
    }
    EXPECT_TRUE(SharpAtWholeRatios(icon, QSize(32, 32)));
    EXPECT_TRUE(SharpAtWholeRatios(icon, QSize(16, 16)));
}

TEST_F(Frames, ClosingTheMainWindowClosesEveryDocument) {
    ASSERT_TRUE(Start({WriteBmp("open.bmp", 4, 4)}));
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_NEW));
    MainWidget()->close();
    Settle();
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(seams::MessageLog().empty());
}

TEST_F(Frames, ErrorsShowAsMessageBoxesWithTheStopIcon) {
    seams::RecordMessages(false);
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    int result = MessageBoxA(nullptr, "メモリーが足りません", nullptr, MB_ICONERROR);
    seams::RecordMessages(true);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(text, QStringLiteral("メモリーが足りません"));
    EXPECT_EQ(title, QStringLiteral("エラー"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace apptest
