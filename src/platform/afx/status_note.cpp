#include "status_note.h"

namespace {

StatusNoteHandler& Handler() {
    static StatusNoteHandler handler = nullptr;
    return handler;
}

}  // namespace

void AfxSetStatusNoteHandler(StatusNoteHandler handler) { Handler() = handler; }

void AfxShowStatusNote(LPCSTR text) {
    if (Handler() != nullptr) Handler()(text);
}
