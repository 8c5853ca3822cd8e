// Control bars of a frame: the toolbar and the status bar.
#pragma once

#include <memory>

#include "platform/afx/framework_ids.h"
#include "wnd.h"

class CFrameWnd;

constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_GRIPPER = 0x00400000;

class CControlBar : public CWnd {
public:
    // Sides of the frame that the bar may dock on (CBRS_ALIGN_*).
    void EnableDocking(DWORD style);
    DWORD GetDockingStyle() const { return docking_; }
    BOOL IsVisible() const;
    CFrameWnd* GetDockingFrame() const { return frame_; }
    void OnDestroy() override;

protected:
    // Makes the bar's window in `parent`, which must be a frame.
    BOOL CreateBar(CWnd* parent, DWORD style, UINT id);

private:
    CFrameWnd* frame_ = nullptr;
    DWORD docking_ = 0;
};

class CToolBar : public CControlBar {
public:
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  RECT borders = RECT{0, 0, 0, 0}, UINT id = AFX_IDW_TOOLBAR);
    // One button for each command of toolbar `id`, with its image from the strip; a button's
    // tooltip is the second line of its command's prompt, its status text the first.
    BOOL LoadToolBar(UINT id);

protected:
    QWidget* MakeWidget(const CREATESTRUCT& cs, QWidget* parent) override;
};

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // The message pane for ID_SEPARATOR, the others showing their strings; FALSE when a string
    // is missing.
    BOOL SetIndicators(const UINT* ids, int count);

protected:
    QWidget* MakeWidget(const CREATESTRUCT& cs, QWidget* parent) override;
};

class QStatusBar;
class QString;
// Shows `text` in the message pane of `bar`, or the idle text when it is empty: the prompts and
// "ﾚﾃﾞｨ" take the same place, so the text never moves.
void ShowStatusPrompt(QStatusBar* bar, const QString& text);
class CCmdTarget;
// Each lock-key pane shows its text while its lock is on, blank while off; any other pane shows
// what the update handler of its identifier that `target` finds sets, blank without one.
void UpdateIndicators(QStatusBar* bar, CCmdTarget* target);

