// The view base: a window that shows one document, draws through OnDraw for the screen, the
// printer and print preview, and routes commands to its document.
#pragma once

#include "platform/afx/document.h"
#include "wnd.h"

class CDocument;
class QPrinter;

// A device context handed to OnDraw.
class CDC {
public:
    explicit CDC(HDC dc, bool printing = false) : m_hDC(dc), printing_(printing) {}
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL IsPrinting() const { return printing_; }
    HDC m_hDC;

private:
    bool printing_;
};

struct CPrintInfo {
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    UINT m_nCurPage = 1;
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
    BOOL m_bContinuePrinting = TRUE;
    // The job's printer, for the Qt part of the platform.
    QPrinter* m_pPrinter = nullptr;
};

class CView : public CWnd, public DocumentWatcher {
public:
    CView();
    ~CView() override;

    // Creates the window and, from the creation context, joins the document.
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void OnDraw(CDC* dc) = 0;
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnInitialUpdate() {}
    // The document's content changed (UpdateAllViews): the whole window is repainted.
    virtual void OnUpdate(CView* sender, LPARAM hint);
    void DocumentTitleChanged(CDocument&) override {}
    void DocumentUpdated(CDocument&, CView* sender, LPARAM hint) override;

    // The framework's print dialog; FALSE when the user cancels it.
    BOOL DoPreparePrinting(CPrintInfo* info);
    void OnFilePrint();
    void OnFilePrintPreview();

    // Commands go to the view first, then to its document.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    CDocument* GetDocument() const { return m_pDocument; }

    void OnPaint() override;
    // A view belongs to its window: it is deleted when the window goes.
    void PostNcDestroy() override;

protected:
    CDocument* m_pDocument = nullptr;
};
