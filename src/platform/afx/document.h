// The document base: title, path, modified flag, views, and opening and saving through the
// document's Serialize.
#pragma once

#include <vector>

#include "archive.h"
#include "cmdtarget.h"
#include "cstring.h"

class CView;
class CDocument;

// Told when a document's title or path changes: its frames show the new caption.
class DocumentWatcher {
public:
    virtual ~DocumentWatcher() = default;
    virtual void DocumentTitleChanged(CDocument& document) = 0;
};

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual BOOL OnNewDocument();
    // Opens `path` and reads it through Serialize; a file of 0 bytes opens empty without it.
    // Errors of the file are reported in the framework's words and give FALSE.
    virtual BOOL OnOpenDocument(LPCSTR path);
    // Writes through Serialize into a temporary file beside `path`, which replaces `path` only
    // once every byte is written (and, when durable saving is on, flushed to the disk). On an
    // error the original file is untouched, the temporary file removed, the error reported.
    virtual BOOL OnSaveDocument(LPCSTR path);
    virtual void Serialize(CArchive& archive);
    virtual void DeleteContents() {}

    const CString& GetTitle() const { return title_; }
    virtual void SetTitle(LPCSTR title);
    const CString& GetPathName() const { return path_; }
    // Sets the path and the title to the file's name.
    virtual void SetPathName(LPCSTR path);
    BOOL IsModified() const { return modified_; }
    void SetModifiedFlag(BOOL modified = TRUE) { modified_ = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return views_; }
    void AddWatcher(DocumentWatcher* watcher);
    void RemoveWatcher(DocumentWatcher* watcher);

    // Saving flushes to the disk by default; a batch tool may do without, as others do.
    static void SetDurableSaving(bool durable);

private:
    CString title_;
    CString path_;
    BOOL modified_ = FALSE;
    std::vector<CView*> views_;
    std::vector<DocumentWatcher*> watchers_;
};

// The framework's own report of a file that could not be read or written.
void AfxReportFileError(const CFileException& error, bool saving);
// A message box with the application's name as caption.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
