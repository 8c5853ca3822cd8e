// Window handles and the window services that the system calls. The windows themselves live
// in the Qt part of the platform, which registers each under a handle; a handle whose window is
// gone finds nothing, so every call on it is harmless. Client rectangles and repainted
// rectangles are in device pixels, whatever the scale of the screen; the places and sizes that
// windows are made with follow the desktop's scale, as the rest of its windows do.
#pragma once

#include "types.h"

class WindowImpl {
public:
    virtual ~WindowImpl() = default;
    virtual void Invalidate(const RECT* rect, bool erase) = 0;
    virtual RECT ClientRect() const = 0;
    virtual void SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) = 0;
    virtual bool GetScrollInfo(int bar, SCROLLINFO& info) const = 0;
    virtual void Show(int command) = 0;
    virtual void Update() = 0;
};

HWND RegisterWindow(WindowImpl* window);
void UnregisterWindow(HWND hwnd);
WindowImpl* WindowFromHandle(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// A context of the window's screen. It serves as the base of compatible contexts and bitmaps;
// a window that is gone gives a screen context all the same.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL GetClientRect(HWND hwnd, RECT* rect);
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
BOOL ShowWindow(HWND hwnd, int command);
BOOL UpdateWindow(HWND hwnd);

// The lines that one notch of the mouse wheel scrolls, as the desktop sets it.
UINT GetWheelScrollLines();

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
