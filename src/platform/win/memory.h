// Movable global memory blocks.
#pragma once

#include "types.h"

// A zero-filled block of size bytes, or null when it cannot be had. Large blocks are backed by
// fresh mappings that ask for huge pages, so their zero fill costs no writes.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T size);
// The block's address, or null for a null or stale handle and for a block of 0 bytes.
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
// Returns null on success, as the handle otherwise.
HGLOBAL GlobalFree(HGLOBAL mem);
SIZE_T GlobalSize(HGLOBAL mem);

// Fresh zero-filled storage of the kind the blocks use, for the platform's own buffers.
void* AllocateZeroed(SIZE_T size);
void ReleaseZeroed(void* p, SIZE_T size);
