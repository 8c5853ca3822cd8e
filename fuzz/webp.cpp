#include <cstdlib>

#include "decode_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!decodefuzz::Run(formats::Format::WebP, data, size).empty()) std::abort();
    return 0;
}
