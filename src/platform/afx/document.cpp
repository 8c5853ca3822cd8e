#include "document.h"


#include <optional>
#include <string>

#include "framework_ids.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "save_target.h"
#include "wait_cursor.h"

namespace {

SaveTarget::Options& SavingOptions() {
    static SaveTarget::Options options;
    return options;
}

BOOL Reported(const std::optional<FileFailure>& failure, bool saving) {
    if (failure) AfxReportFileError(failure->error, saving, failure->keptCopy);
    return !failure;
}

std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CDocument::SetDurableSaving(bool durable) { SavingOptions().durable = durable; }
void CDocument::SetSavingWaitsForReaders(bool wait) { SavingOptions().waitForReader = wait; }

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    path_ = CString();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnOpenDocument(LPCSTR path) { return Reported(TryOpen(path), false); }
BOOL CDocument::ReadFrom(CFile& file) { return Reported(TryRead(file), false); }
BOOL CDocument::OnSaveDocument(LPCSTR path) { return Reported(TrySave(path), true); }
BOOL CDocument::WriteTo(CFile& file) { return Reported(TryWrite(file), true); }

std::optional<FileFailure> CDocument::TryOpen(LPCSTR path) {
    CWaitCursor wait;
    CFile file;
    CFileException error(CFileException::none, 0, path);
    if (!file.Open(path, CFile::modeRead, &error)) return FileFailure{error, {}};
    return TryRead(file);
}

std::optional<FileFailure> CDocument::TryRead(CFile& file) {
    DeleteContents();
    try {
        const bool stream = file.IsStream();
        if (stream || file.GetLength() != 0) {
            CArchive archive(&file, CArchive::load);
            Serialize(archive);
        }
        // The rest of a stream is read too, so that its writer sees all of it taken.
        BYTE rest[4096];
        while (stream && file.Read(rest, sizeof rest) != 0) {
        }
    } catch (const CFileException& e) {
        DeleteContents();
        return FileFailure{e, {}};
    }
    SetModifiedFlag(FALSE);
    return std::nullopt;
}

std::optional<FileFailure> CDocument::TrySave(LPCSTR path) {
    CWaitCursor wait;
    std::optional<SaveTarget> target;
    try {
        target.emplace(path, SavingOptions(), StoredSize());
        Store(target->File());
        target->Commit();
    } catch (const CFileException& e) {
        return FileFailure{e, target ? target->Discard() : std::string()};
    }
    SetModifiedFlag(FALSE);
    return std::nullopt;
}

std::optional<FileFailure> CDocument::TryWrite(CFile& file) {
    try {
        Store(file);
        file.Close();
    } catch (const CFileException& e) {
        return FileFailure{e, {}};
    }
    return std::nullopt;
}

void CDocument::Store(CFile& file) {
    CArchive archive(&file, CArchive::store);
    Serialize(archive);
    archive.Flush();
}

void CDocument::SetTitle(LPCSTR title) {
    title_ = title;
    for (DocumentWatcher* watcher : watchers_) watcher->DocumentTitleChanged(*this);
}

void CDocument::SetModifiedFlag(BOOL modified) {
    const BOOL was = modified_;
    modified_ = modified != FALSE;
    if (was != modified_)
        for (DocumentWatcher* watcher : watchers_) watcher->DocumentTitleChanged(*this);
}

void CDocument::SetPathName(LPCSTR path) {
    path_ = path;
    SetTitle(FileName(path).c_str());
}

void CDocument::AddView(CView* view) { views_.push_back(view); }

void CDocument::RemoveView(CView* view) {
    std::erase(views_, view);
    std::erase_if(viewWindows_, [view](const auto& entry) { return entry.first == view; });
}

void CDocument::SetViewWindow(CView* view, HWND window) {
    std::erase_if(viewWindows_, [view](const auto& entry) { return entry.first == view; });
    viewWindows_.emplace_back(view, window);
}

// A window gone already is a stale handle, which the invalidation passes over.
void CDocument::InvalidateViews(BOOL erase, HWND except) {
    for (const auto& [view, window] : viewWindows_)
        if (window != except) InvalidateRect(window, nullptr, erase);
}
void CDocument::UpdateAllViews(CView* sender, LPARAM hint) {
    const std::vector<DocumentWatcher*> watchers = watchers_;
    for (DocumentWatcher* watcher : watchers) watcher->DocumentUpdated(*this, sender, hint);
}

void CDocument::AddWatcher(DocumentWatcher* watcher) { watchers_.push_back(watcher); }
void CDocument::RemoveWatcher(DocumentWatcher* watcher) { std::erase(watchers_, watcher); }

int AfxMessageBox(LPCSTR text, UINT type) {
    CString caption;
    caption.LoadString(AFX_IDS_APP_TITLE);
    return MessageBoxA(nullptr, text, caption, type);
}

std::string AfxFileErrorText(const CFileException& error, bool saving, const std::string& keptCopy) {
    std::string text;
    switch (error.m_cause) {
        case CFileException::fileNotFound: text = "ファイルが見つかりません。"; break;
        case CFileException::accessDenied: text = "ファイルにアクセスできません。"; break;
        case CFileException::diskFull: text = "ディスクの空き容量が足りません。"; break;
        case CFileException::notAFile: text = "通常のファイルではありません。"; break;
        case CFileException::danglingLink: text = "リンク先のファイルがありません。"; break;
        case CFileException::linkLoop: text = "リンクが循環しています。"; break;
        case CFileException::unreadable:
            text = "ファイルを読み取れないため、書き換える前に元の内容の控えを作れません。ファイルはそのままです。";
            break;
        case CFileException::noCopyPlace:
            text = "書き換える前に元の内容の控えを置ける場所がありません。ファイルはそのままです。";
            break;
        default: text = saving ? "書き込み中にエラーが発生しました。" : "読み込み中にエラーが発生しました。"; break;
    }
    text += saving ? "\nファイルを保存できませんでした。" : "\nファイルを開けませんでした。";
    if (!keptCopy.empty()) text += "\n元の内容は " + keptCopy + " に残してあります。";
    return text;
}

void AfxReportFileError(const CFileException& error, bool saving, const std::string& keptCopy) {
    const std::string text = error.m_strFileName + "\n" + AfxFileErrorText(error, saving, keptCopy);
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
}
