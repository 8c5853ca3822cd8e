// Every routine gives on any number of threads the bytes that it gives on one: for every count
// from 1 to the cores this process may use (at least 4, so that two cores split unevenly too),
// over sizes whose rows and bands split unevenly among them, and above the size where the
// routines take threads by themselves.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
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
    fx::ExpectWork(fx::kStartThreshold);  // so that the routine's own rule takes threads for it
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

// How many bands a job of `work` is split into after `expected` work was announced and, with
// `warm`, after a job large enough to start the threads ran; in a program of its own, since the
// threads once started stay for the program's life.
int BandsOf(std::size_t work, std::size_t expected, bool warm) {
    if (expected > 0) fx::ExpectWork(expected);
    if (warm) fx::InBands(64, fx::kStartThreshold, fx::Cost::Copy, [](std::uint32_t, std::uint32_t) {});
    std::atomic<int> bands{0};
    fx::InBands(64, work, fx::Cost::Copy, [&](std::uint32_t, std::uint32_t) { ++bands; });
    return bands;
}

TEST(ThreadRule, AJobTakesThreadsOnlyWhenTheyPayForTheirStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("ORVAN_THREADS", "4", 1);
    constexpr std::size_t start = fx::kStartThreshold, running = fx::kRunningThreshold;
    const struct {
        std::size_t work, expected;
        bool warm, split;
    } cases[] = {
        {start - 1, 0, false, false},       {start, 0, false, true},
        {running, start, false, true},      {running - 1, start, false, false},
        {running, start - 1, false, false}, {running, 0, true, true},
        {running - 1, 0, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(std::exit(BandsOf(c.work, c.expected, c.warm) > 1 ? 2 : 1), testing::ExitedWithCode(c.split ? 2 : 1), "")
            << "work " << c.work << ", expected " << c.expected << (c.warm ? ", threads started" : "");
    unsetenv("ORVAN_THREADS");
}

// The cost of a kind counts: a job of the same bytes that costs more than a copy takes threads.
TEST(ThreadRule, AJobCountsItsBytesTimesItsCost) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("ORVAN_THREADS", "4", 1);
    const std::size_t bytes = fx::kStartThreshold / std::size_t(fx::Cost::Blocks) + 1;
    for (const auto& [cost, split] : {std::pair{fx::Cost::Copy, false}, std::pair{fx::Cost::Blocks, true}})
        EXPECT_EXIT(
            {
                std::atomic<int> bands{0};
                fx::InBands(64, bytes, cost, [&](std::uint32_t, std::uint32_t) { ++bands; });
                std::exit(bands > 1 ? 2 : 1);
            },
            testing::ExitedWithCode(split ? 2 : 1), "")
            << "cost " << std::size_t(cost);
    unsetenv("ORVAN_THREADS");
}

}  // namespace
