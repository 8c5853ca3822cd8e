// The about box, from dialog template 100.
#pragma once

#include "platform/afx/qt/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
