// What the effect sources share: the row stride and the runtime choice of instruction set.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fx {

// Bytes of one storage row: three per pixel, padded to a multiple of four. In size_t, so that
// no row offset within a block wraps.
constexpr std::size_t Stride(std::uint32_t width) { return std::size_t(width) * 3 + (width & 3); }

}  // namespace fx

// One build runs on every x86-64 machine and still uses AVX2 where there is one. Loops written
// by hand for AVX2 or SSSE3 are chosen at run time from what the processor reports; loops that
// the compiler vectorises by itself are compiled twice (target_clones), with all they call
// inlined into both copies (flatten), and the loader picks the copy the processor can run.
// Other compilers and targets, and ORVAN_FX_PORTABLE, get the plain loops alone.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(ORVAN_FX_PORTABLE)
#define ORVAN_FX_X86 1
#define ORVAN_FX_CLONES __attribute__((target_clones("avx2", "default"), flatten))
#else
#define ORVAN_FX_X86 0
#define ORVAN_FX_CLONES
#endif

#if ORVAN_FX_X86
namespace fx {

// Whether the processor offers an instruction set; safe to ask at any time, even before main.
inline bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
inline bool HasSsse3() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

}  // namespace fx
#endif
