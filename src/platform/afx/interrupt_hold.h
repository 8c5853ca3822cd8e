// Interrupts that wait for a save: in a process that asks for it, SIGINT, SIGTERM and SIGHUP
// that arrive while a save holds a temporary file or a half-rewritten target wait until the save
// has committed or given the target back its old content, and then end the process as they would
// have. Outside a save they end it at once, as by default, so nothing a save made is left behind.
#pragma once

#include <atomic>

// Installs the handlers. `saveBegan`, when given, is set once a save begins, so that a parent
// sharing the byte can tell whether its child had started writing when it ended.
void HoldInterruptsDuringSaves(std::atomic<unsigned char>* saveBegan);

// Tells the process's `saveBegan`, if it has one, that a save has begun.
void NoteSaveBegan();

// One save's stretch during which interrupts wait. Does nothing in a process that did not ask.
class InterruptHold {
public:
    InterruptHold() = default;
    ~InterruptHold() { Release(); }
    InterruptHold(const InterruptHold&) = delete;
    InterruptHold& operator=(const InterruptHold&) = delete;

    void Engage();
    // An interrupt that waited ends the process now.
    void Release();

private:
    bool engaged_ = false;
};
