// Worked examples of the effect routines: a small image before and after, pixel by pixel. One
// fixture runs them all; each test file lists its own with INSTANTIATE_TEST_SUITE_P.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace fxtest {

using Pixel = std::array<int, 3>;  // blue, green, red
using InPlace = std::function<void(std::uint8_t* bits, std::uint32_t w, std::uint32_t h)>;
using NewBlock = std::function<void(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h)>;

struct Example {
    // `routine` is an in-place routine (bits, w, h) or a new-block one (src, dst, w, h).
    template <class Routine>
    Example(std::string name, Routine routine, std::uint32_t width, std::uint32_t height, std::vector<Pixel> before,
            std::vector<Pixel> after)
        : name(std::move(name)), width(width), height(height), before(std::move(before)), after(std::move(after)) {
        if constexpr (std::is_invocable_v<Routine, std::uint8_t*, std::uint32_t, std::uint32_t>)
            inPlace = std::move(routine);
        else
            newBlock = std::move(routine);
    }

    std::string name;
    InPlace inPlace;    // set for a routine that rewrites its block,
    NewBlock newBlock;  // or for one that writes a new block
    std::uint32_t width, height;
    std::vector<Pixel> before, after;  // storage row 0 first
};

// Grey pixels: all three bytes the same.
std::vector<Pixel> Grey(const std::vector<int>& values);
// Letters stand for whole pixels: K is (2K, 2K + 1, 2K + 2), so a pixel split or reordered
// within itself shows.
std::vector<Pixel> Letters(const std::string& letters);

// An in-place routine must leave the row padding as it was; a new-block routine reads a source
// with padding 0xAB and must leave the zero padding of its destination alone.
class WorkedExample : public testing::TestWithParam<Example> {};

inline void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }
inline std::string ExampleName(const testing::TestParamInfo<Example>& info) { return info.param.name; }

}  // namespace fxtest
