// One file's work in a process of its own, forked from the batch: the one-file form's work
// exactly, with nothing of the batch's but its standard input and output.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <string>
#include <vector>

#include "document/image_commands.h"

struct ChildWork {
    std::string input, output;
    // The folders between this one and the output's are made first (--keep-tree); "" for none.
    std::string madeBelow;
    const std::vector<CommandCall>* effects = nullptr;
    // Set by the child once its save begins, in memory that the batch shares with it.
    std::atomic<unsigned char>* saveBegan = nullptr;
    const sigset_t* mask = nullptr;  // the signal mask the child starts from
};

// Starts the child with its standard error on the pipe it returns in `fd`. The child closes every
// other descriptor, and ends when the batch dies; an interrupt ends it as it ends the one-file
// form, a save under way put right first.
// -1 with errno set when it could not be started.
pid_t StartChild(const ChildWork& work, int& fd);

// The status that a child's end counts as: its own, or, for a child that a signal ended, 3 (its
// output not written) or 4 (ended while writing it), with the signal added to `messages`.
int ChildStatus(int waitStatus, bool saveBegan, const std::string& input, std::string& messages);
