// Copy and paste of the whole image through the clipboard's bitmap format.
#include "error_report.h"
#include "image_bytes.h"
#include "orvan_doc.h"
#include "platform/afx/cstring.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/clipboard.h"
#include "platform/win/gdi.h"
#include "platform/win/memory.h"
#include "platform/win/window.h"
#include "resources/resource_ids.h"

void COrvanDoc::OnUpdateEditCopy(CCmdUI* ui) { ui->Enable(m_hBits != nullptr); }

void COrvanDoc::OnUpdateEditPaste(CCmdUI* ui) {
    if (!OpenClipboard(m_hWndView)) {
        ui->Enable(FALSE);
        return;
    }
    HANDLE bitmap = GetClipboardData(CF_BITMAP);
    CloseClipboard();
    ui->Enable(bitmap != nullptr);
}

void COrvanDoc::OnEditCopy() {
    CWaitCursor wait;
    HDC screen = GetDC(m_hWndView);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, m_nWidth, m_nHeight);
    if (memory == nullptr || bitmap == nullptr) {
        ReportError(IDS_OUT_OF_MEMORY);
        ReleaseDC(m_hWndView, screen);
        DeleteObject(bitmap);
        DeleteDC(memory);
        return;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SetDIBits(memory, bitmap, 0, UINT(m_nHeight), m_pBits, Info(), DIB_RGB_COLORS);
    SelectObject(memory, previous);
    DeleteDC(memory);
    if (OpenClipboard(m_hWndView)) {
        EmptyClipboard();
        // A bitmap that the clipboard refuses stays ours to delete.
        if (SetClipboardData(CF_BITMAP, bitmap) == nullptr) DeleteObject(bitmap);
        CloseClipboard();
    } else {
        DeleteObject(bitmap);
    }
    ReleaseDC(m_hWndView, screen);
}

void COrvanDoc::OnEditPaste() {
    CWaitCursor wait;
    CString title;
    title.LoadString(IDS_PASTED_TITLE);
    if (!OpenClipboard(m_hWndView)) return;
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP record{};
    // The clipboard's data becomes a bitmap only here, and data that does not is no bitmap: the
    // document changes only once there is a picture to put in it.
    if (bitmap == nullptr || GetObject(bitmap, sizeof record, &record) == 0) {
        CloseClipboard();
        return;
    }
    HDC screen = GetDC(m_hWndView);
    HDC memory = CreateCompatibleDC(screen);
    Picture fresh;
    bool pasted = false;
    // A bitmap whose block the 32-bit size arithmetic cannot hold is refused like a failed
    // allocation, and so is one whose rows cannot all be read.
    if (memory != nullptr && ImageFits(record.bmWidth, record.bmHeight)) {
        BITMAPINFO256 info{};
        info.bmiHeader = ImageHeader(record.bmWidth, record.bmHeight);
        fresh.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(UINT(ImageBytes(record.bmWidth, record.bmHeight))));
        fresh.bits = static_cast<BYTE*>(GlobalLock(fresh.block));
        if (fresh.bits != nullptr) {
            fresh.width = record.bmWidth;
            fresh.height = record.bmHeight;
            pasted = GetDIBits(memory, bitmap, 0, UINT(fresh.height), fresh.bits, reinterpret_cast<BITMAPINFO*>(&info),
                               DIB_RGB_COLORS) == fresh.height;
        } else {
            GlobalFree(fresh.block);
            fresh = {};
        }
    }
    CloseClipboard();
    DeleteDC(memory);
    ReleaseDC(m_hWndView, screen);
    // A paste that cannot complete leaves the document empty, as a step that undo takes back.
    if (!pasted) FreePicture(fresh);
    Picture picture = CurrentPicture();
    history_.Replace(ID_EDIT_PASTE, picture, fresh);
    TakePicture(picture);
    if (!pasted) ReportError(IDS_OUT_OF_MEMORY);
    Repaint(TRUE);
    if (pasted) SetTitle(title);
}
