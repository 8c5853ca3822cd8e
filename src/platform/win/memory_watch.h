// Lets objects that borrow the bytes of a memory block take their own copy before it goes.
#pragma once

#include "types.h"

void BlockReleasing(const void* data, SIZE_T size);
