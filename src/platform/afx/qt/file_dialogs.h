// The open and save dialogs of documents.
#pragma once

#include <string>

#include "platform/afx/cstring.h"

// The file chosen to open, empty when the user cancels. `filterName` is the template's filter,
// "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)"; its pattern matches without regard to case.
std::string AfxOpenFileDialog(const CString& filterName, const CString& filterExt);
// The file to save to, proposing `proposal`; a name given without an extension gets
// `filterExt`. Empty when the user cancels.
std::string AfxSaveFileDialog(const std::string& proposal, const CString& filterName, const CString& filterExt);
