#include "document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "framework_ids.h"
#include "platform/win/messages.h"

namespace {

bool& Durable() {
    static bool durable = true;
    return durable;
}

std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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
    const std::string target = ResolvedTarget(path);
    std::string temporary = Folder(target) + "/." + FileName(target) + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        AfxReportFileError(CFileException(CFileException::CauseOfErrno(errno), errno, path), true);
        return FALSE;
    }
    // The new file takes the old one's permissions, or those a newly created file would get.
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    CFile file;
    file.Attach(fd, path);
    try {
        CArchive archive(&file, CArchive::store);
        Serialize(archive);
        archive.Flush();
        if (Durable()) file.Sync();
        file.Close();
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            throw CFileException(CFileException::CauseOfErrno(errno), errno, path);
    } catch (const CFileException& e) {
        ::unlink(temporary.c_str());
        AfxReportFileError(e, true);
        return FALSE;
    }
    if (Durable()) {
        int dir = ::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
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
