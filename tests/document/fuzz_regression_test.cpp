// Every input that fuzzing ever found is run again through the fuzz targets' own checks: the
// document must end whole or empty with nothing left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../../fuzz/load_input.h"
#include "../../fuzz/paste_input.h"
#include "support/pixels.h"

namespace {

void Replay(const char* target, const std::function<std::string(const std::uint8_t*, std::size_t)>& run) {
    const std::filesystem::path folder = std::filesystem::path(ORVAN_TEST_DATA) / "fuzz" / target;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::vector<std::uint8_t> input = testpix::ReadFile(entry.path().string());
        EXPECT_EQ(run(input.data(), input.size()), "") << entry.path().filename().string();
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << folder.string();
}

TEST(FuzzRegression, KeptLoadInputsLoadOrAreRefused) { Replay("load", loadfuzz::Run); }

TEST(FuzzRegression, KeptPasteInputsPasteOrAreRefused) { Replay("paste", pastefuzz::Run); }

}  // namespace
