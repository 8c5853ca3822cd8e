#include "error_report.h"

#include "platform/afx/cstring.h"
#include "platform/win/messages.h"

void ReportError(UINT messageId) {
    CString text;
    text.LoadString(messageId);
    MessageBeep(MB_OK);
    MessageBoxA(nullptr, text, nullptr, MB_ICONERROR);
}
