#include "save_signals.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "posix_io.h"

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCount = int(sizeof kSignals / sizeof kSignals[0]);

// What the handler puts right; changed only while the saving thread holds the signals back,
// and read only on that thread.
struct Pending {
    char name[PATH_MAX] = "";
    int target = -1;
    int copy = -1;
    off_t size = 0;
    char copyName[PATH_MAX] = "";
};
Pending gPending;
pthread_t gSaver;
struct sigaction gOld[kCount];
bool gTaken[kCount];

void Copy(char (&to)[PATH_MAX], const std::string& from) {
    const std::size_t n = std::min(from.size(), sizeof to - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

void PutRightAndEnd(int signal) {
    // On another thread the saving thread might be halfway through a change of what is pending.
    if (!pthread_equal(pthread_self(), gSaver)) {
        ::pthread_kill(gSaver, signal);
        return;
    }
    if (gPending.name[0] != '\0') ::unlink(gPending.name);
    if (gPending.copy >= 0 && CopyContent(gPending.copy, gPending.target, gPending.size) &&
        ::ftruncate(gPending.target, gPending.size) == 0 && ::fsync(gPending.target) == 0)
        ::unlink(gPending.copyName);
    // The signal is held back until the handler returns, and then ends the program as it would have.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void Mask(int how, const sigset_t* set, sigset_t* old) { ::pthread_sigmask(how, set, old); }

sigset_t Ours() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    return set;
}

}  // namespace

SaveSignals::Held::Held() {
    const sigset_t set = Ours();
    Mask(SIG_BLOCK, &set, &old_);
}

SaveSignals::Held::~Held() { Mask(SIG_SETMASK, &old_, nullptr); }

SaveSignals::SaveSignals() {
    Held held;
    gPending = Pending{};
    gSaver = pthread_self();
    for (int i = 0; i < kCount; ++i) {
        gTaken[i] = ::sigaction(kSignals[i], nullptr, &gOld[i]) == 0 && !(gOld[i].sa_flags & SA_SIGINFO) &&
                    gOld[i].sa_handler == SIG_DFL;
        if (!gTaken[i]) continue;
        struct sigaction ours {};
        ours.sa_handler = PutRightAndEnd;
        sigfillset(&ours.sa_mask);
        ::sigaction(kSignals[i], &ours, nullptr);
    }
}

SaveSignals::~SaveSignals() {
    Held held;
    for (int i = 0; i < kCount; ++i)
        if (gTaken[i]) ::sigaction(kSignals[i], &gOld[i], nullptr);
    gPending = Pending{};
}

void SaveSignals::RemoveOnSignal(const std::string& name) {
    Held held;
    gPending = Pending{};
    Copy(gPending.name, name);
}

void SaveSignals::RestoreOnSignal(int target, int copy, off_t size, const std::string& copyName) {
    Held held;
    gPending.name[0] = '\0';
    gPending.target = target;
    gPending.copy = copy;
    gPending.size = size;
    Copy(gPending.copyName, copyName);
}

void SaveSignals::Forget() {
    Held held;
    gPending = Pending{};
}
