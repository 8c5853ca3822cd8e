// Windows of the framework: the base of frames, views and dialogs. Each CWnd owns a Qt widget
// made in Create and registered under its handle m_hWnd; the system's code sees only handles
// and these members.
#pragma once

#include <memory>

#include "platform/afx/cmdtarget.h"
#include "platform/afx/cstring.h"
#include "platform/afx/framework_ids.h"
#include "platform/win/types.h"

class QWidget;
class WindowLink;
class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;

struct CREATESTRUCT {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// A registered window class: class style, cursor, background and icon.
struct WindowClass {
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};
// Registers a window class and returns its name, as the framework's class registration does.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr, HICON icon = nullptr);
// The class registered under `name`, or null.
const WindowClass* AfxFindWndClass(LPCSTR name);

// What the framework hands a frame and its view while it makes them for a document.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CScrollBar;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);
    virtual BOOL DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Invalidate(BOOL erase = TRUE);
    void GetClientRect(LPRECT rect) const;
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL ShowWindow(int command);
    void UpdateWindow();
    void SetWindowText(LPCSTR text);
    CString GetWindowText() const;
    CWnd* GetParent() const { return parent_; }
    UINT GetDlgCtrlID() const { return id_; }

    // Message handlers, called by the window's widget.
    virtual int OnCreate(LPCREATESTRUCT cs);
    virtual void OnDestroy() {}
    // The last call a window gets, once its handle is gone; windows that own themselves delete
    // themselves here. Not called when Create fails: the object stays the caller's.
    virtual void PostNcDestroy() {}
    virtual void OnPaint();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    // The wheel, vertical and horizontal: `delta` in WHEEL_DELTA a notch, positive away from the
    // user and to the right, at `point` in the client area's device pixels.
    virtual BOOL OnMouseWheel(UINT keys, short delta, POINT point);
    virtual void OnMouseHWheel(UINT keys, short delta, POINT point);
    virtual void OnLButtonDown(UINT keys, POINT point);
    virtual void OnLButtonUp(UINT keys, POINT point);
    virtual void OnMButtonDown(UINT keys, POINT point);
    virtual void OnMButtonUp(UINT keys, POINT point);
    // The pointer moved while a button was held.
    virtual void OnMouseMove(UINT keys, POINT point);

    // The widget behind the window; for the Qt part of the platform only.
    QWidget* Widget() const { return widget_; }

    HWND m_hWnd = nullptr;

protected:
    // Makes the widget of this kind of window; the base makes a plain child widget.
    virtual QWidget* MakeWidget(const CREATESTRUCT& cs, QWidget* parent);
    // Registers a widget made elsewhere under a handle of this window.
    void AttachWidget(QWidget* widget);

private:
    // The handle is stale from now on.
    void DropHandle();

    QWidget* widget_ = nullptr;
    // What the handle stands for, from AttachWidget until the handle is dropped.
    std::unique_ptr<WindowLink> link_;
    CWnd* parent_ = nullptr;
    UINT id_ = 0;
};
