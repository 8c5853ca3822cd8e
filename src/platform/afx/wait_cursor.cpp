#include "wait_cursor.h"

namespace {

WaitCursorHandler& Handler() {
    static WaitCursorHandler handler = nullptr;
    return handler;
}

}  // namespace

void AfxSetWaitCursorHandler(WaitCursorHandler handler) { Handler() = handler; }

CWaitCursor::CWaitCursor() {
    if (Handler() != nullptr) Handler()(1);
}

CWaitCursor::~CWaitCursor() {
    if (Handler() != nullptr) Handler()(-1);
}
