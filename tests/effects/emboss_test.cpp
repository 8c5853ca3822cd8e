// Worked examples of the emboss.
#include <gtest/gtest.h>

#include <vector>

#include "effects/effects.h"
#include "support/pixels.h"
#include "worked_example.h"

namespace {

using fxtest::Example;
using fxtest::ExampleName;
using fxtest::Grey;
using fxtest::WorkedExample;

// The emboss at distance (dx, dy), as a routine of the examples.
fxtest::NewBlock EmbossAt(std::int32_t dx, std::int32_t dy) {
    return [=](const std::uint8_t* src, std::uint8_t* dst, std::uint32_t w, std::uint32_t h) {
        EmbossBits(src, dst, w, h, dx, dy);
    };
}

std::vector<int> Negative(std::vector<int> v) {
    for (int& b : v) b = 255 - b;
    return v;
}

// Flat 90 on 5 x 5: 127 where x >= 3 and y >= 3, else 165.
std::vector<int> Flat90Result() {
    std::vector<int> v(25, 165);
    for (int y = 3; y < 5; ++y)
        for (int x = 3; x < 5; ++x) v[y * 5 + x] = 127;
    return v;
}

const std::vector<int> k6x4 = {200, 10,  90,  40,  50,  60,  60,  70,  80,  90, 100, 110,
                               110, 120, 130, 140, 150, 160, 160, 170, 180, 20, 250, 100};

INSTANTIATE_TEST_SUITE_P(
    Emboss, WorkedExample,
    testing::Values(Example{"SixByFour", EmbossAt(3, 3), 6, 4, Grey(k6x4),
                            Grey({55,  245, 165, 215, 205, 195, 195, 185, 175, 165, 155, 145,
                                  145, 135, 125, 115, 105, 95,  95,  85,  75,  255, 0,   117})},
                    Example{"Flat90", EmbossAt(3, 3), 5, 5, Grey(std::vector<int>(25, 90)), Grey(Flat90Result())},
                    Example{"ThreeWideIsNegative", EmbossAt(3, 3), 3, 5, Grey({k6x4.begin(), k6x4.begin() + 15}),
                            Grey(Negative({k6x4.begin(), k6x4.begin() + 15}))},
                    Example{"ThreeHighIsNegative", EmbossAt(3, 3), 8, 3, Grey(k6x4),
                            Grey(Negative({k6x4.begin(), k6x4.begin() + 24}))},
                    Example{"OneByOne", EmbossAt(3, 3), 1, 1, Grey({77}), Grey({178})},
                    // Neighbour 200 against centre 20 clamps to 255; 10 against 250 to 0.
                    Example{"ClampsBothEnds", EmbossAt(3, 3), 5, 4,
                            Grey({200, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 250}),
                            Grey({55,  245, 255, 255, 255, 255, 255, 255, 255, 255,
                                  255, 255, 255, 255, 255, 255, 255, 255, 255, 0})}),
    ExampleName);

}  // namespace
