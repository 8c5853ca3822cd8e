#include <cstdio>
#include <map>
#include <string>

#include "wnd.h"

namespace {

std::map<std::string, WindowClass>& Classes() {
    static std::map<std::string, WindowClass> classes;
    return classes;
}

}  // namespace

// The name tells the attributes apart, so the same attributes give the same class.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    auto [it, added] = Classes().try_emplace(name, WindowClass{classStyle, cursor, background, icon});
    return it->first.c_str();
}

const WindowClass* AfxFindWndClass(LPCSTR name) {
    if (name == nullptr) return nullptr;
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}
