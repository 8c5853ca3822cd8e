// Modal dialogs made from a dialog template.
#pragma once

#include "wnd.h"

class QDialog;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Shows the dialog laid out from its template and returns how it ended: IDOK, IDCANCEL, or
    // -1 when the template is missing.
    virtual int DoModal();
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    void EndDialog(int result);

private:
    UINT templateId_;
    CWnd* parentWnd_;
    QDialog* dialog_ = nullptr;
};
