#include "batch_child.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/afx/save_mark.h"
#include "process_file.h"

namespace {

// Makes each folder of `output`'s path that lies below `base`; one that fails is left for the
// save to report.
void MakeFolders(const std::string& output, const std::string& base) {
    for (auto slash = output.find('/', base.size() + 1); slash != std::string::npos; slash = output.find('/', slash + 1))
        ::mkdir(output.substr(0, slash).c_str(), 0777);
}

[[noreturn]] void RunChild(const ChildWork& work, int errorFd, pid_t batch) {
    ::dup2(errorFd, STDERR_FILENO);
    // A descriptor of the batch's (the other files' pipes, the list, the report) is nothing of
    // this file's: without them a thousand children do not run out of descriptors.
    if (::syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
        for (int fd = 3, end = int(::sysconf(_SC_OPEN_MAX)); fd < end; ++fd) ::close(fd);
    // Ended with the batch, by a signal that a save under way puts right before it ends the
    // process, as it does for the interrupts passed on by the batch.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != batch) ::_exit(128 + SIGTERM);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) ::signal(signal, SIG_DFL);
    MarkSavesIn(work.saveBegan);
    ::sigprocmask(SIG_SETMASK, work.mask, nullptr);
    if (!work.madeBelow.empty()) MakeFolders(work.output, work.madeBelow);
    ::_exit(ProcessFile(work.input, work.output, *work.effects));
}

}  // namespace

pid_t StartChild(const ChildWork& work, int& fd) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return -1;
    const pid_t batch = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) RunChild(work, pipe[1], batch);
    const int error = errno;
    ::close(pipe[1]);
    if (pid < 0) {
        ::close(pipe[0]);
        errno = error;
        return -1;
    }
    fd = pipe[0];
    return pid;
}

int ChildStatus(int waitStatus, bool saveBegan, const std::string& input, std::string& messages) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    const int signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
    const char* name = signal != 0 ? ::sigabbrev_np(signal) : nullptr;
    messages += "orvan-fx: " + input + ": シグナル " + std::to_string(signal) + (name != nullptr ? std::string(" (SIG") + name + ")" : "") +
                " で終わりました" + (saveBegan ? "。書き込みの途中でした" : "。結果は書き込んでいません") + "\n";
    return saveBegan ? kFxNotWritten : kFxEffectFailed;
}
