// Replays the inputs kept for the decoder's fuzz target (its seeds and any input that once
// failed) with the target's own checks, under whatever sanitizers this build uses.
#include <filesystem>
#include <string>

#include "../../fuzz/dib_decode_input.h"
#include "support/pixels.h"

namespace {

TEST(DibDecodeFuzzInputs, PassTheTargetsChecks) {
    const std::filesystem::path folder = std::filesystem::path(ORVAN_TEST_DATA) / "fuzz" / "dib_decode";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::vector<std::uint8_t> input = testpix::ReadFile(entry.path().string());
        EXPECT_EQ(dibfuzz::Run(input.data(), input.size()), 0) << entry.path().filename().string();
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no inputs in " << folder.string();
}

}  // namespace
