#include "orvan_app.h"

#include <limits>
#include <string>
#include <vector>

#include "document/history_budget.h"
#include "document/orvan_doc.h"
#include "effects/threads.h"
#include "frames/about_dlg.h"
#include "frames/child_frame.h"
#include "frames/main_frame.h"
#include "platform/afx/qt/doc_template.h"
#include "platform/win/clipboard.h"
#include "resources/resource_ids.h"
#include "view/orvan_view.h"

BOOL COrvanApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey("Vix SoftWare");
    LoadStdProfileSettings(4);
    // The editor lives long enough for its threads' start to pay for itself at the first job.
    fx::ExpectWork(std::numeric_limits<std::size_t>::max());
    HistoryBudget::Shared().SetLimit(HistoryLimitSetting(GetProfileString("Settings", "Undo Memory", "")));

    AddDocTemplate(new CMultiDocTemplate(IDR_ORVANTYPE, RUNTIME_CLASS(COrvanDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(COrvanView)));

    auto* mainFrame = new CMainFrame;
    if (!mainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        // A frame whose window was never made is still ours to delete.
        delete mainFrame;
        return FALSE;
    }
    m_pMainWnd = mainFrame;
    mainFrame->DragAcceptFiles();

    // Of the command line only a file to open counts; printing and every other request are ignored.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen) cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(cmdInfo)) return FALSE;

    mainFrame->ShowWindow(m_nCmdShow);
    mainFrame->UpdateWindow();
    return TRUE;
}

BOOL COrvanApp::OnCmdMsg(UINT id, CCmdUI* ui) {
    static const CommandEntry<COrvanApp> kCommands[] = {
        {ID_APP_ABOUT, &COrvanApp::OnAppAbout, nullptr},
        {ID_FILE_NEW, &CWinApp::OnFileNew, nullptr},
        {ID_FILE_OPEN, &CWinApp::OnFileOpen, nullptr},
        {ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup, nullptr},
        {ID_EDIT_PASTE, &COrvanApp::OnEditPasteNew, &COrvanApp::OnUpdateEditPasteNew},
        {ID_EDIT_PASTE_NEW, &COrvanApp::OnEditPasteNew, &COrvanApp::OnUpdateEditPasteNew},
    };
    return DispatchCommand(this, kCommands, id, ui) || CWinApp::OnCmdMsg(id, ui);
}

void COrvanApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void COrvanApp::OnUpdateEditPasteNew(CCmdUI* ui) {
    ui->Enable(IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_HDROP));
}

void COrvanApp::OnEditPasteNew() {
    if (!IsClipboardFormatAvailable(CF_BITMAP)) {
        std::vector<std::string> files;
        if (OpenClipboard(nullptr)) {
            files = GetClipboardFiles();
            CloseClipboard();
        }
        for (const std::string& file : files) OpenDocumentFile(file.c_str());
        return;
    }
    if (DocTemplates().empty()) return;
    CDocTemplate& docTemplate = *DocTemplates().front();
    auto* document = dynamic_cast<COrvanDoc*>(docTemplate.OpenDocumentFile(nullptr));
    if (document == nullptr) return;
    document->OnEditPaste();
    // Data that is no picture, or a picture without the memory for it, leaves no empty window.
    if (document->m_hBits == nullptr) docTemplate.CloseDocument(document);
}
