#include "worked_example.h"

#include "support/pixels.h"

namespace fxtest {

std::vector<Pixel> Grey(const std::vector<int>& values) {
    std::vector<Pixel> pixels;
    for (int v : values) pixels.push_back({v, v, v});
    return pixels;
}

std::vector<Pixel> Letters(const std::string& letters) {
    std::vector<Pixel> pixels;
    for (char k : letters) pixels.push_back({k * 2, k * 2 + 1, k * 2 + 2});
    return pixels;
}

TEST_P(WorkedExample, Gives) {
    const Example& e = GetParam();
    ASSERT_EQ(e.before.size(), std::size_t(e.width) * e.height);
    ASSERT_EQ(e.after.size(), e.before.size());
    if (e.inPlace) {
        auto block = testpix::ColourBlock(e.width, e.height, e.before, 0x77);
        e.inPlace(block.data(), e.width, e.height);
        EXPECT_TRUE(testpix::SameBlock(testpix::ColourBlock(e.width, e.height, e.after, 0x77), block, e.width));
    } else {
        const auto src = testpix::ColourBlock(e.width, e.height, e.before, 0xAB);
        std::vector<std::uint8_t> dst(src.size(), 0);
        e.newBlock(src.data(), dst.data(), e.width, e.height);
        EXPECT_TRUE(testpix::SameBlock(testpix::ColourBlock(e.width, e.height, e.after), dst, e.width));
    }
}

}  // namespace fxtest
