// The application: start-up, the profile, the document templates, the commands of the
// application itself, the message loop and the end of the run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/cmdtarget.h"
#include "platform/afx/command_line.h"
#include "platform/afx/cstring.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application takes it from string AFX_IDS_APP_TITLE.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    // The message loop; returns the result of ExitInstance.
    virtual int Run();
    // Writes the profile back; returns the process's exit code.
    virtual int ExitInstance();

    // The arguments that the process was started with, without the program's name.
    void SetCommandLine(std::vector<std::string> args) { args_ = std::move(args); }
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out the command line's request; FALSE when it fails.
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // The profile moves to the key `key`, below which the application's name is the folder.
    void SetRegistryKey(LPCSTR key);
    // Reads the standard profile settings, with a recent-file list of `maxMRU` entries.
    void LoadStdProfileSettings(UINT maxMRU = 4);
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR fallback = nullptr) const;
    // A null `value` removes the entry.
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) const;

    // The application takes ownership of the template.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& DocTemplates() const { return templates_; }
    // Opens `path`, or activates the window of the document that already shows it.
    virtual CDocument* OpenDocumentFile(LPCSTR path);
    virtual void AddToRecentFileList(LPCSTR path);
    CRecentFileList* RecentFileList() const { return recentFiles_.get(); }

    void Enable3dControls() {}

    // The framework's application commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Called by the main window as it goes: the message loop ends.
    void MainWindowGone();
    void DestroyMainWindow();

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;
    CString m_pszRegistryKey;
    int m_nCmdShow;

private:
    void OnUpdateRecentFile(CCmdUI* ui);
    void OnOpenRecentFile(UINT id);

    std::vector<std::string> args_;
    std::vector<std::unique_ptr<CDocTemplate>> templates_;
    std::unique_ptr<CRecentFileList> recentFiles_;
    bool running_ = false;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The framework has no embedded controls to host; kept for the start-up's first step.
inline void AfxEnableControlContainer() {}

// The services that the GUI needs before the application starts: message boxes and beeps
// shown for real, the dialogs' fonts, the Japanese texts of the toolkit's own dialogs.
void AfxInitGuiServices();

// The framework's main routine: the toolkit, InitInstance, the message loop, ExitInstance.
int AfxWinMain(int argc, char** argv);
