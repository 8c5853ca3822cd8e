#include "document_commands.h"

#include <QFileInfo>
#include <algorithm>

#include "doc_template.h"
#include "file_dialogs.h"
#include "paths.h"
#include "platform/afx/document.h"
#include "platform/afx/framework_ids.h"
#include "winapp.h"

namespace {

// Saves to `path`, or, when it is empty, to a file the user names, which the document then
// takes as its own. The document's saving is atomic and reports its own errors.
BOOL DoSave(CDocument& document, std::string path) {
    const bool rename = path.empty();
    if (rename) {
        CDocTemplate* docTemplate = AfxTemplateOf(&document);
        CString filterName, filterExt;
        if (docTemplate != nullptr) {
            docTemplate->GetDocString(filterName, CDocTemplate::filterName);
            docTemplate->GetDocString(filterExt, CDocTemplate::filterExt);
        }
        std::string proposal = document.GetPathName().str();
        if (proposal.empty()) {
            proposal = document.GetTitle().str();
            std::replace(proposal.begin(), proposal.end(), '/', '_');
            if (proposal.find('.') == std::string::npos) proposal += filterExt.str();
        }
        int quality = document.SaveQuality();
        path = AfxSaveFileDialog(proposal, filterName, filterExt, quality);
        if (path.empty()) return FALSE;
        if (!document.OnSaveDocumentAs(path.c_str(), quality)) return FALSE;
    } else if (!document.OnSaveDocument(path.c_str())) {
        return FALSE;
    }
    if (rename) {
        std::string full = PathFromQt(QFileInfo(PathToQt(path)).absoluteFilePath());
        document.SetPathName(full.c_str());
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(full.c_str());
    }
    return TRUE;
}

// A document without a file, whose file may not be written, or whose format it cannot write
// again, is saved under a new name.
BOOL OnFileSave(CDocument& document) {
    const std::string& path = document.GetPathName().str();
    QFileInfo file(PathToQt(path));
    const bool rename = path.empty() || (file.exists() && !file.isWritable()) || !document.CanRewriteOwnFile();
    return DoSave(document, rename ? std::string() : path);
}

}  // namespace

BOOL AfxSaveModified(CDocument& document) {
    if (!document.IsModified()) return TRUE;
    const std::string text = "「" + document.GetTitle().str() + "」は変更されています。\n閉じる前に保存しますか?";
    switch (AfxMessageBox(text.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: return OnFileSave(document);
        case IDNO: return TRUE;
        default: return FALSE;
    }
}

BOOL AfxDocumentCommand(CDocument* document, UINT id, CCmdUI* ui) {
    if (document == nullptr || (id != ID_FILE_SAVE && id != ID_FILE_SAVE_AS && id != ID_FILE_CLOSE)) return FALSE;
    if (ui != nullptr) {
        ui->Enable(TRUE);
        return TRUE;
    }
    switch (id) {
        case ID_FILE_SAVE: OnFileSave(*document); break;
        case ID_FILE_SAVE_AS: DoSave(*document, std::string()); break;
        default:
            if (CDocTemplate* docTemplate = AfxTemplateOf(document); docTemplate != nullptr && AfxSaveModified(*document))
                docTemplate->CloseDocument(document);
            break;
    }
    return TRUE;
}
