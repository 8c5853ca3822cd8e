// The application object: start-up and the application's own commands.
#pragma once

#include "platform/afx/qt/winapp.h"

class COrvanApp : public CWinApp {
public:
    BOOL InitInstance() override;
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    void OnAppAbout();
};
