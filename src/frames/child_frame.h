// The frame of one document window, made by the document template for each window.
#pragma once

#include "platform/afx/qt/frame.h"

class CChildFrame : public CMDIChildWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The document's title, and the view's zoom after it when that is not 1:1.
    void UpdateFrameTitleForDocument(LPCSTR name) override;
};
