// An interrupt that comes while a save is under way waits for the save: the process ends once the
// target is whole again, new or old, with none of the save's own files left beside it.
#include "platform/afx/interrupt_hold.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/afx/save_target.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "old content", kNew = "the new content";

TEST(InterruptHold, AnInterruptDuringASaveWaitsUntilTheTargetIsWhole) {
    struct Case {
        const char* what;
        bool secondName;  // a file of two names is rewritten in place, its old content kept aside
        bool commit;
        std::string left;
    } cases[] = {
        {"replaced, committed", false, true, kNew},
        {"replaced, given up", false, false, kOld},
        {"rewritten in place, committed", true, true, kNew},
        {"rewritten in place, given up", true, false, kOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testpix::TempFolder folder("orvan-interrupt-hold");
        const std::string target = folder.Path("target");
        folder.Write("target", {kOld.begin(), kOld.end()});
        if (c.secondName) fs::create_hard_link(target, folder.Path("second"));
        auto* began = static_cast<std::atomic<unsigned char>*>(
            ::mmap(nullptr, 1, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(began, MAP_FAILED);
        const pid_t pid = ::fork();
        if (pid == 0) {
            HoldInterruptsDuringSaves(began);
            try {
                SaveTarget save(target, {false, false});
                ::raise(SIGTERM);
                save.File().Write(kNew.data(), UINT(kNew.size()));
                if (c.commit) save.Commit();
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);  // only if the interrupt was lost
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        EXPECT_EQ(began->load(), 1);
        ::munmap(began, 1);
        const std::vector<std::uint8_t> bytes = testpix::ReadFile(target);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.left);
        EXPECT_EQ(folder.Names(), c.secondName ? (std::vector<std::string>{"second", "target"}) : std::vector<std::string>{"target"});
    }
}

// Outside a save, or in a process that did not ask, an interrupt ends the process at once.
TEST(InterruptHold, OutsideASaveAnInterruptEndsTheProcessAtOnce) {
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (asked) HoldInterruptsDuringSaves(nullptr);
            InterruptHold hold;
            if (!asked) hold.Engage();
            ::raise(SIGINT);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    }
}

}  // namespace
