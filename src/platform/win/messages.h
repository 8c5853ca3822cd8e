// Message boxes and the default beep.
#pragma once

#include <functional>

#include "types.h"

BOOL MessageBeep(UINT type);
// With no caption the platform's default one, "エラー", is used. Without a GUI the text goes to
// standard error and the result is IDOK; while the testing seam records, it is logged instead.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The GUI shows message boxes and sounds beeps through these when set.
using MessageBoxHandler = std::function<int(HWND owner, LPCSTR text, LPCSTR caption, UINT type)>;
using BeepHandler = std::function<void(UINT type)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
void SetBeepHandler(BeepHandler handler);

constexpr const char* kDefaultMessageCaption = "エラー";
