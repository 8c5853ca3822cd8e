// Copy, cut and paste through the clipboard's bitmap format.
#include <memory>
#include <new>

#include "command_result.h"
#include "effects/geometry.h"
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
    CopyBits(m_pBits, Info());
}

bool COrvanDoc::CopyPart(LONG left, LONG top, LONG width, LONG height) {
    if (m_hBits == nullptr || left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > m_nWidth ||
        top + height > m_nHeight)
        return false;
    CWaitCursor wait;
    std::unique_ptr<BYTE[]> part(new (std::nothrow) BYTE[std::size_t(ImageBytes(width, height))]);
    if (part == nullptr) {
        ReportError(IDS_OUT_OF_MEMORY);
        return false;
    }
    CropBits(m_pBits, part.get(), UINT(m_nWidth), UINT(m_nHeight), UINT(left), UINT(top), UINT(width), UINT(height));
    BITMAPINFO256 info{};
    info.bmiHeader = ImageHeader(width, height);
    return CopyBits(part.get(), reinterpret_cast<const BITMAPINFO*>(&info));
}

void COrvanDoc::Cut(LONG left, LONG top, LONG width, LONG height) {
    if (!CopyPart(left, top, width, height)) return;
    Report(Run({&CutFillCommand(), {std::int32_t(width), std::int32_t(height), std::int32_t(left), std::int32_t(top)}}));
}

// The rows become a bitmap of the screen, which the clipboard then owns.
bool COrvanDoc::CopyBits(const BYTE* bits, const BITMAPINFO* info) {
    const LONG width = info->bmiHeader.biWidth, height = info->bmiHeader.biHeight;
    HDC screen = GetDC(m_hWndView);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    if (memory == nullptr || bitmap == nullptr) {
        ReportError(IDS_OUT_OF_MEMORY);
        ReleaseDC(m_hWndView, screen);
        DeleteObject(bitmap);
        DeleteDC(memory);
        return false;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SetDIBits(memory, bitmap, 0, UINT(height), bits, info, DIB_RGB_COLORS);
    SelectObject(memory, previous);
    DeleteDC(memory);
    bool copied = false;
    if (OpenClipboard(m_hWndView)) {
        EmptyClipboard();
        // A bitmap that the clipboard refuses stays ours to delete.
        copied = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
        if (!copied) DeleteObject(bitmap);
        CloseClipboard();
    } else {
        DeleteObject(bitmap);
    }
    ReleaseDC(m_hWndView, screen);
    return copied;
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
