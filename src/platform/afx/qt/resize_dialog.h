// The dialog that asks for a picture's new size.
#pragma once

#include "platform/win/types.h"

struct ResizeChoice {
    UINT width;   // in pixels, whichever unit the user chose
    UINT height;
    bool nearest;  // sharp pixels, else the smooth method
};

// Asks for the new size of a width x height picture, in pixels or percent, with its aspect kept
// or not, and the method; FALSE when the user cancels.
BOOL AfxResizeDialog(UINT width, UINT height, ResizeChoice& choice);
