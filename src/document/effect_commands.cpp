#include "image_bytes.h"
#include "orvan_doc.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/memory.h"
#include "platform/win/window.h"

// Every window of the document shows the new pixels, not only the one whose handle it keeps.
void COrvanDoc::Repaint(BOOL erase) {
    InvalidateRect(m_hWndView, nullptr, erase);
    InvalidateViews(erase, m_hWndView);
}

// A new block is filled before the old one goes; without it the image stays as it was.
Result COrvanDoc::Run(const CommandCall& call) {
    if (m_hBits == nullptr) return Result::Done();
    const ImageCommand& command = *call.command;
    CWaitCursor wait;
    const UINT width = UINT(m_nWidth), height = UINT(m_nHeight);
    if (command.kind != CommandKind::NewBlock) {
        command.inPlace(m_pBits, width, height, call.args);
        Repaint(FALSE);
        return Result::Done();
    }
    if (command.fits != nullptr && !command.fits(width, height, call.args)) return Result::Unfit();
    const BlockSize size = command.size ? command.size(width, height, call.args) : BlockSize{width, height};
    if (!ImageFits(size.width, size.height)) return Result::OutOfMemory();
    HGLOBAL hNew =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(UINT(ImageBytes(LONG(size.width), LONG(size.height)))));
    auto* pNew = static_cast<BYTE*>(GlobalLock(hNew));
    if (pNew == nullptr) {
        GlobalFree(hNew);
        return Result::OutOfMemory();
    }
    if (!command.newBlock(m_pBits, width, height, pNew, size, call.args)) {
        GlobalUnlock(hNew);
        GlobalFree(hNew);
        return Result::OutOfMemory();
    }
    GlobalUnlock(m_hBits);
    GlobalFree(m_hBits);
    m_pBits = pNew;
    m_hBits = hNew;
    if (size.width != width || size.height != height) {
        m_nWidth = LONG(size.width);
        m_nHeight = LONG(size.height);
        m_bmi.bmiHeader = ImageHeader(m_nWidth, m_nHeight);
    }
    Repaint(FALSE);
    return Result::Done();
}
