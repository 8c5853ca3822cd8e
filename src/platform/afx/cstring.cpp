#include "cstring.h"

#include "resources.h"

BOOL CString::LoadString(UINT id) {
    const char* text = AfxFindString(id);
    text_ = text == nullptr ? "" : text;
    return text != nullptr;
}
