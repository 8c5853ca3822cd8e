// A signal that would end the program in the middle of a save puts right what the save had
// begun, then ends the program as it would have: on the saving thread, whichever thread it hit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/afx/save_signals.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child; the signal that ended it, or 0.
int EndingSignal(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class SaveSignalsTest : public testing::Test {
protected:
    testpix::TempFolder folder_{"orvan-save-signals"};
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    void Put(const std::string& name, const std::string& text) const { std::ofstream(Path(name), std::ios::binary) << text; }
};

TEST_F(SaveSignalsTest, EachSignalRemovesTheNewFileAndEndsTheProgram) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        Put(".a.bmp.Ab12Cd.tmp", "new");
        EXPECT_EQ(EndingSignal([&] {
                      SaveSignals signals;
                      signals.RemoveOnSignal(Path(".a.bmp.Ab12Cd.tmp"));
                      ::raise(signal);
                  }),
                  signal);
        EXPECT_FALSE(fs::exists(Path(".a.bmp.Ab12Cd.tmp")));
    }
}

TEST_F(SaveSignalsTest, AFileRewrittenInPlaceGetsItsOldContentBackAndLosesTheCopy) {
    Put("a.bmp", "new content, longer than the old");
    Put(".a.bmp.Ab12Cd~", "old content");
    EXPECT_EQ(EndingSignal([&] {
                  SaveSignals signals;
                  const int target = ::open(Path("a.bmp").c_str(), O_WRONLY);
                  const int copy = ::open(Path(".a.bmp.Ab12Cd~").c_str(), O_RDONLY);
                  signals.RemoveOnSignal(Path(".a.bmp.Ab12Cd~"));
                  signals.RestoreOnSignal(target, copy, 11, Path(".a.bmp.Ab12Cd~"));
                  ::raise(SIGTERM);
              }),
              SIGTERM);
    EXPECT_EQ(Read(Path("a.bmp")), "old content");
    EXPECT_FALSE(fs::exists(Path(".a.bmp.Ab12Cd~")));
}

// The saving thread is waiting on another when the signal hits that other one.
TEST_F(SaveSignalsTest, ASignalOnAnotherThreadIsHandledOnTheSavingOne) {
    Put(".a.bmp.Ab12Cd.tmp", "new");
    EXPECT_EQ(EndingSignal([&] {
                  SaveSignals signals;
                  signals.RemoveOnSignal(Path(".a.bmp.Ab12Cd.tmp"));
                  std::thread other([] { ::pthread_kill(::pthread_self(), SIGINT); });
                  other.join();
                  // The signal arrives here, when the saving thread runs on.
                  for (;;) ::pause();
              }),
              SIGINT);
    EXPECT_FALSE(fs::exists(Path(".a.bmp.Ab12Cd.tmp")));
}

// After the save, nothing is put right and the signals are the program's own again.
TEST_F(SaveSignalsTest, AfterTheSaveTheSignalsAreAsTheyWere) {
    Put(".a.bmp.Ab12Cd.tmp", "new");
    EXPECT_EQ(EndingSignal([&] {
                  ::signal(SIGHUP, SIG_IGN);
                  {
                      SaveSignals signals;
                      signals.RemoveOnSignal(Path(".a.bmp.Ab12Cd.tmp"));
                  }
                  ::raise(SIGHUP);  // ignored, as before the save
                  ::raise(SIGTERM);
              }),
              SIGTERM);
    EXPECT_TRUE(fs::exists(Path(".a.bmp.Ab12Cd.tmp")));
}

// A program that handles a signal itself keeps it during a save.
TEST_F(SaveSignalsTest, ASignalTheProgramHandlesIsLeftToIt) {
    Put(".a.bmp.Ab12Cd.tmp", "new");
    static volatile sig_atomic_t handled = 0;
    EXPECT_EQ(EndingSignal([&] {
                  ::signal(SIGTERM, [](int) { handled = 1; });
                  SaveSignals signals;
                  signals.RemoveOnSignal(Path(".a.bmp.Ab12Cd.tmp"));
                  ::raise(SIGTERM);
                  if (handled == 1) ::_exit(0);
              }),
              0);
    EXPECT_TRUE(fs::exists(Path(".a.bmp.Ab12Cd.tmp")));
}

}  // namespace
