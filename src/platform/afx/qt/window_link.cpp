#include "window_link.h"

#include "wnd.h"

WindowLink::WindowLink(CWnd& wnd, QWidget& widget)
    : wnd_(wnd), widget_(&widget), windowWidget_(qobject_cast<WindowWidget*>(&widget)) {
    if (windowWidget_ != nullptr) windowWidget_->SetOwner(this);
}

WindowLink::~WindowLink() { Release(); }

WindowLink* WindowLink::Find(HWND hwnd) { return dynamic_cast<WindowLink*>(WindowFromHandle(hwnd)); }

void WindowLink::Release() {
    QObject::disconnect(gone);
    if (windowWidget_ != nullptr && widget_ != nullptr) windowWidget_->SetOwner(nullptr);
    widget_ = nullptr;
    windowWidget_ = nullptr;
}

void WindowLink::WidgetGone() {
    widget_ = nullptr;
    windowWidget_ = nullptr;
}

void WindowLink::Invalidate(const RECT* rect, bool) {
    if (widget_ == nullptr) return;
    RECT c = ClientRect();
    QRect client(c.left, c.top, c.right - c.left, c.bottom - c.top);
    if (rect != nullptr) client &= QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    widget_->update(client);
}

RECT WindowLink::ClientRect() const {
    if (widget_ == nullptr) return RECT{0, 0, 0, 0};
    QRect client = windowWidget_ != nullptr ? windowWidget_->Client() : widget_->rect();
    return RECT{0, 0, client.width(), client.height()};
}

void WindowLink::SetScrollInfo(int bar, const SCROLLINFO& info, bool) {
    if (windowWidget_ != nullptr) windowWidget_->SetScrollInfo(bar, info);
}

bool WindowLink::GetScrollInfo(int bar, SCROLLINFO& info) const {
    return windowWidget_ != nullptr && windowWidget_->GetScrollInfo(bar, info);
}

void WindowLink::Show(int command) {
    if (widget_ == nullptr) return;
    widget_->setVisible(command != SW_HIDE);
}

void WindowLink::Update() {
    if (widget_ != nullptr) widget_->repaint();
}

void WindowLink::Paint(HDC dc) {
    paintDC_ = dc;
    wnd_.OnPaint();
    paintDC_ = nullptr;
}

void WindowLink::Scroll(int bar, UINT code, int pos) {
    if (bar == SB_HORZ)
        wnd_.OnHScroll(code, UINT(pos), nullptr);
    else
        wnd_.OnVScroll(code, UINT(pos), nullptr);
}

void WindowLink::ClientResized(int cx, int cy) { wnd_.OnSize(0, cx, cy); }
