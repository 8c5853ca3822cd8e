#include "orvan_view.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "document/command_result.h"
#include "platform/afx/cstring.h"
#include "platform/afx/qt/frame.h"
#include "platform/win/gdi.h"
#include "platform/win/window.h"
#include "reduced_copy.h"
#include "resources/resource_ids.h"
#include "zoom_pixels.h"

namespace {

SCROLLINFO EmptyScroll() {
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_POS;
    return info;
}

// A page step of either bar, in pixels.
constexpr int kPageStep = 5;
// A line of the wheel, in screen pixels.
constexpr int kWheelLine = 20;

LONG ToLong(std::int64_t value) { return LONG(std::min<std::int64_t>(value, INT_MAX)); }

}  // namespace

COrvanView::COrvanView()
    : m_vsi(EmptyScroll()),
      m_hsi(EmptyScroll()),
      m_cxClient(0),
      m_cyClient(0),
      m_nZoomStep(kActualSize),
      m_bFit(FALSE) {}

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
    m_selection.Fit(width, height);
    // A printer or preview page takes one image pixel per dot whatever the zoom, from the image
    // point at the window's corner, and leaves the window's scroll state alone.
    const bool printing = pDC->IsPrinting();
    if (m_bFit && !printing) {
        const int step = FitStep(width, height, m_cxClient, m_cyClient);
        if (step != m_nZoomStep) {
            m_nZoomStep = step;
            ZoomChanged();
            Invalidate(FALSE);
        }
    }
    if (m_nZoomStep != kActualSize && !printing) {
        DeleteObject(bitmap);
        DeleteDC(memDC);
        FitScrollRanges();
        DrawZoomed(dc);
        DrawSelection(dc);
        return;
    }
    if (m_nZoomStep == kActualSize) FitScrollRanges();
    std::int64_t x = m_hsi.nPos, y = m_vsi.nPos;
    if (m_nZoomStep != kActualSize) Mapping().ImageFromWindow(0, 0, &x, &y);
    HGDIOBJ previous = SelectObject(memDC, bitmap);
    SetDIBits(memDC, bitmap, 0, UINT(height), doc->m_pBits, reinterpret_cast<const BITMAPINFO*>(&doc->m_bmi),
              DIB_RGB_COLORS);
    BitBlt(dc, 0, 0, width, height, memDC, int(x), int(y), SRCCOPY);
    SelectObject(memDC, previous);
    DeleteObject(bitmap);
    DeleteDC(memDC);
    // Negative extents, where the image is larger than the client area, paint nothing.
    PatBlt(dc, width, 0, m_cxClient - width, height, WHITENESS);
    PatBlt(dc, 0, height, m_cxClient, m_cyClient - height, WHITENESS);
    if (!printing) DrawSelection(dc);
}

// The outline runs along the selection's outermost pixels as the window shows them.
void COrvanView::DrawSelection(HDC dc) {
    const std::optional<SelectionRect> rect = m_selection.Rect();
    if (!rect) return;
    const ViewMapping mapping = Mapping();
    std::int64_t left, top, right, bottom;
    mapping.WindowFromImage(rect->left, rect->top, &left, &top);
    mapping.WindowFromImage(rect->left + rect->width, rect->top + rect->height, &right, &bottom);
    // At a reduced zoom a narrow selection may start and end in the same screen pixel.
    right = std::max(right, left + 1);
    bottom = std::max(bottom, top + 1);
    const auto window = [](std::int64_t v) { return LONG(std::clamp<std::int64_t>(v, -1, INT_MAX / 2)); };
    const RECT frame{window(left), window(top), window(right), window(bottom)};
    DrawFocusRect(dc, &frame);
}

// A position pulled back here was drawn elsewhere at its old value when only part of the
// window is being painted, so the whole client area is then painted again.
void COrvanView::FitScrollRanges() {
    const int hPos = m_hsi.nPos, vPos = m_vsi.nPos;
    FitBar(SB_HORZ, m_hsi, m_cxClient, ZoomedWidth());
    // The horizontal bar may just have come or gone. Fitting the vertical range to the height
    // measured before that would let the two bars show and hide each other by turns, a draw each.
    RECT client;
    GetClientRect(&client);
    m_cyClient = client.bottom - client.top;
    FitBar(SB_VERT, m_vsi, m_cyClient, ZoomedHeight());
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
    if (m_cxClient + m_hsi.nPos > ZoomedWidth()) return;
    m_hsi.nPos = std::min(m_hsi.nPos + n, m_hsi.nMax);
    ApplyScroll();
}

void COrvanView::ScrollDownBy(int n) {
    if (m_cyClient + m_vsi.nPos > ZoomedHeight()) return;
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
        {ID_VIEW_ZOOM_IN, &COrvanView::OnZoomIn, nullptr},
        {ID_VIEW_ZOOM_OUT, &COrvanView::OnZoomOut, nullptr},
        {ID_VIEW_ZOOM_ACTUAL, &COrvanView::OnZoomActual, nullptr},
        {ID_VIEW_ZOOM_FIT, &COrvanView::OnZoomFit, &COrvanView::OnUpdateZoomFit},
        {ID_INDICATOR_ZOOM, nullptr, &COrvanView::OnUpdateIndicatorZoom},
        {ID_INDICATOR_SELECTION, nullptr, &COrvanView::OnUpdateIndicatorSelection},
        {ID_EDIT_SELECT_ALL, &COrvanView::OnEditSelectAll, &COrvanView::OnUpdateEditCopy},
        {ID_SELECT_NONE, &COrvanView::OnSelectNone, nullptr},
        {ID_SELECT_GROW_RIGHT, &COrvanView::OnSelectGrowRight, nullptr},
        {ID_SELECT_SHRINK_RIGHT, &COrvanView::OnSelectShrinkRight, nullptr},
        {ID_SELECT_GROW_DOWN, &COrvanView::OnSelectGrowDown, nullptr},
        {ID_SELECT_SHRINK_DOWN, &COrvanView::OnSelectShrinkDown, nullptr},
        {ID_EDIT_COPY, &COrvanView::OnEditCopy, &COrvanView::OnUpdateEditCopy},
        {ID_EDIT_CUT, &COrvanView::OnEditCut, &COrvanView::OnUpdateSelected},
        {ID_CROP, &COrvanView::OnCrop, &COrvanView::OnUpdateSelected},
        {ID_FILE_PRINT, &CView::OnFilePrint, nullptr},
        {ID_FILE_PRINT_DIRECT, &CView::OnFilePrint, nullptr},
        {ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview, nullptr},
    };
    if (DispatchCommand(this, kCommands, id, ui)) return TRUE;
    return CView::OnCmdMsg(id, ui);
}

LONG COrvanView::ZoomedWidth() const { return ToLong(ZoomedExtent(GetDocument()->m_nWidth, m_nZoomStep)); }
LONG COrvanView::ZoomedHeight() const { return ToLong(ZoomedExtent(GetDocument()->m_nHeight, m_nZoomStep)); }

ViewMapping COrvanView::Mapping() const {
    ViewMapping mapping;
    mapping.step = m_nZoomStep;
    mapping.scrollX = m_hsi.nPos;
    mapping.scrollY = m_vsi.nPos;
    return mapping;
}

// Only what lands inside the clip box is made: a paint costs what the window shows, whatever
// the picture's size and the zoom. Reductions by a power of two come from the document's
// reduced copy, the others straight from the picture.
void COrvanView::DrawZoomed(HDC dc) {
    const COrvanDoc* doc = GetDocument();
    const LONG right = ZoomedWidth() - m_hsi.nPos, bottom = ZoomedHeight() - m_vsi.nPos;
    RECT clip;
    GetClipBox(dc, &clip);
    const LONG left = std::max<LONG>(clip.left, 0), top = std::max<LONG>(clip.top, 0);
    const LONG w = std::min({clip.right, right, m_cxClient}) - left;
    const LONG h = std::min({clip.bottom, bottom, m_cyClient}) - top;
    if (w > 0 && h > 0) {
        const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
        // Kept from paint to paint: a fresh block each time costs its pages' first touch.
        if (m_nScratch < stride * std::size_t(h)) {
            m_pScratch.reset(new (std::nothrow) BYTE[stride * std::size_t(h)]);
            m_nScratch = m_pScratch != nullptr ? stride * std::size_t(h) : 0;
        }
        BYTE* rows = m_pScratch.get();
        if (rows != nullptr) {
            // Bottom-up rows, as the bitmap conversion takes them: the top row is the last.
            BYTE* first = rows + stride * std::size_t(h - 1);
            const std::int64_t x0 = std::int64_t(left) + m_hsi.nPos, y0 = std::int64_t(top) + m_vsi.nPos;
            const ZoomStep& step = kZoomSteps[m_nZoomStep];
            if (step.num == 1 && ReducedCopy::Keeps(step.den)) {
                if (m_reduced == nullptr) m_reduced = ReducedCopy::Of(doc);
                m_reduced->Draw(doc->m_pBits, doc->m_nWidth, doc->m_nHeight, step.den, x0, y0, w, h, first,
                                -std::ptrdiff_t(stride));
            } else {
                ZoomPixels(doc->m_pBits, doc->m_nWidth, doc->m_nHeight, step.num, step.den, x0, y0, w, h, first,
                           -std::ptrdiff_t(stride));
            }
            BITMAPINFOHEADER info{};
            info.biSize = sizeof(info);
            info.biWidth = w;
            info.biHeight = h;
            info.biPlanes = 1;
            info.biBitCount = 24;
            info.biCompression = BI_RGB;
            HDC memDC = CreateCompatibleDC(dc);
            HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
            HGDIOBJ previous = SelectObject(memDC, bitmap);
            SetDIBits(memDC, bitmap, 0, UINT(h), rows, reinterpret_cast<const BITMAPINFO*>(&info),
                      DIB_RGB_COLORS);
            BitBlt(dc, left, top, w, h, memDC, 0, 0, SRCCOPY);
            SelectObject(memDC, previous);
            DeleteObject(bitmap);
            DeleteDC(memDC);
        }
    }
    PatBlt(dc, right, 0, m_cxClient - right, std::min(bottom, m_cyClient), WHITENESS);
    PatBlt(dc, 0, bottom, m_cxClient, m_cyClient - bottom, WHITENESS);
}

// The ranges are fitted here to the client size of the last draw, so that the position can be
// set at once; the next draw fits them again to the size it measures.
void COrvanView::ZoomTo(int step, BOOL fit, LONG x, LONG y) {
    step = std::clamp(step, 0, kZoomStepCount - 1);
    std::int64_t sx = 0, sy = 0;
    Mapping().KeepPoint(step, x, y, &sx, &sy);
    m_bFit = fit;
    m_zoomRest = 0;
    if (step == m_nZoomStep) return;
    m_nZoomStep = step;
    m_hsi.nMax = std::max<LONG>(ZoomedWidth() - m_cxClient, 0);
    m_vsi.nMax = std::max<LONG>(ZoomedHeight() - m_cyClient, 0);
    m_hsi.nPos = int(std::clamp<std::int64_t>(sx, 0, m_hsi.nMax));
    m_vsi.nPos = int(std::clamp<std::int64_t>(sy, 0, m_vsi.nMax));
    ZoomChanged();
    ApplyScroll();
}

void COrvanView::ZoomChanged() {
    CWnd* parent = GetParent();
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) frame->OnUpdateFrameTitle();
}

void COrvanView::ZoomTitle(char* out, int size) const {
    if (m_nZoomStep == kActualSize) {
        if (size > 0) out[0] = 0;
        return;
    }
    ZoomText(m_nZoomStep, out, size);
}

void COrvanView::OnZoomIn() { ZoomTo(m_nZoomStep + 1, FALSE, m_cxClient / 2, m_cyClient / 2); }
void COrvanView::OnZoomOut() { ZoomTo(m_nZoomStep - 1, FALSE, m_cxClient / 2, m_cyClient / 2); }
void COrvanView::OnZoomActual() { ZoomTo(kActualSize, FALSE, m_cxClient / 2, m_cyClient / 2); }

void COrvanView::OnZoomFit() {
    m_bFit = TRUE;
    Invalidate(FALSE);
}

void COrvanView::OnUpdateZoomFit(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck(m_bFit ? 1 : 0);
}

void COrvanView::OnUpdateIndicatorZoom(CCmdUI* ui) {
    char text[16];
    ZoomText(m_nZoomStep, text, int(sizeof text));
    ui->Enable(TRUE);
    ui->SetText(text);
}

// The picture changed: the reduced copy, shared with the document's other views, is made again
// as it is shown. The document repaints its windows itself.
void COrvanView::OnUpdate(CView*, LPARAM) {
    if (m_reduced != nullptr) m_reduced->Invalidate();
}

// A notch scrolls the desktop's number of lines; parts of notches, from a touchpad or a fine
// wheel, add up.
void COrvanView::WheelScroll(int bar, int delta) {
    int& rest = m_wheelRest[bar];
    rest += delta * int(GetWheelScrollLines()) * kWheelLine;
    const int pixels = rest / WHEEL_DELTA;
    rest -= pixels * WHEEL_DELTA;
    if (pixels == 0) return;
    if (bar == SB_VERT) {
        if (pixels > 0) ScrollUpBy(pixels); else ScrollDownBy(-pixels);
    } else {
        if (pixels > 0) ScrollRightBy(pixels); else ScrollLeftBy(-pixels);
    }
}

// Away from the user scrolls up, with Shift to the left; with Ctrl each notch is a zoom step
// about the pointer.
BOOL COrvanView::OnMouseWheel(UINT keys, short delta, POINT point) {
    if (keys & MK_CONTROL) {
        m_zoomRest += delta;
        const int steps = m_zoomRest / WHEEL_DELTA;
        if (steps == 0) return TRUE;
        const int rest = m_zoomRest - steps * WHEEL_DELTA;
        ZoomTo(m_nZoomStep + steps, FALSE, point.x, point.y);
        m_zoomRest = rest;
        return TRUE;
    }
    if (keys & MK_SHIFT)
        WheelScroll(SB_HORZ, -delta);
    else
        WheelScroll(SB_VERT, delta);
    return TRUE;
}

void COrvanView::OnMouseHWheel(UINT, short delta, POINT) { WheelScroll(SB_HORZ, delta); }

void COrvanView::OnLButtonDown(UINT, POINT point) {
    const COrvanDoc* doc = GetDocument();
    m_selection.Fit(doc->m_nWidth, doc->m_nHeight);
    std::int64_t x, y;
    Mapping().ImageFromWindow(point.x, point.y, &x, &y);
    m_selection.Start(x, y);
    Invalidate(FALSE);
}

void COrvanView::OnLButtonUp(UINT, POINT point) {
    if (!m_selection.Dragging()) return;
    std::int64_t x, y;
    Mapping().ImageFromWindow(point.x, point.y, &x, &y);
    m_selection.Follow(x, y);
    m_selection.End();
    Invalidate(FALSE);
}

void COrvanView::OnMButtonDown(UINT, POINT point) {
    m_bDragging = TRUE;
    m_ptDrag = point;
}

void COrvanView::OnMButtonUp(UINT, POINT) { m_bDragging = FALSE; }

// The picture follows the pointer, as far as the scroll ranges go.
void COrvanView::OnMouseMove(UINT keys, POINT point) {
    if (m_selection.Dragging() && (keys & MK_LBUTTON)) {
        std::int64_t x, y;
        Mapping().ImageFromWindow(point.x, point.y, &x, &y);
        const std::optional<SelectionRect> before = m_selection.Rect();
        m_selection.Follow(x, y);
        if (m_selection.Rect() != before) Invalidate(FALSE);
    }
    if (!m_bDragging || !(keys & MK_MBUTTON)) return;
    const int x = std::clamp(int(m_hsi.nPos - (point.x - m_ptDrag.x)), 0, std::max(m_hsi.nMax, 0));
    const int y = std::clamp(int(m_vsi.nPos - (point.y - m_ptDrag.y)), 0, std::max(m_vsi.nMax, 0));
    m_ptDrag = point;
    if (x == m_hsi.nPos && y == m_vsi.nPos) return;
    m_hsi.nPos = x;
    m_vsi.nPos = y;
    ApplyScroll();
}

std::optional<SelectionRect> COrvanView::Selected() {
    const COrvanDoc* doc = GetDocument();
    m_selection.Fit(doc->m_hBits != nullptr ? doc->m_nWidth : 0, doc->m_hBits != nullptr ? doc->m_nHeight : 0);
    return m_selection.Rect();
}

void COrvanView::ChangeSelection(void (Selection::*change)()) {
    const std::optional<SelectionRect> before = Selected();
    (m_selection.*change)();
    if (m_selection.Rect() != before) Invalidate(FALSE);
}

void COrvanView::GrowSelection(int dx, int dy) {
    const std::optional<SelectionRect> before = Selected();
    m_selection.Grow(dx, dy);
    if (m_selection.Rect() != before) Invalidate(FALSE);
}

void COrvanView::OnEditSelectAll() { ChangeSelection(&Selection::SelectAll); }
void COrvanView::OnSelectNone() { ChangeSelection(&Selection::Drop); }
void COrvanView::OnSelectGrowRight() { GrowSelection(1, 0); }
void COrvanView::OnSelectShrinkRight() { GrowSelection(-1, 0); }
void COrvanView::OnSelectGrowDown() { GrowSelection(0, 1); }
void COrvanView::OnSelectShrinkDown() { GrowSelection(0, -1); }

void COrvanView::OnEditCopy() {
    if (const std::optional<SelectionRect> rect = Selected())
        GetDocument()->CopyPart(LONG(rect->left), LONG(rect->top), LONG(rect->width), LONG(rect->height));
    else
        GetDocument()->OnEditCopy();
}

void COrvanView::OnEditCut() {
    if (const std::optional<SelectionRect> rect = Selected())
        GetDocument()->Cut(LONG(rect->left), LONG(rect->top), LONG(rect->width), LONG(rect->height));
}

// Through the command table's crop, so that it is one step of the history like any command.
void COrvanView::OnCrop() {
    const std::optional<SelectionRect> rect = Selected();
    if (!rect) return;
    const CommandArgs args{std::int32_t(rect->width), std::int32_t(rect->height), std::int32_t(rect->left),
                           std::int32_t(rect->top)};
    Report(GetDocument()->Run({FindCommand(ID_CROP), args}));
}

void COrvanView::OnUpdateEditCopy(CCmdUI* ui) { ui->Enable(GetDocument()->m_hBits != nullptr); }
void COrvanView::OnUpdateSelected(CCmdUI* ui) { ui->Enable(Selected().has_value()); }

void COrvanView::OnUpdateIndicatorSelection(CCmdUI* ui) {
    char text[64] = "";
    if (const std::optional<SelectionRect> rect = Selected()) {
        CString format;
        format.LoadString(IDS_SELECTION_PANE);
        std::snprintf(text, sizeof text, static_cast<LPCSTR>(format), static_cast<long long>(rect->width),
                      static_cast<long long>(rect->height), static_cast<long long>(rect->left),
                      static_cast<long long>(rect->top));
    }
    ui->Enable(TRUE);
    ui->SetText(text);
}
