// The image view: a document's picture from the window's top-left corner, shifted by the scroll
// position, and white around it; at one image pixel per device pixel unless zoomed. Scrolled by
// the scroll bars, eight keyboard commands, the wheel and a drag with the middle button.
#pragma once

#include <memory>

#include "document/orvan_doc.h"
#include "platform/afx/qt/view.h"
#include "selection.h"
#include "zoom.h"

class ReducedCopy;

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

    // Zoom commands: a step in or out about the window's centre, 1:1, and the largest step that
    // shows the whole picture, kept as the window changes size.
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomActual();
    void OnZoomFit();
    void OnUpdateZoomFit(CCmdUI* ui);
    void OnUpdateIndicatorZoom(CCmdUI* ui);

    void OnUpdate(CView* sender, LPARAM hint) override;
    BOOL OnMouseWheel(UINT keys, short delta, POINT point) override;
    void OnMouseHWheel(UINT keys, short delta, POINT point) override;
    void OnLButtonDown(UINT keys, POINT point) override;
    void OnLButtonUp(UINT keys, POINT point) override;
    void OnMButtonDown(UINT keys, POINT point) override;
    void OnMButtonUp(UINT keys, POINT point) override;
    void OnMouseMove(UINT keys, POINT point) override;

    // The selection, drawn with the left button: Shift and the arrows move its right and bottom
    // edges, Ctrl+A takes the whole picture, Esc drops it. Copy takes it when there is one, Cut
    // copies it and leaves it white, Crop keeps only it.
    void OnEditSelectAll();
    void OnSelectNone();
    void OnSelectGrowRight();
    void OnSelectShrinkRight();
    void OnSelectGrowDown();
    void OnSelectShrinkDown();
    void OnEditCopy();
    void OnEditCut();
    void OnCrop();
    void OnUpdateEditCopy(CCmdUI* ui);
    void OnUpdateSelected(CCmdUI* ui);
    void OnUpdateIndicatorSelection(CCmdUI* ui);
    // The selection over the document's picture as it is now.
    std::optional<SelectionRect> Selected();

    // Window points and image points at the view's zoom and scroll position.
    ViewMapping Mapping() const;
    // The zoom as the title and the status bar show it; empty at 1:1.
    void ZoomTitle(char* out, int size) const;

protected:
    SCROLLINFO m_vsi;
    SCROLLINFO m_hsi;
    // The client size measured at the last draw.
    LONG m_cxClient;
    LONG m_cyClient;

    int m_nZoomStep;
    BOOL m_bFit;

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

    // The picture's extent at the view's zoom, in screen pixels.
    LONG ZoomedWidth() const;
    LONG ZoomedHeight() const;
    // Draws the part of the zoomed picture inside dc's clip box, white beyond the picture.
    void DrawZoomed(HDC dc);
    // Goes to `step`, keeping the picture's point under window point (x, y) where it is.
    void ZoomTo(int step, BOOL fit, LONG x, LONG y);
    void ZoomChanged();
    void WheelScroll(int bar, int delta);
    void ChangeSelection(void (Selection::*change)());
    void GrowSelection(int dx, int dy);
    void DrawSelection(HDC dc);

    std::shared_ptr<ReducedCopy> m_reduced;
    // The zoomed pixels of the last paint, as large as the largest painted yet.
    std::unique_ptr<BYTE[]> m_pScratch;
    std::size_t m_nScratch = 0;
    // Parts of wheel notches not yet turned into pixels or steps.
    int m_wheelRest[2] = {0, 0};
    int m_zoomRest = 0;
    BOOL m_bDragging = FALSE;
    POINT m_ptDrag{0, 0};
    Selection m_selection;
};
