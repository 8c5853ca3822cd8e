#include <cstdlib>

#include "load_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!loadfuzz::Run(data, size).empty()) std::abort();
    return 0;
}
