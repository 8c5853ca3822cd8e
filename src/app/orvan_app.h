// The application object: start-up and the application's own commands.
#pragma once

#include "platform/afx/qt/winapp.h"

class COrvanApp : public CWinApp {
public:
    BOOL InitInstance() override;
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    void OnAppAbout();
    // The clipboard's picture in a new document window, the others as they were; files that a
    // file manager copied open as Open opens them. Paste comes here too where no document takes
    // it: with no document window, or with files and no picture on the clipboard.
    void OnEditPasteNew();
    void OnUpdateEditPasteNew(CCmdUI* ui);
};
