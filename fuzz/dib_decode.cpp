// libFuzzer target of the bitmap pixel decoder; the input's layout is in dib_decode_input.h.
#include <cstddef>
#include <cstdint>

#include "dib_decode_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (dibfuzz::Run(data, size) != 0) __builtin_trap();
    return 0;
}
