#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "doc_template.h"
#include "frame.h"
#include "paths.h"
#include "platform/afx/document.h"
#include "platform/afx/framework_ids.h"
#include "platform/afx/resources.h"
#include "view.h"
#include "winapp.h"

namespace {

constexpr const char* kFailedToCreate = "ドキュメントを作成できませんでした。";

QString CanonicalPath(const std::string& path) { return QFileInfo(PathToQt(path)).canonicalFilePath(); }

}  // namespace

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : resourceId_(resourceId), documentClass_(documentClass), frameClass_(frameClass), viewClass_(viewClass) {}

CDocTemplate::~CDocTemplate() {
    while (!documents_.empty()) RemoveDocument(documents_.front().get());
}

std::vector<CDocument*> CDocTemplate::Documents() const {
    std::vector<CDocument*> documents;
    for (const auto& document : documents_) documents.push_back(document.get());
    return documents;
}

BOOL CDocTemplate::GetDocString(CString& out, DocStringIndex index) const {
    out = CString();
    const char* text = AfxFindString(resourceId_);
    if (text == nullptr) return FALSE;
    QStringList fields = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (index >= fields.size()) return FALSE;
    out = CString(fields[index].toStdString());
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
    std::unique_ptr<CCmdTarget> made(documentClass_->CreateObject());
    auto* document = dynamic_cast<CDocument*>(made.get());
    if (document == nullptr) return nullptr;
    // The list owns it only once the entry is made: until then a failure frees it here.
    documents_.emplace_back(document);
    made.release();
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other) {
    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pLastView = other == nullptr ? nullptr : other->GetActiveView();
    context.m_pCurrentFrame = other;
    CCmdTarget* made = frameClass_->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(made);
    if (frame == nullptr) {
        delete made;
        return nullptr;
    }
    if (!frame->LoadFrame(resourceId_, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, AfxGetMainWnd(), &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) {
    frame->InitialUpdateFrame(document, makeVisible);
}

CDocument* CDocTemplate::FindOpenDocument(LPCSTR path) const {
    QString wanted = CanonicalPath(path);
    if (wanted.isEmpty()) return nullptr;
    for (const auto& document : documents_)
        if (!document->GetPathName().IsEmpty() && CanonicalPath(document->GetPathName().str()) == wanted)
            return document.get();
    return nullptr;
}

void CDocTemplate::CloseDocument(CDocument* document) {
    std::vector<CFrameWnd*> frames;
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
        for (CMDIChildWnd* child : main->ChildFrames())
            if (child->GetActiveDocument() == document) frames.push_back(child);
    if (frames.empty()) {
        RemoveDocument(document);
        return;
    }
    for (CFrameWnd* frame : frames) frame->DestroyWindow();
}

void CDocTemplate::FrameGone(CDocument* document) {
    if (document != nullptr && document->Views().empty()) RemoveDocument(document);
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    auto it = std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == document; });
    if (it == documents_.end()) return;
    // Out of the list before it goes, so that nothing it does as it goes finds it there.
    std::unique_ptr<CDocument> gone = std::move(*it);
    documents_.erase(it);
}

void CDocTemplate::Discard(CFrameWnd* frame, CDocument* document) {
    frame->DestroyWindow();
    RemoveDocument(document);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document) {
    CString name;
    GetDocString(name, docName);
    document->SetTitle((name.str() + std::to_string(untitledCount_ + 1)).c_str());
}

// The order is the framework's: the document, its frame and view, and only then its contents.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible) {
    CDocument* document = CreateNewDocument();
    if (document == nullptr) {
        AfxMessageBox(kFailedToCreate, MB_ICONEXCLAMATION);
        return nullptr;
    }
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    if (frame == nullptr) {
        AfxMessageBox(kFailedToCreate, MB_ICONEXCLAMATION);
        RemoveDocument(document);
        return nullptr;
    }
    if (path == nullptr) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            Discard(frame, document);
            return nullptr;
        }
        ++untitledCount_;
    } else {
        const std::string full = PathFromQt(QFileInfo(PathToQt(path)).absoluteFilePath());
        // The document reports its own failure; it goes with its window.
        if (!document->OnOpenDocument(full.c_str())) {
            Discard(frame, document);
            return nullptr;
        }
        document->SetPathName(full.c_str());
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(full.c_str());
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

CDocTemplate* AfxTemplateOf(const CDocument* document) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || document == nullptr) return nullptr;
    for (const auto& docTemplate : app->DocTemplates()) {
        const std::vector<CDocument*> documents = docTemplate->Documents();
        if (std::find(documents.begin(), documents.end(), document) != documents.end()) return docTemplate.get();
    }
    return nullptr;
}
