// What a signal that ends the program in the middle of a save puts right first: SIGINT, SIGTERM
// and SIGHUP, where they would end the program, remove the save's new file or put the old
// content back into a file rewritten in place. A program that handles one of them itself keeps
// it: its save then ends before it acts on the signal. One save at a time per process.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

class SaveSignals {
public:
    // Takes the signals for the save that the calling thread carries out.
    SaveSignals();
    // Gives them back as they were.
    ~SaveSignals();
    SaveSignals(const SaveSignals&) = delete;
    SaveSignals& operator=(const SaveSignals&) = delete;

    // From now on a signal removes `name`, and only that.
    void RemoveOnSignal(const std::string& name);
    // From now on a signal copies the `size` bytes of `copy` back into `target` and removes the
    // copy's name `copyName` once that is done, instead of removing the name given before.
    void RestoreOnSignal(int target, int copy, off_t size, const std::string& copyName);
    // Nothing left to put right.
    void Forget();

    // Holds the signals back in this thread while it lives: a step that makes something to put
    // right and records it is not cut in two.
    class Held {
    public:
        Held();
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        sigset_t old_;  // the thread's signal mask as it was
    };
};
