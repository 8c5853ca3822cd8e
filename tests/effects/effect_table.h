// Every image command's routine beside its plain reference form (reference.h), with what the
// property tests may expect of it, so that the differential and property tests run over one table.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/image_commands.h"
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

// The plain form of each command of the table (src/document/image_commands.cpp), with the
// arguments tried beside the row's own and what the property tests may expect of it.
using PlainRun = void (*)(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h,
                          const CommandArgs& args);

struct Reference {
    const char* command;
    PlainRun plain;
    std::size_t arguments = 0;  // how many of the arguments the routine reads
    std::vector<CommandArgs> sweep = {};
    bool idempotent = false;
    bool mixesChannels = false;
};

#define FX_PLAIN(call)                                                                                  \
    [](const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h, const CommandArgs& a) { \
        (void)src;                                                                                      \
        (void)a;                                                                                        \
        call;                                                                                           \
    }

inline const std::vector<Reference>& References() {
    static const std::vector<Reference> all = {
        {"brighter", FX_PLAIN(ref::Brighten(dst, w, h))},
        {"darker", FX_PLAIN(ref::Darken(dst, w, h))},
        {"grayscale", FX_PLAIN(ref::GrayScale(dst, w, h)), 0, {}, true, true},
        {"negative", FX_PLAIN(ref::Negative(dst, w, h))},
        {"dither", FX_PLAIN(ref::Dither(dst, w, h)), 0, {}, true},
        {"mirror", FX_PLAIN(ref::Mirror(dst, w, h))},
        {"flip", FX_PLAIN(ref::Flip(dst, w, h))},
        {"rotate180", FX_PLAIN(ref::Mirror(dst, w, h); ref::Flip(dst, w, h))},
        {"blur", FX_PLAIN(ref::Blur(src, dst, w, h))},
        {"sharpen", FX_PLAIN(ref::Sharpen(src, dst, w, h))},
        {"fourway", FX_PLAIN(ref::FourWay(src, dst, w, h))},
        {"threshold", FX_PLAIN(ref::Threshold(dst, w, h, a[0])), 1,
         {{0}, {1}, {127}, {254}, {255}, {-1}, {0x17F}, {INT_MIN}}, true},
        {"mosaic", FX_PLAIN(ref::Mosaic(dst, w, h, a[0])), 1,
         {{1}, {2}, {3}, {4}, {7}, {16}, {1030}, {INT_MAX}, {0}, {-3}}, true},
        {"emboss", FX_PLAIN(ref::Emboss(src, dst, w, h, a[0], a[1])), 2,
         {{0, 0}, {1, 1}, {-1, 2}, {2, -1}, {-3, -3}, {5, 0}, {0, 5}, {17, 17}, {-20, 3}, {INT_MAX, INT_MIN},
          {INT_MIN, 3}, {3, INT_MAX}}},
    };
    return all;
}

#undef FX_PLAIN

inline const Reference* ReferenceOf(const ImageCommand& command) {
    for (const Reference& r : References())
        if (std::string(r.command) == command.name) return &r;
    return nullptr;
}

// The table's routine with the arguments given, as a Run.
inline Run Fast(const ImageCommand& command, const CommandArgs& args) {
    if (command.kind != CommandKind::NewBlock)
        return [&command, args](const std::uint8_t*, std::uint8_t* dst, std::uint32_t w, std::uint32_t h) {
            command.inPlace(dst, w, h, args);
        };
    return [&command, args](const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h) {
        EXPECT_TRUE(command.newBlock(src, w, h, dst, {w, h}, args));
    };
}

// Every command of the table that keeps the picture's size with its own arguments, then with
// each of its reference's others (named for them: mosaic_16, emboss_m1_2). A command without a
// reference is left out here, and differential_test fails for it; those that change the size
// have their models in geometry_test.
inline std::vector<Effect> Effects() {
    std::vector<Effect> all;
    for (const ImageCommand& command : ImageCommands()) {
        if (command.size != nullptr) continue;
        const Reference* r = ReferenceOf(command);
        if (r == nullptr) continue;
        const PlainRun plain = r->plain;
        auto add = [&](std::string name, const CommandArgs& args) {
            all.push_back({std::move(name), command.kind != CommandKind::NewBlock, Fast(command, args),
                           [plain, args](const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w,
                                         std::uint32_t h) { plain(src, dst, w, h, args); },
                           command.kind == CommandKind::SelfInverse, r->idempotent, r->mixesChannels});
        };
        add(command.name, command.args);
        for (const CommandArgs& args : r->sweep) {
            std::string name = command.name;
            for (std::size_t i = 0; i < r->arguments; ++i) {
                name += '_';
                name += std::to_string(args[i]);
            }
            add(name, args);
        }
    }
    for (Effect& e : all)
        for (char& c : e.name)
            if (c == '-') c = 'm';
    return all;
}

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
