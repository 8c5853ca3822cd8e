#include "winapp.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "doc_template.h"
#include "file_dialogs.h"
#include "frame.h"
#include "paths.h"
#include "platform/afx/framework_ids.h"
#include "platform/win/window.h"
#include "printer.h"
#include "recent_file_list.h"

namespace {

CWinApp*& TheApp() {
    static CWinApp* app = nullptr;
    return app;
}

// A SIGTERM, as the session ends, ends the editor as its Exit command does, from the event
// loop: every question that Exit asks is asked. The handler only wakes the loop.
int gTerminated[2] = {-1, -1};

void OnTerminate(int) { (void)!::write(gTerminated[1], "", 1); }

bool gAsking = false;  // the questions of a SIGTERM's exit are waiting for their answers

void ExitOnTerminate() {
    if (AfxGetApp() == nullptr) return;
    if (AfxGetApp()->m_pMainWnd == nullptr) return;
    // A session that sends SIGTERM again while its exit asks about changed documents is not kept
    // waiting: the run ends without them.
    if (gAsking) {
        QCoreApplication::exit(0);
        return;
    }
    // A modal dialog's own loop runs below the frame's methods: the exit waits for it to close.
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(100, ExitOnTerminate);
        return;
    }
    gAsking = true;
    AfxGetApp()->OnAppExit();
    gAsking = false;
}

void EndOnTerminate() {
    if (gTerminated[0] >= 0 || ::pipe2(gTerminated, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* woken = new QSocketNotifier(gTerminated[0], QSocketNotifier::Read, qApp);
    QObject::connect(woken, &QSocketNotifier::activated, [] {
        char drained[16];
        while (::read(gTerminated[0], drained, sizeof drained) > 0) {
        }
        ExitOnTerminate();
    });
    struct sigaction terminate {};
    terminate.sa_handler = OnTerminate;
    terminate.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &terminate, nullptr);
}

}  // namespace

CWinApp* AfxGetApp() { return TheApp(); }
CWnd* AfxGetMainWnd() { return TheApp() == nullptr ? nullptr : TheApp()->m_pMainWnd; }

CWinApp::CWinApp(LPCSTR appName) : m_nCmdShow(SW_SHOWNORMAL) {
    if (appName != nullptr)
        m_pszAppName = appName;
    else
        m_pszAppName.LoadString(AFX_IDS_APP_TITLE);
    TheApp() = this;
}

CWinApp::~CWinApp() {
    DestroyMainWindow();
    templates_.clear();
    if (TheApp() == this) TheApp() = nullptr;
}

void CWinApp::DestroyMainWindow() {
    if (m_pMainWnd != nullptr) m_pMainWnd->DestroyWindow();
    m_pMainWnd = nullptr;
}

// The loop ends outright: quit() would first ask the windows still on screen to close, and the
// main window, on its way out, refuses.
void CWinApp::MainWindowGone() {
    m_pMainWnd = nullptr;
    if (running_) QCoreApplication::exit(0);
}

int CWinApp::Run() {
    if (m_pMainWnd != nullptr) {
        EndOnTerminate();
        running_ = true;
        QApplication::exec();
        running_ = false;
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    if (recentFiles_ != nullptr) recentFiles_->WriteList();
    return 0;
}

void CWinApp::SetRegistryKey(LPCSTR key) { m_pszRegistryKey = key; }

namespace {

// The profile lives under the registry key, in a folder named after the application; without
// a key the application's name stands for both.
QSettings Profile(const CWinApp& app) {
    QString application = QString::fromUtf8(LPCSTR(app.m_pszAppName));
    QString organisation = app.m_pszRegistryKey.IsEmpty() ? application : QString::fromUtf8(LPCSTR(app.m_pszRegistryKey));
    return QSettings(organisation, application);
}

QString Key(LPCSTR section, LPCSTR entry) { return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(entry); }

}  // namespace

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR fallback) const {
    QSettings profile = Profile(*this);
    QVariant value = profile.value(Key(section, entry));
    if (!value.isValid()) return CString(fallback);
    return CString(value.toString().toStdString());
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) const {
    QSettings profile = Profile(*this);
    if (value == nullptr)
        profile.remove(Key(section, entry));
    else
        profile.setValue(Key(section, entry), QString::fromUtf8(value));
    profile.sync();
    return profile.status() == QSettings::NoError;
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU) {
    if (maxMRU == 0) return;
    recentFiles_ = std::make_unique<CRecentFileList>("Recent File List", "File", int(maxMRU));
    recentFiles_->ReadList();
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { templates_.emplace_back(docTemplate); }

CDocument* CWinApp::OpenDocumentFile(LPCSTR path) {
    for (const auto& docTemplate : templates_)
        if (CDocument* open = docTemplate->FindOpenDocument(path)) {
            if (auto* main = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd))
                for (CMDIChildWnd* child : main->ChildFrames())
                    if (child->GetActiveDocument() == open) {
                        child->MDIActivate();
                        break;
                    }
            return open;
        }
    return templates_.empty() ? nullptr : templates_.front()->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(LPCSTR path) {
    if (recentFiles_ != nullptr) recentFiles_->Add(path);
}

void CWinApp::OnFileNew() {
    if (!templates_.empty()) templates_.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    if (templates_.empty()) return;
    CString filterName, filterExt;
    templates_.front()->GetDocString(filterName, CDocTemplate::filterName);
    templates_.front()->GetDocString(filterExt, CDocTemplate::filterExt);
    std::string path = AfxOpenFileDialog(filterName, filterExt);
    if (!path.empty()) OpenDocumentFile(path.c_str());
}

void CWinApp::OnFilePrintSetup() {
    QPageSetupDialog dialog(&AfxPrinter(), m_pMainWnd == nullptr ? nullptr : m_pMainWnd->Widget());
    dialog.setWindowTitle(QStringLiteral("ﾌﾟﾘﾝﾀの設定"));
    dialog.exec();
}

void CWinApp::OnAppExit() {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->OnClose();
}

void CWinApp::OnUpdateRecentFile(CCmdUI* ui) {
    std::size_t index = ui->m_nID - ID_FILE_MRU_FILE1;
    ui->Enable(recentFiles_ != nullptr && index < recentFiles_->Entries().size());
}

// An entry that no longer opens leaves the list.
void CWinApp::OnOpenRecentFile(UINT id) {
    int index = int(id - ID_FILE_MRU_FILE1);
    if (recentFiles_ == nullptr || index >= int(recentFiles_->Entries().size())) return;
    std::string path = recentFiles_->Entries()[std::size_t(index)];
    if (OpenDocumentFile(path.c_str()) == nullptr) recentFiles_->Remove(index);
}

BOOL CWinApp::OnCmdMsg(UINT id, CCmdUI* ui) {
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16) {
        if (ui != nullptr)
            OnUpdateRecentFile(ui);
        else
            OnOpenRecentFile(id);
        return TRUE;
    }
    static const CommandEntry<CWinApp> kCommands[] = {
        {ID_APP_EXIT, &CWinApp::OnAppExit, nullptr},
    };
    return DispatchCommand(this, kCommands, id, ui);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) { ::ParseCommandLine(args_, info); }

// Only the requests this framework carries out: a new document, a file, or nothing.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
        case CCommandLineInfo::FileNothing: return TRUE;
        case CCommandLineInfo::FileNew:
            OnFileNew();
            return m_pMainWnd != nullptr;
        case CCommandLineInfo::FileOpen: return OpenDocumentFile(info.m_strFileName) != nullptr;
        default: return FALSE;
    }
}
