// Every routine of src/effects beside its plain reference form (reference.h), with what the
// property tests may expect of it, so that the differential and property tests run over one table.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects/effects.h"
#include "reference.h"

namespace fxtest {

// An in-place routine gets the block as dst (src null); a new-block routine reads src and
// writes dst.
using Run = std::function<void(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h)>;

struct Effect {
    std::string name;
    bool inPlace;
    Run fast, plain;
    bool involution = false;   // applying it twice gives back the image
    bool idempotent = false;   // applying it twice gives what once gives
    bool mixesChannels = false;
};

#define FX_IN_PLACE(call)                                                                     \
    [=](const std::uint8_t*, std::uint8_t* bits, std::uint32_t w, std::uint32_t h) { call; }
#define FX_NEW_BLOCK(call)                                                                    \
    [=](const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h) { call; }

inline std::vector<Effect> Effects() {
    std::vector<Effect> all = {
        {"Brighten", true, FX_IN_PLACE(BrightenBits(bits, w, h)), FX_IN_PLACE(ref::Brighten(bits, w, h))},
        {"Darken", true, FX_IN_PLACE(DarkenBits(bits, w, h)), FX_IN_PLACE(ref::Darken(bits, w, h))},
        {"GrayScale", true, FX_IN_PLACE(GrayScaleBits(bits, w, h)), FX_IN_PLACE(ref::GrayScale(bits, w, h)), false,
         true, true},
        {"Negative", true, FX_IN_PLACE(NegativeBits(bits, w, h)), FX_IN_PLACE(ref::Negative(bits, w, h)), true},
        {"Dither", true, FX_IN_PLACE(DitherBits(bits, w, h)), FX_IN_PLACE(ref::Dither(bits, w, h)), false, true},
        {"Mirror", true, FX_IN_PLACE(MirrorBits(bits, w, h)), FX_IN_PLACE(ref::Mirror(bits, w, h)), true},
        {"Flip", true, FX_IN_PLACE(FlipBits(bits, w, h)), FX_IN_PLACE(ref::Flip(bits, w, h)), true},
        {"Rotate180", true, FX_IN_PLACE(MirrorBits(bits, w, h); FlipBits(bits, w, h)),
         FX_IN_PLACE(ref::Mirror(bits, w, h); ref::Flip(bits, w, h)), true},
        {"Blur", false, FX_NEW_BLOCK(BlurBits(src, dst, w, h)), FX_NEW_BLOCK(ref::Blur(src, dst, w, h))},
        {"Sharpen", false, FX_NEW_BLOCK(SharpenBits(src, dst, w, h)), FX_NEW_BLOCK(ref::Sharpen(src, dst, w, h))},
        {"FourWay", false, FX_NEW_BLOCK(FourWayBits(src, dst, w, h)), FX_NEW_BLOCK(ref::FourWay(src, dst, w, h))},
    };
    for (std::int32_t t : {128, 0, 1, 127, 254, 255, -1, 0x17F, INT_MIN})
        all.push_back({"Threshold_" + std::to_string(t), true, FX_IN_PLACE(ThresholdBits(bits, w, h, t)),
                       FX_IN_PLACE(ref::Threshold(bits, w, h, t)), false, true});
    for (std::int32_t n : {10, 1, 2, 3, 4, 7, 16, 1030, INT_MAX, 0, -3})
        all.push_back({"Mosaic_" + std::to_string(n), true, FX_IN_PLACE(MosaicBits(bits, w, h, n)),
                       FX_IN_PLACE(ref::Mosaic(bits, w, h, n)), false, true});
    const std::int32_t distances[][2] = {{3, 3},   {0, 0},  {1, 1},   {-1, 2},     {2, -1},           {-3, -3},
                                         {5, 0},   {0, 5},  {17, 17}, {-20, 3},    {INT_MAX, INT_MIN}, {INT_MIN, 3},
                                         {3, INT_MAX}};
    for (const auto& d : distances) {
        const std::int32_t dx = d[0], dy = d[1];
        all.push_back({"Emboss_" + std::to_string(dx) + "_" + std::to_string(dy), false,
                       FX_NEW_BLOCK(EmbossBits(src, dst, w, h, dx, dy)),
                       FX_NEW_BLOCK(ref::Emboss(src, dst, w, h, dx, dy))});
    }
    for (Effect& e : all)
        for (char& c : e.name)
            if (c == '-') c = 'm';
    return all;
}

#undef FX_IN_PLACE
#undef FX_NEW_BLOCK

// The result of run on a copy of `before`: in place, or into a block of `fill` bytes.
inline std::vector<std::uint8_t> Apply(const Effect& e, const Run& run, const std::vector<std::uint8_t>& before,
                                       std::uint32_t w, std::uint32_t h, std::uint8_t fill = 0) {
    if (e.inPlace) {
        auto block = before;
        run(nullptr, block.data(), w, h);
        return block;
    }
    std::vector<std::uint8_t> dst(before.size(), fill);
    run(before.data(), dst.data(), w, h);
    return dst;
}

// The entries of the table for which keep(effect) holds.
template <typename Keep>
std::vector<Effect> EffectsWhere(Keep keep) {
    std::vector<Effect> some;
    for (Effect& e : Effects())
        if (keep(e)) some.push_back(std::move(e));
    return some;
}

inline std::string Names(const testing::TestParamInfo<Effect>& info) { return info.param.name; }

}  // namespace fxtest
