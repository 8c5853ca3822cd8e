// A locked zero-filled block of movable memory that is freed with its owner unless handed on.
#pragma once

#include "memory.h"

class LockedBlock {
public:
    explicit LockedBlock(SIZE_T size)
        : handle_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)), data_(static_cast<BYTE*>(GlobalLock(handle_))) {}
    ~LockedBlock() {
        GlobalUnlock(handle_);
        GlobalFree(handle_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    // Null when the block could not be had or locked.
    BYTE* Data() const { return data_; }
    // Hands the block on, still locked: the caller frees it from now on.
    HGLOBAL Release() {
        HGLOBAL handle = handle_;
        handle_ = nullptr;
        data_ = nullptr;
        return handle;
    }

private:
    HGLOBAL handle_;
    BYTE* data_;
};
