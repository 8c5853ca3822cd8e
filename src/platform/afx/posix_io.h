// Whole reads and writes over the system's calls, which may take fewer bytes than asked for or
// be interrupted before they take any.
#pragma once

#include <sys/types.h>

#include <cstddef>

using ReadCall = ssize_t (*)(int fd, void* buffer, std::size_t count);
using WriteCall = ssize_t (*)(int fd, const void* buffer, std::size_t count);

// Reads until `count` bytes are in or the input ends: the number read, or -1 with errno set.
ssize_t ReadFully(int fd, void* buffer, std::size_t count, ReadCall call);
// Writes all `count` bytes: true, or false with errno set. A call that takes no byte would be
// asked again for ever, so it counts as an input/output error (EIO).
bool WriteFully(int fd, const void* buffer, std::size_t count, WriteCall call);

// Copies the first `size` bytes of `from` to the start of `to`, or fewer where `from` ends
// first: false with errno set. Only system calls, so that a signal handler may call it too.
bool CopyContent(int from, int to, off_t size);

// Opens each of the standard descriptors 0-2 that is closed onto /dev/null, so that the files
// the program opens later never take their numbers and receive what is meant for the terminal.
// Called first thing in main.
void OpenStandardDescriptors();
