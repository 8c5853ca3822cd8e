// Saving never loses the file it replaces or rewrites: not when the process is killed while it
// writes, and not when the disk has no room.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "document/orvan_doc.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace {

class SaveSurvival : public testing::Test {
protected:
    void SetUp() override {
        target_ = folder_.Path("picture.bmp");
        COrvanDoc original;
        testbmp::Fill(original, 64, 64, testpix::RandomBlock(64, 64, 1, 0));
        ASSERT_TRUE(original.OnSaveDocument(target_.c_str()));
        originalBytes_ = testpix::ReadFile(target_);
    }
    std::vector<std::string> Contents() const { return folder_.Names(); }
    // Saves `doc` over the target again and again in a child process, killed at a random moment.
    void KillWhileSaving(COrvanDoc& doc, std::mt19937& random) const {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) doc.OnSaveDocument(target_.c_str());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 30000)(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    testpix::TempFolder folder_{"orvan-survival"};
    std::string target_;
    std::vector<std::uint8_t> originalBytes_;
};

TEST_F(SaveSurvival, ASaveKilledWhileWritingLeavesTheOldFileOrTheNewOneAndNothingHalfWritten) {
    COrvanDoc large;
    testbmp::Fill(large, 3000, 2000, testpix::RandomBlock(3000, 2000, 2, 0));
    const std::vector<std::uint8_t> newBytes = testbmp::Save(large);
    std::mt19937 random(20261224);
    int killedBeforeTheEnd = 0;
    for (int round = 0; round < 12; ++round) {
        KillWhileSaving(large, random);
        const std::vector<std::uint8_t> now = testpix::ReadFile(target_);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(now == originalBytes_ || now == newBytes) << "a file of " << now.size() << " bytes";
        killedBeforeTheEnd += now == originalBytes_;
        // No system call renames an unnamed file over another, so the new file has a hidden
        // name for the moment before its rename; a kill just then leaves it there, whole.
        std::vector<std::string> names = Contents();
        std::erase(names, "picture.bmp");
        ASSERT_LE(names.size(), 1u);
        for (const std::string& name : names) {
            EXPECT_TRUE(name.starts_with(".picture.bmp.") && name.ends_with(".tmp")) << name;
            EXPECT_TRUE(testpix::ReadFile(folder_.Path(name)) == newBytes) << name << " is not the whole new file";
            std::remove(folder_.Path(name).c_str());
        }
    }
    std::printf("the old file still stood in %d of 12 rounds\n", killedBeforeTheEnd);
}

// A file of two names is rewritten in place: a kill leaves it old or new, or, in the middle of the
// rewrite, its old content in a copy beside it.
TEST_F(SaveSurvival, ARewriteKilledWhileWritingLeavesTheOldContentInTheFileOrInItsCopy) {
    ASSERT_EQ(::link(target_.c_str(), folder_.Path("other.bmp").c_str()), 0);
    COrvanDoc large;
    testbmp::Fill(large, 3000, 2000, testpix::RandomBlock(3000, 2000, 2, 0));
    const std::vector<std::uint8_t> newBytes = testbmp::Save(large);
    std::mt19937 random(20261225);
    int copiesLeft = 0;
    for (int round = 0; round < 12; ++round) {
        KillWhileSaving(large, random);
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> extra;
        for (const std::string& name : Contents())
            if (name != "picture.bmp" && name != "other.bmp") extra.push_back(name);
        const std::vector<std::uint8_t> now = testpix::ReadFile(target_);
        if (extra.empty()) {
            ASSERT_TRUE(now == originalBytes_ || now == newBytes) << "a file of " << now.size() << " bytes";
            continue;
        }
        ASSERT_EQ(extra.size(), 1u);
        EXPECT_EQ(extra[0].substr(0, 13), ".picture.bmp.");
        EXPECT_EQ(extra[0].back(), '~');
        const std::vector<std::uint8_t> copy = testpix::ReadFile(folder_.Path(extra[0]));
        ASSERT_TRUE(copy == originalBytes_ || copy == newBytes) << "a copy of " << copy.size() << " bytes";
        ++copiesLeft;
        // The next round starts from the content the copy kept, in the same file.
        ::unlink(folder_.Path(extra[0]).c_str());
        std::ofstream(target_, std::ios::binary).write(reinterpret_cast<const char*>(copy.data()), std::streamsize(copy.size()));
        originalBytes_ = copy;
    }
    EXPECT_EQ(testpix::ReadFile(folder_.Path("other.bmp")), testpix::ReadFile(target_));
    std::printf("the copy of the old content was left in %d of 12 rounds\n", copiesLeft);
}

// Files may grow no larger than 8 KB in a child process, as on a disk that is full: saving a
// larger picture fails whether the file is replaced or rewritten in place, and so does keeping a
// copy of an original that is already larger.
TEST_F(SaveSurvival, ASaveIntoAFullDiskIsReportedAndLeavesTheOldFile) {
    COrvanDoc small;
    testbmp::Fill(small, 2, 2, testpix::RandomBlock(2, 2, 4, 0));
    struct Case {
        const char* what;
        bool twoNames;
        bool smallOriginal;
    } cases[] = {{"replaced", false, false}, {"rewritten", true, true}, {"too large to copy", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(folder_.Path("other.bmp").c_str());
        if (c.smallOriginal) {
            ASSERT_TRUE(small.OnSaveDocument(target_.c_str()));
        }
        if (c.twoNames) {
            ASSERT_EQ(::link(target_.c_str(), folder_.Path("other.bmp").c_str()), 0);
        }
        const std::vector<std::uint8_t> before = testpix::ReadFile(target_);
        const std::vector<std::string> contents = Contents();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{8192, 8192};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            seams::ClearMessageLog();
            COrvanDoc doc;
            testbmp::Fill(doc, 100, 100, testpix::RandomBlock(100, 100, 3, 0));
            const bool saved = doc.OnSaveDocument(target_.c_str());
            const auto& log = seams::MessageLog();
            const bool told = log.size() == 1 && log[0].text.find("ディスクの空き容量が足りません") != std::string::npos &&
                              log[0].text.find("保存できませんでした") != std::string::npos;
            ::_exit(!saved && told ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(testpix::ReadFile(target_), before);
        EXPECT_EQ(Contents(), contents);
    }
}

}  // namespace
