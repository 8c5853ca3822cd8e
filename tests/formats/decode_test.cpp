// Pictures made by other programs decode to the pixels that those programs read back.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace {

using namespace formats_test;

struct Fixture {
    const char* file;
    int tolerance;  // 0 for the lossless formats and for JPEG against libjpeg's own decode
};

// Alpha over white rounds once in ImageMagick's 16-bit arithmetic and once in ours; libtiff cuts
// a palette's 16-bit colours to 8 bits where ImageMagick rounds them.
constexpr Fixture kFixtures[] = {
    {"rgb8.png", 0},         {"rgb16.png", 0},         {"grey8.png", 0},          {"palette.png", 0},
    {"rgba.png", 1},         {"rgba16.png", 1},        {"rgba-interlaced.png", 1}, {"icc.png", 1},
    {"baseline.jpg", 0},     {"progressive.jpg", 0},   {"grey.jpg", 0},           {"oriented6.jpg", 0},
    {"cmyk.jpg", 2},
    {"lossless.webp", 0},    {"lossy.webp", 0},        {"alpha.webp", 1},         {"oriented3.webp", 0},
    {"transparent.gif", 0},  {"interlaced.gif", 0},    {"animated.gif", 0},
    {"strips.tif", 0},       {"tiled.tif", 0},         {"rgb16.tif", 0},          {"grey.tif", 0},
    {"palette.tif", 1},      {"rgba.tif", 1},          {"oriented8.tif", 0},
};

class DecodeTest : public testing::TestWithParam<Fixture> {};

TEST_P(DecodeTest, GivesWhatItsMakerReadsBack) {
    const Fixture& fixture = GetParam();
    formats::Status status;
    const Pixels decoded = Decode(ReadFixture(fixture.file), status);
    ASSERT_TRUE(status.Ok()) << status.reason;
    const Pixels truth = ReadNetpbm(std::string(fixture.file) + ".ppm");
    EXPECT_EQ(decoded.width, truth.width);
    EXPECT_EQ(decoded.height, truth.height);
    EXPECT_LE(LargestDifference(decoded, truth), fixture.tolerance);
}

// A file cut short is refused with a reason that names its format, unless the cut spares the
// whole picture (PNG's trailing text, GIF's later frames): never a crash or a wrong picture.
// Neither is a file whose body after the signature is noise.
TEST_P(DecodeTest, RefusesItsTruncationsAndDamage) {
    const std::vector<std::uint8_t> whole = ReadFixture(GetParam().file);
    const std::string name(formats::NameOf(*formats::Sniff(whole)));
    const Pixels truth = ReadNetpbm(std::string(GetParam().file) + ".ppm");
    int refused = 0;
    for (std::size_t length = 12; length < whole.size(); length += 5) {
        formats::Status status;
        const Pixels cut = Decode({whole.begin(), whole.begin() + std::ptrdiff_t(length)}, status);
        if (status.Ok()) {
            EXPECT_LE(LargestDifference(cut, truth), GetParam().tolerance) << length;
            continue;
        }
        ++refused;
        EXPECT_EQ(status.kind, formats::Status::Kind::Damaged) << length;
        EXPECT_EQ(status.reason.rfind("damaged " + name, 0), 0u) << status.reason;
    }
    EXPECT_GT(refused, 0);
    std::vector<std::uint8_t> noise = whole;
    for (std::size_t i = 12; i < noise.size(); ++i) noise[i] = std::uint8_t(i * 131 + 7);
    formats::Status status;
    Decode(noise, status);
    EXPECT_FALSE(status.Ok());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodeTest, testing::ValuesIn(kFixtures), [](const auto& info) {
    std::string name = info.param.file;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
