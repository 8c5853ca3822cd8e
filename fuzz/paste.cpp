#include <cstdlib>

#include "paste_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!pastefuzz::Run(data, size).empty()) std::abort();
    return 0;
}
