// Classes that the framework makes on its own, such as a template's document, frame and view.
#pragma once

#include "cmdtarget.h"

struct CRuntimeClass {
    CCmdTarget* (*m_pfnCreateObject)();
    CCmdTarget* CreateObject() const { return m_pfnCreateObject(); }
};

template <class T>
const CRuntimeClass* RuntimeClassOf() {
    static const CRuntimeClass runtimeClass{[]() -> CCmdTarget* { return new T; }};
    return &runtimeClass;
}

#define RUNTIME_CLASS(T) RuntimeClassOf<T>()
