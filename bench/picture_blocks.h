// The blocks that the routine benchmarks work on: two 6000 x 4000 pictures (72 MB) of
// pseudo-random bytes, made once and kept for the run.
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "effects/rows.h"

namespace bench {

constexpr std::uint32_t kWidth = 6000, kHeight = 4000;
constexpr std::size_t kBytes = fx::Stride(kWidth) * kHeight;

// A block like the document's: on a huge-page boundary, huge pages asked for, every page touched
// before the timing starts.
inline std::uint8_t* TouchedBlock(std::uint32_t seed) {
    constexpr std::size_t kHuge = 2u << 20;
    const std::size_t length = (kBytes + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, length);
    if (!p) std::abort();
    madvise(p, length, MADV_HUGEPAGE);
    auto* block = static_cast<std::uint8_t*>(p);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < kBytes; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        block[i] = std::uint8_t(state >> 7);
    }
    return block;
}

inline std::uint8_t* Source() {
    static std::uint8_t* block = TouchedBlock(1);
    return block;
}
inline std::uint8_t* Target() {
    static std::uint8_t* block = TouchedBlock(2);
    return block;
}

}  // namespace bench
