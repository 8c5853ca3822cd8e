// Keys of the accelerator tables.
#pragma once

#include <Qt>

#include "platform/win/types.h"

// The virtual key of a Qt key, 0 for a key that no table can name.
WORD VirtualKeyOf(int qtKey);
// FSHIFT, FCONTROL and FALT of the modifiers held.
BYTE ModifierFlagsOf(Qt::KeyboardModifiers modifiers);
// The command that accelerator table `tableId` gives the key, or 0.
UINT FindAccelerator(UINT tableId, WORD key, BYTE modifiers);
