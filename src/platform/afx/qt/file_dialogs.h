// The open and save dialogs of documents.
#pragma once

#include <string>

#include "platform/afx/cstring.h"

// The file chosen to open, empty when the user cancels. `filterName` is the template's filter,
// "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)", offered after all the pictures and before each other format and all
// files; the patterns match without regard to case.
std::string AfxOpenFileDialog(const CString& filterName, const CString& filterExt);
// The file to save to, proposing `proposal`, offering the template's type and every other
// writable one; a name given without an extension gets the chosen type's (`filterExt` for the
// template's). A positive `quality` shows a box for it (JPEG and WebP), which gives back what
// the user set. Empty when the user cancels.
std::string AfxSaveFileDialog(const std::string& proposal, const CString& filterName, const CString& filterExt,
                              int& quality);
