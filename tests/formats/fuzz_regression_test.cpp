// Every input kept from fuzzing a format's reader is run again through the fuzz target's checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/decode_input.h"
#include "picture_files.h"

namespace {

struct Target {
    const char* folder;
    formats::Format format;
};

class FuzzRegression : public testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, KeptInputsDecodeOrAreRefused) {
    const std::filesystem::path folder = std::filesystem::path(ORVAN_TEST_DATA) / "fuzz" / GetParam().folder;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::vector<std::uint8_t> input = formats_test::ReadFixture("../fuzz/" + std::string(GetParam().folder) + "/" +
                                                                          entry.path().filename().string());
        EXPECT_EQ(decodefuzz::Run(GetParam().format, input.data(), input.size()), "") << entry.path().filename();
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         testing::Values(Target{"png", formats::Format::Png}, Target{"jpeg", formats::Format::Jpeg},
                                         Target{"webp", formats::Format::WebP}, Target{"gif", formats::Format::Gif},
                                         Target{"tiff", formats::Format::Tiff}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
