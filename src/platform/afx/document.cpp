#include "document.h"


#include <climits>
#include <cstdlib>
#include <string>

#include "framework_ids.h"
#include "platform/win/messages.h"
#include "replacement_file.h"

namespace {

bool& Durable() {
    static bool durable = true;
    return durable;
}

std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Saving through a link replaces the file it points to, not the link.
std::string ResolvedTarget(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    return path;
}

}  // namespace

void CDocument::SetDurableSaving(bool durable) { Durable() = durable; }

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    path_ = CString();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnOpenDocument(LPCSTR path) {
    CFile file;
    CFileException error(CFileException::none, 0, path);
    if (!file.Open(path, CFile::modeRead, &error)) {
        AfxReportFileError(error, false);
        return FALSE;
    }
    DeleteContents();
    try {
        if (file.GetLength() != 0) {
            CArchive archive(&file, CArchive::load);
            Serialize(archive);
        }
    } catch (const CFileException& e) {
        DeleteContents();
        AfxReportFileError(e, false);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR path) {
    try {
        ReplacementFile file(ResolvedTarget(path), path);
        CArchive archive(&file.File(), CArchive::store);
        Serialize(archive);
        archive.Flush();
        file.Commit(Durable());
    } catch (const CFileException& e) {
        AfxReportFileError(e, true);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::SetTitle(LPCSTR title) {
    title_ = title;
    for (DocumentWatcher* watcher : watchers_) watcher->DocumentTitleChanged(*this);
}

void CDocument::SetPathName(LPCSTR path) {
    path_ = path;
    SetTitle(FileName(path).c_str());
}

void CDocument::AddView(CView* view) { views_.push_back(view); }
void CDocument::RemoveView(CView* view) { std::erase(views_, view); }
void CDocument::AddWatcher(DocumentWatcher* watcher) { watchers_.push_back(watcher); }
void CDocument::RemoveWatcher(DocumentWatcher* watcher) { std::erase(watchers_, watcher); }

int AfxMessageBox(LPCSTR text, UINT type) {
    CString caption;
    caption.LoadString(AFX_IDS_APP_TITLE);
    return MessageBoxA(nullptr, text, caption, type);
}

void AfxReportFileError(const CFileException& error, bool saving) {
    std::string text = error.m_strFileName + "\n";
    switch (error.m_cause) {
        case CFileException::fileNotFound: text += "ファイルが見つかりません。"; break;
        case CFileException::accessDenied: text += "ファイルにアクセスできません。"; break;
        case CFileException::diskFull: text += "ディスクの空き容量が足りません。"; break;
        default: text += saving ? "書き込み中にエラーが発生しました。" : "読み込み中にエラーが発生しました。"; break;
    }
    text += saving ? "\nファイルを保存できませんでした。" : "\nファイルを開けませんでした。";
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
}
