// The image view: a document's picture at one image pixel per device pixel from the window's
// top-left corner, shifted by the scroll position, and white around it; scrolled by the scroll
// bars and by eight keyboard commands.
#pragma once

#include "document/orvan_doc.h"
#include "platform/afx/qt/view.h"

class COrvanView : public CView {
public:
    COrvanView();

    COrvanDoc* GetDocument() const { return static_cast<COrvanDoc*>(m_pDocument); }

    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* dc) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;

    // Keyboard scroll commands: 1 pixel, or 5 with Ctrl.
    void OnScrollUp();
    void OnScrollUpFast();
    void OnScrollDown();
    void OnScrollDownFast();
    void OnScrollLeft();
    void OnScrollLeftFast();
    void OnScrollRight();
    void OnScrollRightFast();

protected:
    SCROLLINFO m_vsi;
    SCROLLINFO m_hsi;
    // The client size measured at the last draw.
    LONG m_cxClient;
    LONG m_cyClient;

private:
    void FitScrollRanges();
    void FitBar(int bar, SCROLLINFO& info, LONG client, LONG extent);
    void ScrollRightBy(int n);
    void ScrollLeftBy(int n);
    void ScrollDownBy(int n);
    void ScrollUpBy(int n);
    void FollowBar(SCROLLINFO& bar, UINT code, UINT pos, void (COrvanView::*back)(int),
                   void (COrvanView::*forward)(int));
    void ApplyScroll();
};
