#include "window.h"

#include <unordered_map>

#include "gdi.h"
#include "surface.h"

namespace {

struct Windows {
    std::unordered_map<std::uintptr_t, WindowImpl*> windows;
    std::uintptr_t next = 0x10;
};

Windows& TheWindows() {
    static Windows windows;
    return windows;
}

}  // namespace

HWND RegisterWindow(WindowImpl* window) {
    Windows& w = TheWindows();
    std::uintptr_t id = w.next;
    w.next += 0x10;
    w.windows.emplace(id, window);
    return reinterpret_cast<HWND>(id);
}

void UnregisterWindow(HWND hwnd) { TheWindows().windows.erase(reinterpret_cast<std::uintptr_t>(hwnd)); }

WindowImpl* WindowFromHandle(HWND hwnd) {
    auto& windows = TheWindows().windows;
    auto it = windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == windows.end() ? nullptr : it->second;
}

BOOL IsWindow(HWND hwnd) { return WindowFromHandle(hwnd) != nullptr; }

HDC GetDC(HWND) { return CreateScreenDC(); }

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc); }

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    WindowImpl* window = WindowFromHandle(hwnd);
    if (window == nullptr) return FALSE;
    window->Invalidate(rect, erase != FALSE);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowImpl* window = WindowFromHandle(hwnd);
    if (window == nullptr || rect == nullptr) return FALSE;
    *rect = window->ClientRect();
    return TRUE;
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    WindowImpl* window = WindowFromHandle(hwnd);
    if (window == nullptr || info == nullptr) return 0;
    window->SetScrollInfo(bar, *info, redraw != FALSE);
    return info->nPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    WindowImpl* window = WindowFromHandle(hwnd);
    return window != nullptr && info != nullptr && window->GetScrollInfo(bar, *info);
}

BOOL ShowWindow(HWND hwnd, int command) {
    WindowImpl* window = WindowFromHandle(hwnd);
    if (window == nullptr) return FALSE;
    window->Show(command);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowImpl* window = WindowFromHandle(hwnd);
    if (window == nullptr) return FALSE;
    window->Update();
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) { return reinterpret_cast<HCURSOR>(const_cast<char*>(name)); }
