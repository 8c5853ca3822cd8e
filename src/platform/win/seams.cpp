#include "seams.h"

#include <array>
#include <deque>

namespace seams {
namespace {

struct Faults {
    std::array<unsigned, static_cast<size_t>(Site::Count)> calls{};
    std::array<unsigned, static_cast<size_t>(Site::Count)> failAt{};
    unsigned callsAny = 0;
    unsigned failAtAny = 0;
    Site failed = Site::Count;
};

Faults& TheFaults() {
    static Faults faults;
    return faults;
}

struct Messages {
    bool recording = false;
    std::vector<Message> log;
    std::deque<int> answers;
};

std::function<void(Site)>& TheObserver() {
    static std::function<void(Site)> observer;
    return observer;
}

Messages& TheMessages() {
    static Messages messages;
    return messages;
}

}  // namespace

const char* SiteName(Site site) {
    switch (site) {
        case Site::GlobalAlloc: return "GlobalAlloc";
        case Site::GlobalLock: return "GlobalLock";
        case Site::CreateCompatibleDC: return "CreateCompatibleDC";
        case Site::CreateCompatibleBitmap: return "CreateCompatibleBitmap";
        case Site::OpenClipboard: return "OpenClipboard";
        case Site::SetClipboardData: return "SetClipboardData";
        case Site::ArchiveRead: return "ArchiveRead";
        case Site::ArchiveWrite: return "ArchiveWrite";
        case Site::FolderSync: return "FolderSync";
        case Site::Rename: return "Rename";
        case Site::Count: break;
    }
    return "?";
}

void FailNth(Site site, unsigned n) {
    Faults& f = TheFaults();
    auto i = static_cast<size_t>(site);
    f.failAt[i] = n == 0 ? 0 : f.calls[i] + n;
}

void FailNthAny(unsigned n) {
    Faults& f = TheFaults();
    f.failAtAny = n == 0 ? 0 : f.callsAny + n;
}

unsigned Calls(Site site) { return TheFaults().calls[static_cast<size_t>(site)]; }
unsigned CallsAny() { return TheFaults().callsAny; }

void ResetFaults() { TheFaults() = Faults{}; }
Site FailedSite() { return TheFaults().failed; }

bool ShouldFail(Site site) {
    Faults& f = TheFaults();
    auto i = static_cast<size_t>(site);
    unsigned n = ++f.calls[i];
    unsigned any = ++f.callsAny;
    bool fail = (f.failAt[i] != 0 && n == f.failAt[i]) || (f.failAtAny != 0 && any == f.failAtAny);
    if (fail) f.failed = site;
    if (TheObserver()) TheObserver()(site);
    return fail;
}

void ObserveCalls(std::function<void(Site)> observer) { TheObserver() = std::move(observer); }

Live& detail::MutableLive() {
    static Live live;
    return live;
}

Live LiveObjects() { return detail::MutableLive(); }

std::uint64_t& detail::MutableBlockBytes() {
    static std::uint64_t bytes = 0;
    return bytes;
}

std::uint64_t LiveBlockBytes() { return detail::MutableBlockBytes(); }

std::string Describe(const Live& live) {
    return "blocks=" + std::to_string(live.blocks) + " locked=" + std::to_string(live.lockedBlocks) +
           " dcs=" + std::to_string(live.dcs) + " bitmaps=" + std::to_string(live.bitmaps);
}

void RecordMessages(bool on) { TheMessages().recording = on; }
bool RecordingMessages() { return TheMessages().recording; }
const std::vector<Message>& MessageLog() { return TheMessages().log; }
// The answers still queued go with the log.
void ClearMessageLog() {
    TheMessages().log.clear();
    TheMessages().answers.clear();
}
void Record(Message message) { TheMessages().log.push_back(std::move(message)); }

void QueueBoxAnswer(int answer) { TheMessages().answers.push_back(answer); }

int NextBoxAnswer() {
    std::deque<int>& answers = TheMessages().answers;
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace seams
