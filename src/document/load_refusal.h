// Why a file did not load. The user is told one of two things, that memory ran short or that
// the file may be damaged; the reason itself is for the tests and for sorting fuzz findings.
#pragma once

#include "platform/win/types.h"

enum class LoadRefusal {
    None,
    FileHeaderCut,      // the file ends inside its 14-byte header
    HeaderSizeUnknown,  // an info header shorter than 16 bytes, other than the 12-byte core header
    InfoHeaderCut,      // the file ends inside the info header
    MasksCut,           // the file ends inside the channel masks
    ColourTableCut,     // the file ends inside the colour table
    BadSize,            // a width or height that is not positive, or one whose block 32 bits cannot hold
    NoPixelData,        // the file size is not past the offset of the pixels
    NoMemory,           // a block or a buffer could not be had
    Undecodable,        // a depth or compression that is not taken, or data that makes too few rows
    Damaged,            // a compressed picture that its format's reader refuses
};

// The resource string that the user is shown: IDS_OUT_OF_MEMORY or IDS_LOAD_FAILED (0 for None).
UINT MessageOf(LoadRefusal refusal);
// The reason's name, for test output.
const char* NameOf(LoadRefusal refusal);
