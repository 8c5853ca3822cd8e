#include "wnd.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "platform/win/qt/window_widget.h"
#include "platform/win/window.h"
#include "window_link.h"

namespace {

// Each window's widget carries its handle, so that the windows inside a window can be found.
constexpr const char* kHandleProperty = "orvanHwnd";

CWnd* WndOfWidget(const QWidget* widget) {
    QVariant handle = widget->property(kHandleProperty);
    if (!handle.isValid()) return nullptr;
    WindowLink* link = WindowLink::Find(reinterpret_cast<HWND>(handle.value<quintptr>()));
    return link == nullptr ? nullptr : &link->Wnd();
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() { DestroyWindow(); }

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context) {
    if (widget_ != nullptr) return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = context;
    cs.hwndParent = parent == nullptr ? nullptr : parent->m_hWnd;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    if (!PreCreateWindow(cs)) return FALSE;
    QWidget* widget = MakeWidget(cs, parent == nullptr ? nullptr : parent->Widget());
    if (widget == nullptr) return FALSE;
    parent_ = parent;
    id_ = id;
    if (cs.cx > 0 && cs.cy > 0) widget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    if (cs.lpszName != nullptr) widget->setWindowTitle(QString::fromUtf8(cs.lpszName));
    AttachWidget(widget);
    if (OnCreate(&cs) == -1) {
        // A window that failed to be made is not a window yet: the object stays the caller's.
        DropHandle();
        widget_ = nullptr;
        delete widget;
        return FALSE;
    }
    // A child without WS_VISIBLE stays hidden when its parent shows.
    if (cs.style & WS_VISIBLE)
        widget->show();
    else if (!widget->isWindow())
        widget->hide();
    return TRUE;
}

QWidget* CWnd::MakeWidget(const CREATESTRUCT& cs, QWidget* parent) {
    WindowWidget::Look look;
    if (const WindowClass* windowClass = AfxFindWndClass(cs.lpszClass)) {
        look.eraseBackground = windowClass->background != nullptr;
        look.redrawOnResize = (windowClass->style & (CS_HREDRAW | CS_VREDRAW)) != 0;
        look.arrowCursor = windowClass->cursor == LoadCursor(nullptr, IDC_ARROW);
    }
    return new WindowWidget(parent, look);
}

void CWnd::AttachWidget(QWidget* widget) {
    widget_ = widget;
    link_ = std::make_unique<WindowLink>(*this, *widget);
    m_hWnd = RegisterWindow(link_.get());
    widget->setProperty(kHandleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(m_hWnd)));
    // A widget that goes with its parent takes its window along.
    link_->gone = QObject::connect(widget, &QObject::destroyed, [this] {
        link_->WidgetGone();
        widget_ = nullptr;
        OnDestroy();
        DropHandle();
        PostNcDestroy();
    });
}

void CWnd::DropHandle() {
    link_.reset();
    UnregisterWindow(m_hWnd);
    m_hWnd = nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (widget_ == nullptr) return FALSE;
    // The windows inside this one end first, innermost first, as their widgets go with it.
    QList<QWidget*> inside = widget_->findChildren<QWidget*>();
    std::reverse(inside.begin(), inside.end());
    for (QWidget* child : inside)
        if (CWnd* wnd = WndOfWidget(child)) wnd->DestroyWindow();
    OnDestroy();
    QWidget* widget = widget_;
    link_->Release();
    widget_ = nullptr;
    widget->setProperty(kHandleProperty, QVariant());
    widget->hide();
    // Later, as this may be called from the widget's own event handlers.
    widget->deleteLater();
    DropHandle();
    PostNcDestroy();
    return TRUE;
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }

void CWnd::GetClientRect(LPRECT rect) const {
    if (!::GetClientRect(m_hWnd, rect)) *rect = RECT{0, 0, 0, 0};
}

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
    if (!IsWindow(m_hWnd)) return FALSE;
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
}

BOOL CWnd::ShowWindow(int command) {
    BOOL wasVisible = widget_ != nullptr && widget_->isVisible();
    ::ShowWindow(m_hWnd, command);
    return wasVisible;
}

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

void CWnd::SetWindowText(LPCSTR text) {
    if (widget_ != nullptr) widget_->setWindowTitle(QString::fromUtf8(text == nullptr ? "" : text));
}

CString CWnd::GetWindowText() const {
    return widget_ == nullptr ? CString() : CString(widget_->windowTitle().toStdString());
}

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnPaint() {}
void CWnd::OnSize(UINT, int, int) {}
BOOL CWnd::OnMouseWheel(UINT, short, POINT) { return FALSE; }
void CWnd::OnMouseHWheel(UINT, short, POINT) {}
void CWnd::OnLButtonDown(UINT, POINT) {}
void CWnd::OnLButtonUp(UINT, POINT) {}
void CWnd::OnMButtonDown(UINT, POINT) {}
void CWnd::OnMButtonUp(UINT, POINT) {}
void CWnd::OnMouseMove(UINT, POINT) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}
