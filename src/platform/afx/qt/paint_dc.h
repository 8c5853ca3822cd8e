// The context of the paint in progress of a window, for the handlers that paint it.
#pragma once

#include "platform/win/types.h"

// Null when `hwnd` is not being painted.
HDC CurrentPaintDC(HWND hwnd);
