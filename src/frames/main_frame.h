// The main window: the frame of the document windows, with the toolbar and the status bar.
#pragma once

#include "platform/afx/qt/control_bars.h"
#include "platform/afx/qt/frame.h"

class CMainFrame : public CMDIFrameWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The frame's own creation, then the toolbar, the status bar and the docking; -1 as soon
    // as any of them fails, which ends the main window's creation.
    int OnCreate(LPCREATESTRUCT cs) override;

protected:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
