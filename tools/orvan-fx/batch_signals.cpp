#include "batch_signals.h"

#include <atomic>
#include <ctime>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};

std::atomic<int> gInterrupt{0};
std::atomic<bool> gResized{false};

void OnSignal(int signal) {
    if (signal == SIGWINCH) gResized = true;
    else gInterrupt = signal;
}

}  // namespace

BatchSignals::BatchSignals() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : kSignals) sigaddset(&blocked, signal);
    ::sigprocmask(SIG_BLOCK, &blocked, &originalMask_);
    waitMask_ = originalMask_;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < 4; ++i) {
        sigdelset(&waitMask_, kSignals[i]);
        ::sigaction(kSignals[i], &action, &old_[i]);
    }
}

BatchSignals::~BatchSignals() {
    for (std::size_t i = 0; i < 4; ++i) ::sigaction(kSignals[i], &old_[i], nullptr);
    ::sigprocmask(SIG_SETMASK, &originalMask_, nullptr);
}

int BatchSignals::TakeInterrupt() {
    if (const int signal = gInterrupt.exchange(0)) return signal;
    // Outside a wait an interrupt stays blocked: take it without waiting.
    sigset_t interrupts;
    sigemptyset(&interrupts);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signal);
    const timespec now{0, 0};
    const int signal = ::sigtimedwait(&interrupts, nullptr, &now);
    return signal > 0 ? signal : 0;
}

bool BatchSignals::TakeResize() { return gResized.exchange(false); }
