#include "batch.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "batch_child.h"
#include "batch_report.h"
#include "batch_signals.h"
#include "file_list.h"
#include "job_queue.h"
#include "memory_budget.h"
#include "output_names.h"
#include "progress_line.h"

namespace {

using Clock = std::chrono::steady_clock;

// A file whose process cannot be made while no other runs is tried again after these waits.
constexpr std::chrono::milliseconds kStartRetries[] = {std::chrono::milliseconds(20), std::chrono::milliseconds(100),
                                                       std::chrono::milliseconds(500), std::chrono::milliseconds(2000)};

unsigned Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return unsigned(std::max(CPU_COUNT(&set), 1));
}

std::uint64_t SizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : 0;
}

std::uint64_t Milliseconds(Clock::duration d) { return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

// The next file to start, once it may.
struct Pending {
    std::string input, output;
    std::uint64_t need = 0;
    std::size_t failedStarts = 0;
    Clock::time_point notBefore{};
};

struct Running {
    pid_t pid;
    int fd;  // the file's standard error
    unsigned slot;  // its byte of `saveBegan`
    std::uint64_t hold;
    std::string input, output, messages;
    std::uint64_t bytesIn;
    Clock::time_point started;
};

// Bytes that the children share with the batch, one a running file, each set once the child's
// save has begun.
class SaveMarks {
public:
    explicit SaveMarks(unsigned slots) : size_(slots) {
        void* shared = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        marks_ = shared == MAP_FAILED ? nullptr : static_cast<std::atomic<unsigned char>*>(shared);
        for (unsigned i = slots; i-- > 0;) free_.push_back(i);
    }
    ~SaveMarks() {
        if (marks_ != nullptr) ::munmap(marks_, size_);
    }
    SaveMarks(const SaveMarks&) = delete;
    SaveMarks& operator=(const SaveMarks&) = delete;

    unsigned Take() {
        const unsigned slot = free_.back();
        free_.pop_back();
        if (marks_ != nullptr) marks_[slot] = 0;
        return slot;
    }
    void Give(unsigned slot) { free_.push_back(slot); }
    std::atomic<unsigned char>* At(unsigned slot) const { return marks_ != nullptr ? marks_ + slot : nullptr; }
    bool Began(unsigned slot) const { return marks_ != nullptr && marks_[slot] != 0; }

private:
    std::size_t size_;
    std::atomic<unsigned char>* marks_ = nullptr;
    std::vector<unsigned> free_;
};

class Batch {
public:
    Batch(const BatchOptions& options, FileList& list, std::vector<std::string> planned, BatchReport& report);
    int Run();

private:
    bool TakeNext();
    void StartWhatMay();
    bool Launch();
    void Wait();
    void Reap(std::size_t i);
    void Finish(const FileOutcome& outcome);
    void Interrupt(int signal);
    int End();

    const BatchOptions& options_;
    FileList& list_;
    std::vector<std::string> planned_;  // the outputs of the arguments, when planned ahead
    BatchReport& report_;
    BatchSignals signals_;
    const Clock::time_point began_ = Clock::now();
    unsigned jobs_;
    std::uint64_t budget_;
    bool newBlock_;
    JobQueue queue_;
    SaveMarks marks_;
    ProgressLine progress_;
    std::optional<Pending> pending_;
    std::vector<Running> running_;
    std::size_t listed_ = 0;  // names read from the list
    bool listEnded_ = false;
    bool listErrorTold_ = false;
    bool stopped_ = false;
    int interrupt_ = 0;
    int worst_ = kFxDone;
    BatchSummary summary_;
};

unsigned JobsOf(const BatchOptions& options, const FileList& list) {
    const unsigned jobs = options.jobs != 0 ? options.jobs : Cores();
    const std::optional<std::size_t> size = list.Size();
    return unsigned(std::max<std::size_t>(std::min<std::size_t>(jobs, size.value_or(jobs)), 1));
}

// The progress line's total: the arguments this run takes, or unknown for a list.
std::optional<std::size_t> TotalOf(const BatchOptions& options) {
    if (!options.filesFrom.empty()) return std::nullopt;
    return std::size_t(std::count_if(options.files.begin(), options.files.end(),
                                     [&](const std::string& file) { return InShard(file, options.shard); }));
}

Batch::Batch(const BatchOptions& options, FileList& list, std::vector<std::string> planned, BatchReport& report)
    : options_(options),
      list_(list),
      planned_(std::move(planned)),
      report_(report),
      jobs_(JobsOf(options, list)),
      budget_(options.memory != 0 ? options.memory : MachineBudget()),
      newBlock_(std::any_of(options.effects.begin(), options.effects.end(),
                            [](const CommandCall& e) { return e.command->kind == CommandKind::NewBlock; })),
      queue_(jobs_, budget_),
      marks_(jobs_),
      progress_(STDERR_FILENO, TotalOf(options), !options.quiet) {}

// Reads names until one is to be started, finishing on the way those that are not: files of
// other shards, outputs that are there already, and names that a list gives wrong.
bool Batch::TakeNext() {
    std::string input;
    while (!stopped_ && !listEnded_) {
        if (!list_.Next(input)) {
            listEnded_ = true;
            break;
        }
        const std::size_t index = listed_++;
        // A long run of skipped files still answers an interrupt.
        if (index % 4096 == 0)
            if (const int signal = signals_.TakeInterrupt()) Interrupt(signal);
        if (!InShard(input, options_.shard)) continue;
        FileOutcome outcome;
        outcome.input = input;
        std::string error;
        if (!planned_.empty()) {
            outcome.output = planned_[index];
        } else if (input == "-") {
            error = "一度に処理する形では標準入力を読めません";
        } else if (OutputFor(input, options_, outcome.output, error)) {
            error = OverItself(input, outcome.output, options_);
        }
        if (!error.empty()) {
            outcome.status = kFxUsage;
            outcome.message = "orvan-fx: " + error;
            Finish(outcome);
            continue;
        }
        if (options_.skipExisting) {
            struct stat st {};
            // Outputs appear only whole: one that is there is finished.
            if (::stat(outcome.output.c_str(), &st) == 0) {
                outcome.skipped = true;
                outcome.bytesIn = SizeOf(input);
                outcome.bytesOut = S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : 0;
                Finish(outcome);
                continue;
            }
        }
        pending_ = Pending{input, outcome.output, FileNeed(input, newBlock_, budget_), 0, {}};
        return true;
    }
    if (!list_.Error().empty() && !listErrorTold_) {
        listErrorTold_ = true;
        progress_.Print("orvan-fx: " + list_.Error() + "\n");
        worst_ = std::max(worst_, int(kFxNotLoaded));
    }
    return false;
}

void Batch::StartWhatMay() {
    while (!stopped_ && (pending_ || TakeNext())) {
        if (Clock::now() < pending_->notBefore || !queue_.MayStart(pending_->need) || !Launch()) return;
        pending_.reset();
    }
}

// Starts the pending file. When its process cannot be made, it waits for a running one to end
// and the jobs shrink to those running; with none running it is tried again after a while, and
// in the end reported.
bool Batch::Launch() {
    Pending& file = *pending_;
    const unsigned slot = marks_.Take();
    ChildWork work{file.input, file.output, options_.keepTree.empty() ? "" : options_.outDir, &options_.effects,
                   marks_.At(slot), signals_.OriginalMask()};
    int fd = -1;
    const Clock::time_point started = Clock::now();
    const pid_t pid = StartChild(work, fd);
    if (pid >= 0) {
        running_.push_back({pid, fd, slot, queue_.Start(file.need), file.input, file.output, "", SizeOf(file.input), started});
        return true;
    }
    marks_.Give(slot);
    if (queue_.Running() > 0) {
        queue_.Shrink();
        return false;
    }
    if (file.failedStarts < std::size(kStartRetries)) {
        file.notBefore = Clock::now() + kStartRetries[file.failedStarts++];
        return false;
    }
    FileOutcome outcome;
    outcome.input = file.input;
    outcome.output = file.output;
    outcome.status = kFxNotStarted;
    outcome.message = "orvan-fx: " + file.input + ": 処理するプロセスを作れませんでした";
    pending_.reset();
    Finish(outcome);
    return true;
}

// Waits until a file tells something or ends, an interrupt comes, or the line or a retry is due.
void Batch::Wait() {
    std::vector<pollfd> fds;
    for (const Running& job : running_) fds.push_back({job.fd, POLLIN, 0});
    std::optional<Clock::duration> timeout;
    // On a terminal the line's rate and time left move on even while no file ends.
    if (progress_.Shown()) timeout = std::chrono::milliseconds(250);
    if (pending_ && running_.empty()) timeout = std::max(pending_->notBefore - Clock::now(), Clock::duration::zero());
    timespec wait{};
    if (timeout) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*timeout).count();
        wait = {time_t(ns / 1000000000), long(ns % 1000000000)};
    }
    const int ready = ::ppoll(fds.data(), fds.size(), timeout ? &wait : nullptr, signals_.WaitMask());
    if (const int signal = signals_.TakeInterrupt()) Interrupt(signal);
    if (signals_.TakeResize()) progress_.Redraw();
    else progress_.Update(summary_.files);
    if (ready <= 0) return;
    for (std::size_t i = fds.size(); i-- > 0;) {
        if (fds[i].revents == 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
        if (n > 0) running_[i].messages.append(chunk, std::size_t(n));
        else if (n == 0 || errno != EINTR) Reap(i);
    }
}

void Batch::Reap(std::size_t i) {
    Running job = std::move(running_[i]);
    running_.erase(running_.begin() + std::ptrdiff_t(i));
    int waitStatus = 0;
    while (::waitpid(job.pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    ::close(job.fd);
    FileOutcome outcome;
    outcome.status = ChildStatus(waitStatus, marks_.Began(job.slot), job.input, job.messages);
    outcome.milliseconds = Milliseconds(Clock::now() - job.started);
    outcome.bytesIn = job.bytesIn;
    if (outcome.status == kFxDone) outcome.bytesOut = SizeOf(job.output);
    outcome.input = std::move(job.input);
    outcome.output = std::move(job.output);
    outcome.message = std::move(job.messages);
    marks_.Give(job.slot);
    queue_.End(job.hold);
    Finish(outcome);
}

void Batch::Finish(const FileOutcome& outcome) {
    ++summary_.files;
    if (outcome.skipped) ++summary_.skipped;
    if (outcome.status != kFxDone) {
        ++summary_.failed;
        worst_ = std::max(worst_, outcome.status);
        if (!options_.keepGoing) stopped_ = true;
    }
    if (!outcome.message.empty()) progress_.Print(outcome.message.back() == '\n' ? outcome.message : outcome.message + "\n");
    FileOutcome reported = outcome;
    if (!reported.message.empty() && reported.message.back() == '\n') reported.message.pop_back();
    if (!report_.Add(reported) && !report_.Error().empty()) progress_.Print("orvan-fx: " + report_.Error() + "\n");
    progress_.Update(summary_.files);
}

// Passes the interrupt to every file at work, and starts nothing more.
void Batch::Interrupt(int signal) {
    if (interrupt_ == 0) interrupt_ = signal;
    stopped_ = true;
    for (const Running& job : running_) ::kill(job.pid, signal);
}

int Batch::End() {
    progress_.Erase();
    // What was never started, as far as it can be counted without reading an endless list.
    const std::optional<std::size_t> total = TotalOf(options_);
    if (total && summary_.files < *total) summary_.notStarted = *total - summary_.files;
    if (stopped_ && interrupt_ == 0 && (pending_ || !listEnded_)) {
        if (summary_.notStarted > 0)
            std::fprintf(stderr, "orvan-fx: 失敗したファイルがあるため、残りの %zu 個は処理していません\n", std::size_t(summary_.notStarted));
        else
            std::fputs("orvan-fx: 失敗したファイルがあるため、残りのファイルは処理していません\n", stderr);
    }
    const bool reportFailed = !report_.Error().empty();
    summary_.status = interrupt_ != 0 ? 128 + interrupt_ : reportFailed ? std::max(worst_, int(kFxNotWritten)) : worst_;
    summary_.signal = interrupt_;
    summary_.milliseconds = Milliseconds(Clock::now() - began_);
    if (!report_.End(summary_) && !reportFailed) {
        std::fprintf(stderr, "orvan-fx: %s\n", report_.Error().c_str());
        summary_.status = std::max(summary_.status, int(kFxNotWritten));
    }
    return summary_.status;
}

int Batch::Run() {
    for (;;) {
        StartWhatMay();
        if (running_.empty() && (stopped_ || (!pending_ && listEnded_))) break;
        Wait();
    }
    return End();
}

}  // namespace

int RunBatch(const BatchOptions& options) {
    std::vector<std::string> planned;
    if (options.filesFrom.empty()) {
        if (const std::string clash = PlanOutputs(options, planned); !clash.empty()) {
            std::fprintf(stderr, "orvan-fx: %s\n", clash.c_str());
            return kFxUsage;
        }
    }
    std::optional<FileList> list;
    if (options.filesFrom.empty()) list.emplace(options.files);
    else list.emplace(options.filesFrom, options.listDelimiter);
    if (!list->Error().empty()) {
        std::fprintf(stderr, "orvan-fx: %s\n", list->Error().c_str());
        return kFxUsage;
    }
    BatchReport report;
    std::string error;
    if (!options.report.empty() && !report.Open(options.report, error)) {
        std::fprintf(stderr, "orvan-fx: %s\n", error.c_str());
        return kFxUsage;
    }
    return Batch(options, *list, std::move(planned), report).Run();
}
