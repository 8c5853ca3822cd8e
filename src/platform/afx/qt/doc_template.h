// Document templates: what a document type is made of, and the making, opening and closing of
// its documents and their windows.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/afx/runtime_class.h"

class CDocument;
class CFrameWnd;
class CView;

class CDocTemplate : public CCmdTarget {
public:
    // The fields of the template string, separated by line feeds.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // A new document when `path` is null, else the file opened into one; null when it fails,
    // which the document or the framework has reported.
    virtual CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) = 0;

    BOOL GetDocString(CString& out, DocStringIndex index) const;
    UINT GetResourceID() const { return resourceId_; }
    const CRuntimeClass* ViewClass() const { return viewClass_; }

    CDocument* CreateNewDocument();
    // A frame with its view on `document`, for a new document or another window on one; null
    // when its window could not be made.
    CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);

    // The open documents, in the order made.
    std::vector<CDocument*> Documents() const;
    // The open document of the file `path`, matched by its canonical path, else null.
    CDocument* FindOpenDocument(LPCSTR path) const;
    // Destroys every frame of `document`; the document goes with its last frame.
    void CloseDocument(CDocument* document);
    // Called by a frame that has gone: a document left without views is deleted.
    void FrameGone(CDocument* document);

protected:
    void RemoveDocument(CDocument* document);
    // A document that failed to open goes, with its window.
    void Discard(CFrameWnd* frame, CDocument* document);

private:
    UINT resourceId_;
    const CRuntimeClass* documentClass_;
    const CRuntimeClass* frameClass_;
    const CRuntimeClass* viewClass_;
    std::vector<std::unique_ptr<CDocument>> documents_;
};

class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;

private:
    // New documents are named after the type with a running number: Orvan1, Orvan2, ...
    void SetDefaultTitle(CDocument* document);
    UINT untitledCount_ = 0;
};

// The template that holds `document`, or null.
CDocTemplate* AfxTemplateOf(const CDocument* document);
