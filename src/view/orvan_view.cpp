#include "orvan_view.h"

#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/window.h"
#include "resources/resource_ids.h"

namespace {

SCROLLINFO EmptyScroll() {
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_POS;
    return info;
}

// A page step of either bar, in pixels.
constexpr int kPageStep = 5;

}  // namespace

COrvanView::COrvanView() : m_vsi(EmptyScroll()), m_hsi(EmptyScroll()), m_cxClient(0), m_cyClient(0) {}

BOOL COrvanView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        CCreateContext* context) {
    BOOL created = CView::Create(className, windowName, style, rect, parent, id, context);
    if (created) GetDocument()->m_hWndView = m_hWnd;
    return created;
}

// No redraw on resizing, no double clicks, the arrow cursor, no background and no icon.
BOOL COrvanView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CView::PreCreateWindow(cs);
}

// The drawing objects are not checked: a failed one leaves its part unpainted and is released
// all the same.
void COrvanView::OnDraw(CDC* pDC) {
    COrvanDoc* doc = GetDocument();
    HDC dc = pDC->GetSafeHdc();
    const LONG width = doc->m_nWidth;
    const LONG height = doc->m_nHeight;
    HDC memDC = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    doc->m_hWndView = m_hWnd;
    RECT client;
    GetClientRect(&client);
    m_cxClient = client.right - client.left;
    m_cyClient = client.bottom - client.top;
    if (width == 0) {
        PatBlt(dc, 0, 0, m_cxClient, m_cyClient, WHITENESS);
        DeleteObject(bitmap);
        DeleteDC(memDC);
        return;
    }
    FitScrollRanges();
    HGDIOBJ previous = SelectObject(memDC, bitmap);
    SetDIBits(memDC, bitmap, 0, UINT(height), doc->m_pBits, reinterpret_cast<const BITMAPINFO*>(&doc->m_bmi),
              DIB_RGB_COLORS);
    BitBlt(dc, 0, 0, width, height, memDC, m_hsi.nPos, m_vsi.nPos, SRCCOPY);
    SelectObject(memDC, previous);
    DeleteObject(bitmap);
    DeleteDC(memDC);
    // Negative extents, where the image is larger than the client area, paint nothing.
    PatBlt(dc, width, 0, m_cxClient - width, height, WHITENESS);
    PatBlt(dc, 0, height, m_cxClient, m_cyClient - height, WHITENESS);
}

// A position pulled back here was drawn elsewhere at its old value when only part of the
// window is being painted, so the whole client area is then painted again.
void COrvanView::FitScrollRanges() {
    const COrvanDoc* doc = GetDocument();
    const int hPos = m_hsi.nPos, vPos = m_vsi.nPos;
    FitBar(SB_HORZ, m_hsi, m_cxClient, doc->m_nWidth);
    // The horizontal bar may just have come or gone. Fitting the vertical range to the height
    // measured before that would let the two bars show and hide each other by turns, a draw each.
    RECT client;
    GetClientRect(&client);
    m_cyClient = client.bottom - client.top;
    FitBar(SB_VERT, m_vsi, m_cyClient, doc->m_nHeight);
    if (m_hsi.nPos != hPos || m_vsi.nPos != vPos) Invalidate(FALSE);
}

// The range of one bar is what the image has beyond the client area, and its position is pulled
// back into it; with nothing beyond, the bar goes.
void COrvanView::FitBar(int bar, SCROLLINFO& info, LONG client, LONG extent) {
    if (client < extent) {
        info.nMax = extent - client;
        if (info.nPos >= info.nMax) info.nPos = info.nMax;
        SetScrollInfo(bar, &info, TRUE);
    } else if (info.nMax != 0) {
        info.nMax = 0;
        info.nPos = 0;
        SetScrollInfo(bar, &info, TRUE);
    }
}

// Both guards use the client size of the last draw. At the maximum they still pass, so the
// window is repainted with the position kept.
void COrvanView::ScrollRightBy(int n) {
    if (m_cxClient + m_hsi.nPos > GetDocument()->m_nWidth) return;
    m_hsi.nPos = std::min(m_hsi.nPos + n, m_hsi.nMax);
    ApplyScroll();
}

void COrvanView::ScrollDownBy(int n) {
    if (m_cyClient + m_vsi.nPos > GetDocument()->m_nHeight) return;
    m_vsi.nPos = std::min(m_vsi.nPos + n, m_vsi.nMax);
    ApplyScroll();
}

void COrvanView::ScrollLeftBy(int n) {
    m_hsi.nPos = std::max(m_hsi.nPos - n, 0);
    ApplyScroll();
}

void COrvanView::ScrollUpBy(int n) {
    m_vsi.nPos = std::max(m_vsi.nPos - n, 0);
    ApplyScroll();
}

void COrvanView::ApplyScroll() {
    SetScrollInfo(SB_VERT, &m_vsi, TRUE);
    SetScrollInfo(SB_HORZ, &m_hsi, TRUE);
    Invalidate(FALSE);
}

// The codes of either bar: a line or a page towards one end or the other, or the thumb let go
// at `pos`. Dragging the thumb moves nothing; the image follows where it is released.
void COrvanView::FollowBar(SCROLLINFO& bar, UINT code, UINT pos, void (COrvanView::*back)(int),
                           void (COrvanView::*forward)(int)) {
    switch (code) {
        case SB_LINEUP: (this->*back)(1); break;  // SB_LINELEFT is the same code, and so on
        case SB_LINEDOWN: (this->*forward)(1); break;
        case SB_PAGEUP: (this->*back)(kPageStep); break;
        case SB_PAGEDOWN: (this->*forward)(kPageStep); break;
        case SB_THUMBPOSITION:
            bar.nPos = int(pos);
            ApplyScroll();
            break;
        default: break;
    }
}

void COrvanView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    FollowBar(m_hsi, code, pos, &COrvanView::ScrollLeftBy, &COrvanView::ScrollRightBy);
}

void COrvanView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    FollowBar(m_vsi, code, pos, &COrvanView::ScrollUpBy, &COrvanView::ScrollDownBy);
}

void COrvanView::OnScrollUp() { ScrollUpBy(1); }
void COrvanView::OnScrollUpFast() { ScrollUpBy(5); }
void COrvanView::OnScrollDown() { ScrollDownBy(1); }
void COrvanView::OnScrollDownFast() { ScrollDownBy(5); }
void COrvanView::OnScrollLeft() { ScrollLeftBy(1); }
void COrvanView::OnScrollLeftFast() { ScrollLeftBy(5); }
void COrvanView::OnScrollRight() { ScrollRightBy(1); }
void COrvanView::OnScrollRightFast() { ScrollRightBy(5); }

BOOL COrvanView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
void COrvanView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void COrvanView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL COrvanView::OnCmdMsg(UINT id, CCmdUI* ui) {
    static const CommandEntry<COrvanView> kCommands[] = {
        {ID_SCROLL_UP, &COrvanView::OnScrollUp, nullptr},
        {ID_SCROLL_UP_FAST, &COrvanView::OnScrollUpFast, nullptr},
        {ID_SCROLL_DOWN, &COrvanView::OnScrollDown, nullptr},
        {ID_SCROLL_DOWN_FAST, &COrvanView::OnScrollDownFast, nullptr},
        {ID_SCROLL_LEFT, &COrvanView::OnScrollLeft, nullptr},
        {ID_SCROLL_LEFT_FAST, &COrvanView::OnScrollLeftFast, nullptr},
        {ID_SCROLL_RIGHT, &COrvanView::OnScrollRight, nullptr},
        {ID_SCROLL_RIGHT_FAST, &COrvanView::OnScrollRightFast, nullptr},
        {ID_FILE_PRINT, &CView::OnFilePrint, nullptr},
        {ID_FILE_PRINT_DIRECT, &CView::OnFilePrint, nullptr},
        {ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview, nullptr},
    };
    if (DispatchCommand(this, kCommands, id, ui)) return TRUE;
    return CView::OnCmdMsg(id, ui);
}
