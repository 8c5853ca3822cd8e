// Testing seams: fault injection for every fallible operation, live counters of the objects
// that must not outlive a command, and a log of the message boxes and beeps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "types.h"

namespace seams {

enum class Site {
    GlobalAlloc,
    GlobalLock,
    CreateCompatibleDC,
    CreateCompatibleBitmap,
    OpenClipboard,
    SetClipboardData,
    ArchiveRead,
    ArchiveWrite,
    FolderSync,
    Rename,
    Count
};

const char* SiteName(Site site);

// Makes the nth call (1-based, counted from now) of one site fail; 0 cancels.
void FailNth(Site site, unsigned n);
// Makes the nth fallible call of any site (1-based, counted from now) fail; 0 cancels.
void FailNthAny(unsigned n);
// Calls of each site, and of all sites, since the last ResetFaults.
unsigned Calls(Site site);
unsigned CallsAny();
// Cancels every planned failure and zeroes the call counts.
void ResetFaults();
// The site whose call was made to fail since the last ResetFaults, or Site::Count if none was.
Site FailedSite();

// Called by each fallible operation: counts the call and tells whether it is to fail.
bool ShouldFail(Site site);
// Calls `observer` at each fallible operation before it goes on, so that a test can look at the
// program in the middle of a command; an empty one stops it. ResetFaults leaves it as it is.
void ObserveCalls(std::function<void(Site)> observer);

struct Live {
    long blocks = 0;
    long lockedBlocks = 0;
    long dcs = 0;
    long bitmaps = 0;
    bool operator==(const Live&) const = default;
};
Live LiveObjects();
std::string Describe(const Live& live);
// The bytes that the memory blocks alive hold together.
std::uint64_t LiveBlockBytes();

namespace detail {
Live& MutableLive();
std::uint64_t& MutableBlockBytes();
}

struct Message {
    enum Kind { Box, Beep } kind;
    std::string text;
    UINT flags = 0;
    bool operator==(const Message&) const = default;
};

// While recording, message boxes and beeps are logged instead of shown.
void RecordMessages(bool on);
bool RecordingMessages();
const std::vector<Message>& MessageLog();
void ClearMessageLog();
void Record(Message message);
// The answer of the next recorded message box (IDOK when none is queued).
void QueueBoxAnswer(int answer);
// Takes the answer of a recorded box from the queue.
int NextBoxAnswer();

}  // namespace seams
