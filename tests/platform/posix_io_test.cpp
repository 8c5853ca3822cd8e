// Whole reads and writes over calls that take less than they are asked for, are interrupted, fail,
// or take nothing at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/afx/posix_io.h"

namespace {

// What the fake calls do, one step a call: a positive number takes up to that many bytes,
// 0 takes none, -1 fails with EINTR and -2 with ENOSPC; past the script every call takes all.
std::vector<int> g_script;
std::size_t g_step = 0;
std::string g_written;
const char kInput[] = "0123456789";
std::size_t g_readAt = 0;

int NextStep(std::size_t count) { return g_step < g_script.size() ? g_script[g_step++] : int(count); }

ssize_t FakeWrite(int, const void* buffer, std::size_t count) {
    const int step = NextStep(count);
    if (step < 0) {
        errno = step == -1 ? EINTR : ENOSPC;
        return -1;
    }
    const std::size_t n = std::min(count, std::size_t(step));
    g_written.append(static_cast<const char*>(buffer), n);
    return ssize_t(n);
}

ssize_t FakeRead(int, void* buffer, std::size_t count) {
    const int step = NextStep(count);
    if (step < 0) {
        errno = step == -1 ? EINTR : EIO;
        return -1;
    }
    const std::size_t n = std::min({count, std::size_t(step), sizeof kInput - 1 - g_readAt});
    std::memcpy(buffer, kInput + g_readAt, n);
    g_readAt += n;
    return ssize_t(n);
}

void Script(std::vector<int> steps) {
    g_script = std::move(steps);
    g_step = 0;
    g_written.clear();
    g_readAt = 0;
}

TEST(PosixIo, WritesGoOnThroughShortWritesAndInterruptions) {
    Script({3, -1, 1, 2});
    errno = 0;
    ASSERT_TRUE(WriteFully(0, "abcdefghij", 10, FakeWrite));
    EXPECT_EQ(g_written, "abcdefghij");
}

TEST(PosixIo, AWriteThatTakesNothingIsAnErrorNotAnEndlessLoop) {
    Script({4, 0});
    EXPECT_FALSE(WriteFully(0, "abcdefghij", 10, FakeWrite));
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(g_written, "abcd");
    Script({2, -2});
    EXPECT_FALSE(WriteFully(0, "abcdefghij", 10, FakeWrite));
    EXPECT_EQ(errno, ENOSPC);
}

TEST(PosixIo, ReadsGoOnToTheCountOrTheEnd) {
    char buffer[16] = {};
    Script({2, -1, 3});
    EXPECT_EQ(ReadFully(0, buffer, 8, FakeRead), 8);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    Script({});
    EXPECT_EQ(ReadFully(0, buffer, sizeof buffer, FakeRead), 10);  // the input ends first
    Script({4, -2});
    EXPECT_EQ(ReadFully(0, buffer, 8, FakeRead), -1);
    EXPECT_EQ(errno, EIO);
}

}  // namespace

namespace {

// In a child whose descriptors in `closed` (bits for 0, 1 and 2) are closed first: each standard
// descriptor that was closed leads to /dev/null afterwards, and the others are untouched.
TEST(StandardDescriptors, OnlyTheClosedOnesAreOpenedOntoDevNull) {
    for (unsigned closed : {0b001u, 0b010u, 0b100u, 0b111u}) {
        SCOPED_TRACE("closed mask " + std::to_string(closed));
        int keep[2];
        ASSERT_EQ(::pipe(keep), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string was = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(keep[1])).string();
            for (int fd = 0; fd <= 2; ++fd) ::dup2(keep[1], fd);
            for (int fd = 0; fd <= 2; ++fd)
                if (closed & (1u << fd)) ::close(fd);
            OpenStandardDescriptors();
            int wrong = 0;
            for (int fd = 0; fd <= 2; ++fd) {
                std::error_code error;
                const std::string now = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
                if (now != ((closed & (1u << fd)) ? "/dev/null" : was)) wrong |= 1 << fd;
            }
            ::_exit(wrong);
        }
        ::close(keep[0]);
        ::close(keep[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "descriptors wrong afterwards (bits): " << WEXITSTATUS(status);
    }
}

}  // namespace
