#include "batch.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "job_queue.h"
#include "memory_budget.h"
#include "output_names.h"
#include "progress_line.h"

namespace {

// The progress line is erased when an interrupt ends the batch, so that the shell's prompt does
// not land in the middle of it.
int gProgressFd = -1;

void EraseAndDie(int signal) {
    if (gProgressFd >= 0) (void)!::write(gProgressFd, "\r\033[K", 4);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

unsigned Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return unsigned(std::max(CPU_COUNT(&set), 1));
}

struct Running {
    pid_t pid;
    int fd;  // the file's standard error
    std::size_t file;
    std::string messages;
};

// The file's work in a process of its own, forked from this one: the one-file form's work
// exactly, with nothing of the files before it. Its standard error goes to `fd`.
pid_t Start(const std::string& in, const std::string& out, const std::vector<CommandCall>& effects,
            unsigned threads, int& fd) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::dup2(pipe[1], STDERR_FILENO);
        // The effects' own threads share the cores with the other files' processes.
        if (threads > 0) ::setenv("ORVAN_THREADS", std::to_string(threads).c_str(), 1);
        ::_exit(ProcessFile(in, out, effects));
    }
    ::close(pipe[1]);
    if (pid < 0) {
        ::close(pipe[0]);
        return -1;
    }
    fd = pipe[0];
    return pid;
}

// What a process's end counts as: its status, or 128 and the signal that ended it.
int StatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : 128;
}

}  // namespace

int RunBatch(const BatchOptions& options) {
    std::vector<std::string> outputs;
    if (const std::string clash = PlanOutputs(options, outputs); !clash.empty()) {
        std::fprintf(stderr, "orvan-fx: %s\n", clash.c_str());
        return kFxUsage;
    }
    const std::size_t files = options.files.size();
    const unsigned cores = Cores();
    const unsigned jobs = unsigned(std::min<std::size_t>(options.jobs != 0 ? options.jobs : cores, files));
    // Files at once and threads in each together fill the cores, unless the user set the threads.
    const unsigned threads = std::getenv("ORVAN_THREADS") != nullptr ? 0 : std::max(cores / jobs, 1u);
    const std::uint64_t budget = options.memory != 0 ? options.memory : MachineBudget();
    const bool newBlock = std::any_of(options.effects.begin(), options.effects.end(),
                                      [](const CommandCall& e) { return e.command->kind == CommandKind::NewBlock; });
    JobQueue queue(files, jobs, budget, [&](std::size_t i) { return FileNeed(options.files[i], newBlock, budget); });

    ProgressLine progress(STDERR_FILENO, files, !options.quiet);
    if (progress.Shown()) {
        gProgressFd = STDERR_FILENO;
        ::signal(SIGINT, EraseAndDie);
        ::signal(SIGTERM, EraseAndDie);
    }
    std::vector<Running> running;
    std::size_t done = 0;
    int worst = kFxDone;
    auto finish = [&](int status, const std::string& messages) {
        ++done;
        worst = std::max(worst, status);
        if (status != kFxDone && !options.keepGoing) queue.Stop();
        if (!messages.empty()) progress.Print(messages);
        progress.Update(done);
    };

    while (!queue.Finished()) {
        while (auto next = queue.Next()) {
            Running job{-1, -1, *next, ""};
            job.pid = Start(options.files[*next], outputs[*next], options.effects, threads, job.fd);
            if (job.pid >= 0) {
                running.push_back(std::move(job));
            } else if (!running.empty()) {
                // Out of processes or descriptors: the file waits for one of the others to end.
                queue.Putback(*next);
                break;
            } else {
                queue.Done(*next);
                finish(kFxEffectFailed, "orvan-fx: " + options.files[*next] + ": 処理するプロセスを作れませんでした\n");
            }
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Running& job : running) fds.push_back({job.fd, POLLIN, 0});
        // On a terminal the line's rate and time left move on even while no file ends.
        if (::poll(fds.data(), fds.size(), progress.Shown() ? 250 : -1) < 0 && errno != EINTR) break;
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            Running& job = running[i];
            char chunk[4096];
            const ssize_t n = ::read(job.fd, chunk, sizeof chunk);
            if (n > 0) {
                job.messages.append(chunk, std::size_t(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            int waitStatus = 0;
            while (::waitpid(job.pid, &waitStatus, 0) < 0 && errno == EINTR) {
            }
            ::close(job.fd);
            const int status = StatusOf(waitStatus);
            std::string messages = std::move(job.messages);
            if (WIFSIGNALED(waitStatus))
                messages += "orvan-fx: " + options.files[job.file] + ": シグナル " + std::to_string(WTERMSIG(waitStatus)) + " で終わりました\n";
            queue.Done(job.file);
            running.erase(running.begin() + std::ptrdiff_t(i));
            finish(status, messages);
        }
        progress.Update(done);
    }
    progress.Erase();
    if (queue.NotStarted() > 0)
        std::fprintf(stderr, "orvan-fx: 失敗したファイルがあるため、残りの %zu 個は処理していません\n", queue.NotStarted());
    return worst;
}
