// Undo and redo: the document's picture steps through its history, and the modified flag
// follows it.
#include <string>

#include "error_report.h"
#include "image_bytes.h"
#include "orvan_doc.h"
#include "platform/afx/framework_ids.h"
#include "platform/afx/resources.h"
#include "platform/afx/status_note.h"
#include "platform/afx/wait_cursor.h"
#include "resources/resource_ids.h"

namespace {

// The command's name as its menu item gives it, without its access key and keys.
std::string StepName(UINT id) {
    const MenuResource* menu = AfxFindMenu(IDR_ORVANTYPE);
    if (menu == nullptr) return {};
    for (const MenuEntryResource& entry : menu->entries)
        if (entry.kind == MenuEntryKind::Command && entry.id == id) {
            std::string name = entry.text;
            name = name.substr(0, name.find('\t'));
            return name.substr(0, name.find("(&"));
        }
    return {};
}

// The first line of the prompt of `id`, or the step named in `format` ("%s" stands for it).
void SetStepPrompt(CCmdUI* ui, UINT step, UINT defaultPrompt, UINT format) {
    std::string prompt;
    const std::string name = step == 0 ? std::string() : StepName(step);
    if (name.empty()) {
        const char* text = AfxFindString(defaultPrompt);
        prompt = text == nullptr ? std::string() : std::string(text).substr(0, std::string(text).find('\n'));
    } else if (const char* text = AfxFindString(format)) {
        prompt = text;
        prompt.replace(prompt.find("%s"), 2, name);
    }
    ui->SetPrompt(prompt.c_str());
}

}  // namespace

void COrvanDoc::TakePicture(const Picture& picture) {
    if (picture.block != nullptr) m_bmi.bmiHeader = ImageHeader(picture.width, picture.height);
    m_hBits = picture.block;
    m_pBits = picture.bits;
    m_nWidth = picture.width;
    m_nHeight = picture.height;
    SetModifiedFlag(!history_.AtSaved());
}

// Undoing a paste may change the size: the windows are then erased as a paste erases them.
void COrvanDoc::ShowStep(const Picture& picture) {
    const bool resized = picture.width != m_nWidth || picture.height != m_nHeight;
    TakePicture(picture);
    Repaint(resized);
}

BOOL COrvanDoc::OnSaveDocument(LPCSTR path) {
    if (!CDocument::OnSaveDocument(path)) return FALSE;
    history_.MarkSaved();
    return TRUE;
}

void COrvanDoc::OnEditUndo() {
    if (!history_.CanUndo()) return;
    CWaitCursor wait;
    Picture picture = CurrentPicture();
    history_.Undo(picture);
    ShowStep(picture);
}

void COrvanDoc::OnEditRedo() {
    if (!history_.CanRedo()) return;
    CWaitCursor wait;
    Picture picture = CurrentPicture();
    if (history_.Redo(picture) == StepResult::NoMemory) {
        ReportError(IDS_OUT_OF_MEMORY);
        return;
    }
    ShowStep(picture);
}

void COrvanDoc::OnUpdateEditUndo(CCmdUI* ui) {
    ui->Enable(history_.CanUndo());
    SetStepPrompt(ui, history_.UndoId(), ID_EDIT_UNDO, IDS_UNDO_STEP);
}

void COrvanDoc::OnUpdateEditRedo(CCmdUI* ui) {
    ui->Enable(history_.CanRedo());
    SetStepPrompt(ui, history_.RedoId(), ID_EDIT_REDO, IDS_REDO_STEP);
}

void COrvanDoc::NoteUnkeptStep() {
    CString note;
    note.LoadString(IDS_STEP_UNKEPT);
    AfxShowStatusNote(note);
}
