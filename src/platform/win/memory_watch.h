// What the memory blocks tell the bitmaps that borrow their bytes: which bytes a locked block
// holds, and when a block is about to go, so that a borrower takes its own copy first.
#pragma once

#include "types.h"

// Whether the `size` bytes from `data` lie inside one block that is locked now. Such bytes stay
// where they are until GlobalFree, which calls BlockReleasing first.
bool InLockedBlock(const void* data, SIZE_T size);
void BlockReleasing(const void* data, SIZE_T size);
