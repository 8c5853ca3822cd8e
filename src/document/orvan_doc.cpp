#include "orvan_doc.h"

#include <cstring>

#include "effect_table.h"
#include "platform/win/clipboard.h"
#include "platform/win/memory.h"
#include "resources/resource_ids.h"

COrvanDoc::COrvanDoc() : m_hWndView(nullptr), m_pBits(nullptr), m_hBits(nullptr), m_nWidth(0), m_nHeight(0) {
    // A document that never held an image still saves a defined header.
    std::memset(&m_bmi, 0, sizeof m_bmi);
}

COrvanDoc::~COrvanDoc() {
    GlobalUnlock(m_hBits);
    GlobalFree(m_hBits);
}

BOOL COrvanDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void COrvanDoc::Empty() {
    if (m_hBits != nullptr) {
        GlobalUnlock(m_hBits);
        GlobalFree(m_hBits);
    }
    m_nHeight = 0;
    m_nWidth = 0;
    m_pBits = nullptr;
    m_hBits = nullptr;
}

// Saving is left to the framework, but not while there is no image: a file that failed to load
// must not be overwritten by an empty one.
void COrvanDoc::OnUpdateFileSave(CCmdUI* ui) { ui->Enable(m_hBits != nullptr); }

BOOL COrvanDoc::OnCmdMsg(UINT id, CCmdUI* ui) {
    // The document pastes a picture; files from a file manager are the application's to open.
    if (id == ID_EDIT_PASTE && !IsClipboardFormatAvailable(CF_BITMAP) && IsClipboardFormatAvailable(CF_HDROP))
        return FALSE;
    static const CommandEntry<COrvanDoc> kCommands[] = {
        {ID_FILE_SAVE, nullptr, &COrvanDoc::OnUpdateFileSave},
        {ID_FILE_SAVE_AS, nullptr, &COrvanDoc::OnUpdateFileSave},
        {ID_EDIT_COPY, &COrvanDoc::OnEditCopy, &COrvanDoc::OnUpdateEditCopy},
        {ID_EDIT_PASTE, &COrvanDoc::OnEditPaste, &COrvanDoc::OnUpdateEditPaste},
    };
    for (const EffectCommand& effect : kEffectCommands)
        if (effect.id == id) {
            if (ui == nullptr)
                (this->*effect.handler)();
            else
                ui->Enable(TRUE);
            return TRUE;
        }
    return DispatchCommand(this, kCommands, id, ui) || CDocument::OnCmdMsg(id, ui);
}
