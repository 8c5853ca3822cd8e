#include "orvan_doc.h"

#include <cstring>

#include "platform/win/memory.h"
#include "resources/resource_ids.h"

COrvanDoc::COrvanDoc() : m_hWndView(nullptr), m_pBits(nullptr), m_hBits(nullptr), m_nWidth(0), m_nHeight(0) {
    // A document that never held an image still saves a defined header.
    std::memset(&m_bmi, 0, sizeof m_bmi);
    history_.SetUnkeptNote([this] { NoteUnkeptStep(); });
}

COrvanDoc::~COrvanDoc() {
    GlobalUnlock(m_hBits);
    GlobalFree(m_hBits);
}

BOOL COrvanDoc::OnNewDocument() {
    history_.Reset();
    return CDocument::OnNewDocument();
}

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
    static const CommandEntry<COrvanDoc> kCommands[] = {
        {ID_FILE_SAVE, nullptr, &COrvanDoc::OnUpdateFileSave},
        {ID_FILE_SAVE_AS, nullptr, &COrvanDoc::OnUpdateFileSave},
        {ID_EDIT_COPY, &COrvanDoc::OnEditCopy, &COrvanDoc::OnUpdateEditCopy},
        {ID_EDIT_PASTE, &COrvanDoc::OnEditPaste, &COrvanDoc::OnUpdateEditPaste},
        {ID_EDIT_UNDO, &COrvanDoc::OnEditUndo, &COrvanDoc::OnUpdateEditUndo},
        {ID_EDIT_REDO, &COrvanDoc::OnEditRedo, &COrvanDoc::OnUpdateEditRedo},
    };
    if (const ImageCommand* command = FindCommand(id)) {
        if (ui == nullptr)
            Report(Run(*command));
        else
            ui->Enable(TRUE);
        return TRUE;
    }
    return DispatchCommand(this, kCommands, id, ui) || CDocument::OnCmdMsg(id, ui);
}

BOOL COrvanDoc::OnOpenDocument(LPCSTR path) {
    const Result result = OpenImage(path);
    Report(result);
    return result.failure != Result::Failure::File;
}

Result COrvanDoc::Loaded(const std::optional<FileFailure>& failure, LPCSTR file) {
    if (failure) return Result::FileError(failure->error, false);
    Result result = Result::Refusal(refusal_, file);
    if (!result.Ok()) result.reason = reason_;
    return result;
}

// The refusal stays None where no picture is read: a file that does not open, one of no bytes.
Result COrvanDoc::OpenImage(LPCSTR path) {
    refusal_ = LoadRefusal::None;
    return Loaded(TryOpen(path), path);
}

Result COrvanDoc::ReadImage(CFile& file) {
    refusal_ = LoadRefusal::None;
    return Loaded(TryRead(file), file.GetFilePath().c_str());
}

Result COrvanDoc::SaveImage(LPCSTR path) {
    std::optional<FileFailure> failure = TrySave(path);
    return failure ? Result::FileError(failure->error, true, failure->keptCopy) : Result::Done();
}

Result COrvanDoc::WriteImage(CFile& file) {
    std::optional<FileFailure> failure = TryWrite(file);
    return failure ? Result::FileError(failure->error, true) : Result::Done();
}
