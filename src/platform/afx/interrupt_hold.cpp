#include "interrupt_hold.h"

#include <signal.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// 0: no save holds interrupts; 1: one does; 1 + N: one does, and signal N waits for it.
std::atomic<int> gState{0};
std::atomic<bool> gInstalled{false};
std::atomic<std::atomic<unsigned char>*> gSaveBegan{nullptr};
static_assert(std::atomic<int>::is_always_lock_free);

[[noreturn]] void EndBy(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    // A signal that the thread blocks is delivered once the handler returns; none should.
    ::_exit(128 + signal);
}

void OnInterrupt(int signal) {
    int expected = 1;
    if (gState.compare_exchange_strong(expected, 1 + signal) || expected > 1) return;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void HoldInterruptsDuringSaves(std::atomic<unsigned char>* saveBegan) {
    gSaveBegan = saveBegan;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
    // A save's own calls go on as if nothing came.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
    gInstalled = true;
}

void NoteSaveBegan() {
    if (std::atomic<unsigned char>* began = gSaveBegan) began->store(1);
}

void InterruptHold::Engage() {
    if (!gInstalled || engaged_) return;
    engaged_ = true;
    gState = 1;
}

void InterruptHold::Release() {
    if (!engaged_) return;
    engaged_ = false;
    if (const int state = gState.exchange(0); state > 1) EndBy(state - 1);
}
