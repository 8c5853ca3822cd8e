// The keyboard's lock indicators as the X server keeps them.
#pragma once

#include "platform/win/types.h"

// Whether the lock that status-bar indicator `id` shows (ID_INDICATOR_CAPS, _NUM, _SCRL, _KANA)
// is on; false where the platform cannot tell, off X or for a lock the keyboard does not have.
bool LockKeyOn(UINT id);
