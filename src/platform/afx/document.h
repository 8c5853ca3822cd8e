// The document base: title, path, modified flag, views, and opening and saving through the
// document's Serialize.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archive.h"
#include "cmdtarget.h"
#include "cstring.h"

class CView;
class CDocument;

// A file operation that failed: the exception, and the copy of the target's old content that a
// failed save had to leave.
struct FileFailure {
    CFileException error;
    std::string keptCopy;
};

// Told when a document's title or path changes (its frames show the new caption) and when its
// content does (its views).
class DocumentWatcher {
public:
    virtual ~DocumentWatcher() = default;
    virtual void DocumentTitleChanged(CDocument& document) = 0;
    // `sender` is the view that made the change, or null.
    virtual void DocumentUpdated(CDocument&, CView* /*sender*/, LPARAM /*hint*/) {}
};

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual BOOL OnNewDocument();
    // Opens the regular file `path` and reads it through ReadFrom. Anything else (a folder, a
    // device, a FIFO) and errors of the file are reported in the framework's words and give FALSE.
    virtual BOOL OnOpenDocument(LPCSTR path);
    // Reads an open file through Serialize: a regular file of 0 bytes opens empty without it, a
    // pipe or FIFO is read to its end.
    BOOL ReadFrom(CFile& file);
    // Writes through Serialize to `path` in the way its target calls for (SaveTarget): on an
    // error the target keeps its content, no temporary file is left, the error is reported.
    virtual BOOL OnSaveDocument(LPCSTR path);
    // Save As: by default as OnSaveDocument; a document that writes several formats chooses
    // by the path, at `quality` where its format takes one.
    virtual BOOL OnSaveDocumentAs(LPCSTR path, int quality) { (void)quality; return OnSaveDocument(path); }
    // The quality that Save As proposes, 0 when the document's formats take none.
    virtual int SaveQuality() const { return 0; }
    // Whether Save may write its own file again in its own format; otherwise Save asks for a name.
    virtual BOOL CanRewriteOwnFile() const { return TRUE; }
    // Writes through Serialize into an open file, which it then closes.
    BOOL WriteTo(CFile& file);
    // The same four, which leave the report to the caller: what failed, or nothing.
    std::optional<FileFailure> TryOpen(LPCSTR path);
    std::optional<FileFailure> TryRead(CFile& file);
    std::optional<FileFailure> TrySave(LPCSTR path);
    std::optional<FileFailure> TryWrite(CFile& file);
    virtual void Serialize(CArchive& archive);
    // The bytes that Serialize stores, when they are known before it starts.
    virtual std::optional<std::uint64_t> StoredSize() const { return 0; }
    virtual void DeleteContents() {}

    const CString& GetTitle() const { return title_; }
    virtual void SetTitle(LPCSTR title);
    const CString& GetPathName() const { return path_; }
    // Sets the path and the title to the file's name.
    virtual void SetPathName(LPCSTR path);
    BOOL IsModified() const { return modified_; }
    // The frames show the mark of a changed document as the flag changes.
    void SetModifiedFlag(BOOL modified = TRUE);

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return views_; }
    // The window that shows `view`, once it has one.
    void SetViewWindow(CView* view, HWND window);
    // Every view's window but `except` is repainted, its background erased first or not.
    void InvalidateViews(BOOL erase, HWND except = nullptr);
    // Tells every view but `sender` that the document's content changed (CView::OnUpdate).
    void UpdateAllViews(CView* sender, LPARAM hint = 0);
    void AddWatcher(DocumentWatcher* watcher);
    void RemoveWatcher(DocumentWatcher* watcher);

    // Saving flushes to the disk by default; a batch tool may do without, as others do.
    static void SetDurableSaving(bool durable);
    // A FIFO with no reader is refused by default; a batch tool waits for its reader instead.
    static void SetSavingWaitsForReaders(bool wait);

private:
    void Store(CFile& file);

    CString title_;
    CString path_;
    BOOL modified_ = FALSE;
    std::vector<CView*> views_;
    std::vector<std::pair<CView*, HWND>> viewWindows_;
    std::vector<DocumentWatcher*> watchers_;
};

// The framework's own report of a file that could not be read or written; `keptCopy` names
// the copy of a target's old content that a failed save had to leave.
void AfxReportFileError(const CFileException& error, bool saving, const std::string& keptCopy = "");
// That report's text below the file's name: the cause, what did not happen, and the kept copy.
std::string AfxFileErrorText(const CFileException& error, bool saving, const std::string& keptCopy = "");
// A message box with the application's name as caption.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
