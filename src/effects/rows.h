// What the effect sources share: the row stride and the runtime choice of instruction set.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fx {

// Bytes of one storage row: width x 3 rounded up to a multiple of 4.
inline std::size_t Stride(std::uint32_t width) { return std::size_t(width) * 3 + (width & 3); }

}  // namespace fx

// On GCC for x86-64 some loops have a form for AVX2 (or SSSE3) beside the plain one, chosen at
// run time by what the processor offers; the build itself stays portable. Routines whose plain
// loops the compiler vectorises are built twice, for AVX2 and for the baseline instruction set,
// and the loader picks one (target_clones); everything they call is inlined into each of the two
// (flatten). Elsewhere, or with ORVAN_FX_PORTABLE defined, only the plain forms are built.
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
