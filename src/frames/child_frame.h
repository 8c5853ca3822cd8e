// The frame of one document window, made by the document template for each window.
#pragma once

#include "platform/afx/qt/frame.h"

class CChildFrame : public CMDIChildWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The document's title, and the view's zoom after it when that is not 1:1.
    void UpdateFrameTitleForDocument(LPCSTR name) override;

    // The document's commands first; then those whose arguments the window asks for.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Asks for the picture's new size, and has the document resize it.
    void OnResize();
    void OnUpdateResize(CCmdUI* ui);
};
