// What the handle of a CWnd stands for: the window services over its widget, and the widget's
// events handed to the CWnd's handlers.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "platform/win/qt/window_widget.h"
#include "platform/win/window.h"

class CWnd;

class WindowLink final : public WindowImpl, public WindowWidget::Owner {
public:
    WindowLink(CWnd& wnd, QWidget& widget);
    ~WindowLink() override;

    // The link under `hwnd`, or null for a stale handle.
    static WindowLink* Find(HWND hwnd);

    CWnd& Wnd() const { return wnd_; }
    // The context of the paint in progress, else null.
    HDC PaintDC() const { return paintDC_; }
    // Stops listening to the widget, which goes on its own from now on.
    void Release();
    // The widget is being destroyed: nothing of it may be touched any more.
    void WidgetGone();

    void Invalidate(const RECT* rect, bool erase) override;
    RECT ClientRect() const override;
    void SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) override;
    bool GetScrollInfo(int bar, SCROLLINFO& info) const override;
    void Show(int command) override;
    void Update() override;

    void Paint(HDC dc) override;
    void Scroll(int bar, UINT code, int pos) override;
    void ClientResized(int cx, int cy) override;
    void Wheel(bool vertical, int delta, UINT keys, int x, int y) override;
    void Button(bool left, bool down, UINT keys, int x, int y) override;
    void MouseMoved(UINT keys, int x, int y) override;

    QMetaObject::Connection gone;

private:
    // The client area in the widget's own coordinates.
    QRect Client() const;

    CWnd& wnd_;
    QPointer<QWidget> widget_;
    WindowWidget* windowWidget_;
    HDC paintDC_ = nullptr;
};
