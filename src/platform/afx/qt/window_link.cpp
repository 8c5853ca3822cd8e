#include "window_link.h"

#include "platform/win/qt/device_pixels.h"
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

QRect WindowLink::Client() const { return windowWidget_ != nullptr ? windowWidget_->Client() : widget_->rect(); }

// The rectangle is in the client area's device pixels; the widget repaints what covers it.
void WindowLink::Invalidate(const RECT* rect, bool) {
    if (widget_ == nullptr) return;
    const QRect client = Client();
    const QRect device = DeviceRect(*widget_, client);
    QRect part(QPoint(0, 0), device.size());
    if (rect != nullptr) part &= QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    if (part.isEmpty()) return;
    widget_->update(CoveringRect(*widget_, part.translated(device.topLeft())) & client);
}

RECT WindowLink::ClientRect() const {
    if (widget_ == nullptr) return RECT{0, 0, 0, 0};
    const QRect device = DeviceRect(*widget_, Client());
    return RECT{0, 0, device.width(), device.height()};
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

void WindowLink::Wheel(bool vertical, int delta, UINT keys, int x, int y) {
    if (vertical)
        wnd_.OnMouseWheel(keys, short(delta), POINT{x, y});
    else
        wnd_.OnMouseHWheel(keys, short(delta), POINT{x, y});
}

void WindowLink::Button(bool left, bool down, UINT keys, int x, int y) {
    const POINT point{x, y};
    if (left && down)
        wnd_.OnLButtonDown(keys, point);
    else if (left)
        wnd_.OnLButtonUp(keys, point);
    else if (down)
        wnd_.OnMButtonDown(keys, point);
    else
        wnd_.OnMButtonUp(keys, point);
}

void WindowLink::MouseMoved(UINT keys, int x, int y) { wnd_.OnMouseMove(keys, POINT{x, y}); }
