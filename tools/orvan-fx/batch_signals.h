// The batch's own signals. SIGINT, SIGTERM and SIGHUP interrupt the batch, which passes them on to
// its files' processes and waits for them; SIGWINCH tells that the terminal changed its size. All
// four are blocked while the batch runs and taken only while it waits, so none is lost between a
// look and a wait.
#pragma once

#include <signal.h>

class BatchSignals {
public:
    BatchSignals();
    // Gives back the signals' old handling.
    ~BatchSignals();
    BatchSignals(const BatchSignals&) = delete;
    BatchSignals& operator=(const BatchSignals&) = delete;

    // The mask to wait under (ppoll), which lets the four in.
    const sigset_t* WaitMask() const { return &waitMask_; }
    // The mask that a child process starts from: the one the batch was given.
    const sigset_t* OriginalMask() const { return &originalMask_; }
    // The interrupt that came since the last call, or 0; one that waits blocked is taken too.
    int TakeInterrupt();
    // Whether the terminal's size changed since the last call.
    bool TakeResize();

private:
    sigset_t waitMask_, originalMask_;
    struct sigaction old_[4];
};
