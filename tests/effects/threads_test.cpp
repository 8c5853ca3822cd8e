// Every routine gives on any number of threads the bytes that it gives on one: for every count
// from 1 to the cores this process may use (at least 4, so that two cores split unevenly too),
// over sizes whose rows and bands split unevenly among them, and above the size where the
// routines take threads by themselves.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>

#include "effect_table.h"
#include "effects/threads.h"
#include "support/pixels.h"

namespace {

int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

class Threads : public testing::TestWithParam<fxtest::Effect> {
protected:
    void TearDown() override { fx::SetThreadsForTests(0); }

    std::vector<std::uint8_t> On(int threads, const std::vector<std::uint8_t>& before, std::uint32_t w,
                                 std::uint32_t h) {
        fx::SetThreadsForTests(threads);
        return fxtest::Apply(GetParam(), GetParam().fast, before, w, h);
    }
};

TEST_P(Threads, EveryCountGivesTheBytesOfOne) {
    const int most = std::max(Cores(), 4);
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{1, 1}, {2, 1}, {1, 2},  {3, 3},   {5, 13}, {17, 11},
                                                             {7, 41}, {33, 29}, {64, 97}, {101, 37}, {6000, 7}};
    for (const auto& [w, h] : sizes) {
        const auto before = testpix::RandomBlock(w, h, w * 31 + h, 0x5A);
        const auto one = On(1, before, w, h);
        for (int t = 2; t <= most; ++t)
            ASSERT_TRUE(testpix::SameBlock(one, On(t, before, w, h), w)) << w << " x " << h << ", " << t << " threads";
    }
}

TEST_P(Threads, ALargeImageSplitByTheRoutineGivesTheBytesOfOne) {
    const std::uint32_t w = 1201, h = 1213;  // more than four megabytes
    const auto before = testpix::RandomBlock(w, h, 3, 0x5A);
    EXPECT_TRUE(testpix::SameBlock(On(1, before, w, h), On(0, before, w, h), w));
}

INSTANTIATE_TEST_SUITE_P(All, Threads, testing::ValuesIn(fxtest::Effects()), fxtest::Names);

// The count comes from ORVAN_THREADS, else from OMP_NUM_THREADS, read when the program
// starts; so each case runs in a program of its own.
TEST(ThreadCount, OrvanThreadsOrOmpNumThreadsSetsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* orvan;
        const char* omp;
        int expected;
    } cases[] = {{"1", nullptr, 1}, {"3", "2", 3}, {nullptr, "1", 1}, {nullptr, "2", 2}, {"none", "2", 2}};
    for (const auto& c : cases) {
        c.orvan ? setenv("ORVAN_THREADS", c.orvan, 1) : unsetenv("ORVAN_THREADS");
        c.omp ? setenv("OMP_NUM_THREADS", c.omp, 1) : unsetenv("OMP_NUM_THREADS");
        EXPECT_EXIT(std::exit(fx::Threads()), testing::ExitedWithCode(c.expected), "")
            << (c.orvan ? c.orvan : "-") << " " << (c.omp ? c.omp : "-");
    }
    unsetenv("ORVAN_THREADS");
    unsetenv("OMP_NUM_THREADS");
}

}  // namespace
