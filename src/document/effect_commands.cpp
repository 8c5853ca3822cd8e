#include "orvan_doc.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/window.h"

// Every window of the document shows the new pixels, not only the one whose handle it keeps.
void COrvanDoc::Repaint(BOOL erase) {
    InvalidateRect(m_hWndView, nullptr, erase);
    InvalidateViews(erase, m_hWndView);
    UpdateAllViews(nullptr);
}

// A new block is filled before the old one goes; without it the image stays as it was.
Result COrvanDoc::Run(const CommandCall& call) {
    if (m_hBits == nullptr) return Result::Done();
    CWaitCursor wait;
    Picture picture = CurrentPicture();
    if (history_.Apply(call, picture) == StepResult::NoMemory) return Result::OutOfMemory();
    TakePicture(picture);
    Repaint(FALSE);
    return Result::Done();
}
