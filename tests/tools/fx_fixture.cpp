#include "fx_fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "resources/resource_ids.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace fxtest {
namespace {

namespace fs = std::filesystem;

// Waits until `pid` blocks reading the pipe whose other end is `writeEnd`: it has started and
// waits for its input. False when it ends first or /proc does not tell.
bool WaitUntilReading(pid_t pid, int writeEnd) {
    struct stat pipe {};
    ::fstat(writeEnd, &pipe);
    const std::string wanted = "pipe:[" + std::to_string(pipe.st_ino) + "]";
    const std::string proc = "/proc/" + std::to_string(pid);
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60); std::chrono::steady_clock::now() < until;) {
        std::ifstream syscall(proc + "/syscall");
        if (!syscall) return false;
        long number = -1;
        std::string fd;
        // A running process shows "running" instead of a call.
        if (syscall >> number && number == SYS_read && syscall >> fd) {
            std::error_code error;
            if (fs::read_symlink(proc + "/fd/" + std::to_string(std::stol(fd, nullptr, 16)), error).string() == wanted) return true;
        }
        siginfo_t ended{};
        if (::waitid(P_PID, id_t(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The address space the process has mapped, in bytes.
std::uint64_t MappedBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    return 0;
}

}  // namespace

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

std::vector<std::uint8_t> SampleFile(std::int32_t w, std::int32_t h, std::uint32_t seed) {
    testbmp::Header header;
    header.width = w;
    header.height = h;
    return testbmp::File(header, {}, testpix::RandomBlock(w, h, seed, 0));
}

std::vector<std::uint8_t> Blurred(const std::vector<std::uint8_t>& file) {
    COrvanDoc doc;
    testbmp::Load(doc, file);
    doc.Run(*FindCommand(ID_BLUR));
    return testbmp::Save(doc);
}

void OrvanFx::SetUp() { ::signal(SIGPIPE, SIG_IGN); }
void OrvanFx::TearDown() { ::signal(SIGPIPE, SIG_DFL); }

bool OrvanFx::RunUnprivileged(bool on) {
    switchUser_ = false;
    program_ = ORVAN_FX;
    if (!on || ::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return false;
    program_ = folder_.Path("orvan-fx");
    std::error_code error;
    fs::copy_file(ORVAN_FX, program_, fs::copy_options::overwrite_existing, error);
    if (error || ::chmod(program_.c_str(), 0755) != 0) return false;
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
    switchUser_ = true;
    return true;
}

Outcome OrvanFx::Fx(std::vector<std::string> args, const Input* input, bool tool) const {
    if (tool) args.insert(args.begin(), program_);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = folder_.Path("stdout"), err = folder_.Path("stderr");
    int feed[2] = {-1, -1};
    const bool piped = input != nullptr && input->file.empty();
    if (piped && ::pipe2(feed, O_CLOEXEC) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        if (piped) ::dup2(feed[0], STDIN_FILENO);
        if (input != nullptr && !piped) ::dup2(::open(input->file.c_str(), O_RDONLY | O_CLOEXEC), STDIN_FILENO);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDOUT_FILENO);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDERR_FILENO);
        if (switchUser_ && (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0)) ::_exit(126);
        const rlimit processes{rlim_t(input != nullptr ? input->processes : 0), rlim_t(input != nullptr ? input->processes : 0)};
        if (input != nullptr && input->processes >= 0 && ::setrlimit(RLIMIT_NPROC, &processes) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Outcome run;
    if (piped) {
        ::close(feed[0]);
        if (input->limitMiB >= 0) {
            EXPECT_TRUE(WaitUntilReading(pid, feed[1])) << "the tool never waited for its input";
            const rlim_t limit = MappedBytes(pid) + (rlim_t(input->limitMiB) << 20);
            const rlimit space{limit, limit};
            EXPECT_EQ(::prlimit(pid, RLIMIT_AS, &space, nullptr), 0);
        }
        WriteAll(feed[1], input->bytes);
        ::close(feed[1]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
}

}  // namespace fxtest
