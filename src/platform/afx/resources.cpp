#include "resources.h"

namespace {

template <class T>
const T* FindById(std::span<const T> table, UINT id) {
    for (const T& entry : table)
        if (entry.id == id) return &entry;
    return nullptr;
}

const ResourceSet*& Current() {
    static const ResourceSet empty{};
    static const ResourceSet* set = &empty;
    return set;
}

}  // namespace

void AfxSetResourceSet(const ResourceSet& set) { Current() = &set; }

const ResourceSet& AfxGetResourceSet() { return *Current(); }

const char* AfxFindString(UINT id) {
    const StringResource* s = FindById(AfxGetResourceSet().strings, id);
    return s == nullptr ? nullptr : s->text;
}

const MenuResource* AfxFindMenu(UINT id) { return FindById(AfxGetResourceSet().menus, id); }
const AcceleratorResource* AfxFindAccelerators(UINT id) { return FindById(AfxGetResourceSet().accelerators, id); }
const ToolbarResource* AfxFindToolbar(UINT id) { return FindById(AfxGetResourceSet().toolbars, id); }
const DialogResource* AfxFindDialog(UINT id) { return FindById(AfxGetResourceSet().dialogs, id); }
const IconResource* AfxFindIcon(UINT id) { return FindById(AfxGetResourceSet().icons, id); }
