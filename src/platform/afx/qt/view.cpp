#include "view.h"

#include "platform/afx/document.h"
#include "window_link.h"

CView::CView() = default;

CView::~CView() {
    if (m_pDocument == nullptr) return;
    m_pDocument->RemoveWatcher(this);
    m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                   CCreateContext* context) {
    CDocument* document = context == nullptr ? nullptr : context->m_pCurrentDoc;
    if (document != nullptr) {
        m_pDocument = document;
        document->AddView(this);
        document->AddWatcher(this);
    }
    BOOL created = CWnd::Create(className, windowName, style, rect, parent, id, context);
    if (created && document != nullptr) document->SetViewWindow(this, m_hWnd);
    if (!created && document != nullptr) {
        document->RemoveWatcher(this);
        document->RemoveView(this);
        m_pDocument = nullptr;
    }
    return created;
}

void CView::OnUpdate(CView*, LPARAM) { Invalidate(TRUE); }

void CView::DocumentUpdated(CDocument&, CView* sender, LPARAM hint) {
    if (sender != this) OnUpdate(sender, hint);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
    WindowLink* link = WindowLink::Find(m_hWnd);
    HDC dc = link == nullptr ? nullptr : link->PaintDC();
    if (dc == nullptr) return;
    CDC paintDC(dc);
    OnDraw(&paintDC);
}

BOOL CView::OnCmdMsg(UINT id, CCmdUI* ui) {
    if (CWnd::OnCmdMsg(id, ui)) return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, ui);
}

BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
