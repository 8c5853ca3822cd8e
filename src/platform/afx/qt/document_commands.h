// The framework's commands on a document: save, save as, close.
#pragma once

#include "platform/afx/cmdtarget.h"

class CDocument;

// Handles ID_FILE_SAVE, ID_FILE_SAVE_AS and ID_FILE_CLOSE for `document`; FALSE for any other
// command or without a document.
BOOL AfxDocumentCommand(CDocument* document, UINT id, CCmdUI* ui);
// Asks whether to save a changed document before it closes: Yes saves it (under a name the user
// gives where it has none), No lets it go, Cancel keeps it. True when it may close.
BOOL AfxSaveModified(CDocument& document);
