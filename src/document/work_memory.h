// The memory that one file's work holds at its peak, told from the file's headers before any of
// its pixels is read, so that work on many files at once can be kept within a budget.
#pragma once

#include <cstdint>

#include "platform/afx/archive.h"

// Reads the headers at the start of `archive` and returns the bytes that loading the file holds
// at once, or that the effects hold after it when `newBlockEffects` (their second image block),
// whichever is more; 0 when the headers refuse the file before anything is allocated. Raises what
// the archive raises.
std::uint64_t WorkMemory(CArchive& archive, bool newBlockEffects);
