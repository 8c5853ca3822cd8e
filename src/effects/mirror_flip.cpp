// Left-right mirror and upside-down flip.
//
// The mirror exchanges 16 pixels (48 bytes) from each end of a row at a time, reversing the
// pixels of each run with byte shuffles, and the last fewer than 32 pixels of the middle one pair
// at a time as a pixel swap would; the tests hold it byte for byte against the pairwise form.
// Both work on bands of rows (of pairs of rows for the flip) on several threads at once.
#include <utility>

#include "effects/effects.h"
#include "effects/rows.h"
#include "effects/threads.h"

namespace {

#if ORVAN_FX_X86
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
// The same for loads and stores at any address.
using Unaligned16 = std::uint8_t __attribute__((vector_size(16), aligned(1), may_alias));

// 48 bytes: a run of 16 pixels.
struct Run {
    Bytes16 v[3];
};

inline Run Load(const std::uint8_t* p) {
    const auto* q = reinterpret_cast<const Unaligned16*>(p);
    return {{q[0], q[1], q[2]}};
}

inline void Store(std::uint8_t* p, const Run& r) {
    auto* q = reinterpret_cast<Unaligned16*>(p);
    q[0] = r.v[0];
    q[1] = r.v[1];
    q[2] = r.v[2];
}

// Output byte j takes input byte 3 x (15 - j / 3) + j % 3. In a shuffle of two vectors, indices
// 0-15 pick from the first and 16-31 from the second.
inline Run Reverse(const Run& in) {
    Run out;
    // Input bytes 30 to 47.
    out.v[0] = __builtin_shuffle(in.v[1], in.v[2],
                                 Bytes16{29, 30, 31, 26, 27, 28, 23, 24, 25, 20, 21, 22, 17, 18, 19, 14});
    // Input bytes 15 to 32: all but byte 32 from the first two vectors, then byte 32 put in.
    const Bytes16 middle = __builtin_shuffle(in.v[0], in.v[1],
                                             Bytes16{31, 0, 27, 28, 29, 24, 25, 26, 21, 22, 23, 18, 19, 20, 15, 16});
    out.v[1] = __builtin_shuffle(middle, in.v[2], Bytes16{0, 16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // Input bytes 0 to 17.
    out.v[2] = __builtin_shuffle(in.v[0], in.v[1], Bytes16{17, 12, 13, 14, 9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2});
    return out;
}
#endif

// Exchanges pixel x with pixel width - 1 - x of every storage row, for x below width / 2; with
// kShuffled, 16 pairs at a time while 16 or more are left.
template <bool kShuffled>
[[gnu::always_inline]] inline void MirrorRows(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    const std::size_t stride = fx::Stride(width);
    // The two ends of a row are two streams, one of them backwards, that start afresh on every
    // row; so both are fetched ahead by whole rows, about 16 KB, into the cache.
    [[maybe_unused]] const std::size_t ahead = stride * (stride < 16384 ? 16384 / stride : 1);
    for (std::uint32_t y = 0; y < height; ++y, bits += stride) {
        std::uint8_t* l = bits;                               // pixel x
        std::uint8_t* r = bits + std::size_t(width - 1) * 3;  // pixel width - 1 - x
        std::uint32_t pairs = width / 2;
#if ORVAN_FX_X86
        if constexpr (kShuffled)
            for (; pairs >= 16; pairs -= 16, l += 48, r -= 48) {
                __builtin_prefetch(l + ahead, 1);
                __builtin_prefetch(r - 45 + ahead, 1);
                const Run left = Load(l), right = Load(r - 45);
                Store(l, Reverse(right));
                Store(r - 45, Reverse(left));
            }
#endif
        for (; pairs > 0; --pairs, l += 3, r -= 3) {
            std::swap(l[0], r[0]);
            std::swap(l[1], r[1]);
            std::swap(l[2], r[2]);
        }
    }
}

#if ORVAN_FX_X86
// The byte shuffles need SSSE3 (pshufb); without it the pairwise form is faster.
__attribute__((target("avx2"))) void MirrorAvx2(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    MirrorRows<true>(bits, width, height);
}
__attribute__((target("ssse3"))) void MirrorSsse3(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    MirrorRows<true>(bits, width, height);
}
#endif

// Exchanges storage rows y and height - 1 - y for y from first to last - 1.
ORVAN_FX_CLONES void FlipPairs(std::uint8_t* bits, std::uint32_t width, std::uint32_t height, std::uint32_t first,
                               std::uint32_t last) {
    const std::size_t stride = fx::Stride(width), bytes = std::size_t(width) * 3;
    for (std::uint32_t y = first; y < last; ++y) {
        std::uint8_t* a = bits + std::size_t(y) * stride;
        std::uint8_t* b = bits + std::size_t(height - 1 - y) * stride;
        for (std::size_t i = 0; i < bytes; ++i) std::swap(a[i], b[i]);
    }
}

}  // namespace

void MirrorBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
#if ORVAN_FX_X86
    static const auto run = fx::HasAvx2() ? MirrorAvx2 : fx::HasSsse3() ? MirrorSsse3 : MirrorRows<false>;
#else
    const auto run = MirrorRows<false>;
#endif
    const std::size_t stride = fx::Stride(width);
    fx::InBands(height, stride * height, fx::Cost::Copy, [&](std::uint32_t first, std::uint32_t last) {
        run(bits + std::size_t(first) * stride, width, last - first);
    });
}

void FlipBits(std::uint8_t* bits, std::uint32_t width, std::uint32_t height) {
    fx::InBands(height / 2, fx::Stride(width) * height, fx::Cost::Copy,
                [&](std::uint32_t first, std::uint32_t last) { FlipPairs(bits, width, height, first, last); });
}
