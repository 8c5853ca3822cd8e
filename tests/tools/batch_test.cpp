// orvan-fx's batch form held against its one-file form: the same bytes, statuses and messages
// for every file; the plans it refuses before writing anything; --in-place; --keep-going; files
// that wait for memory; and the progress line on a terminal, not on a pipe.
#include <fcntl.h>
#include <signal.h>
#include <pty.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "fx_fixture.h"
#include "job_queue.h"
#include "progress_line.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace {

namespace fs = std::filesystem;
using namespace fxtest;

using Batch = OrvanFx;

// What one file's run left: its status, its messages and its output (absent: nullopt).
struct Result {
    int status = -1;
    std::string messages;
    std::optional<std::vector<std::uint8_t>> output;
};

std::optional<std::vector<std::uint8_t>> Contents(const std::string& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    return testpix::ReadFile(path);
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> EightBitFile() {
    testbmp::Header h;
    h.width = 5;
    h.height = 3;
    h.bitCount = 8;
    std::vector<std::uint8_t> table(256 * 4, 0);
    for (int i = 0; i < 256; ++i) table[std::size_t(i) * 4 + 1] = std::uint8_t(255 - i);
    return testbmp::File(h, table, testpix::RandomBlock(8, 3, 9, 0));
}

// How many children a process has.
std::size_t Children(pid_t pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::size_t count = 0;
    for (pid_t child; children >> child;) ++count;
    return count;
}

// Waits until `pid` sits in a system call numbered `call`, or `done` holds, for a minute at most.
template <class Done>
bool WaitFor(pid_t pid, long call, const Done& done) {
    for (auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1); std::chrono::steady_clock::now() < until;) {
        std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
        long number = -1;
        if ((syscall >> number && number == call) && done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// orvan-fx started without waiting for it, in a process group of its own with the processes it
// starts; its standard error goes to `err`. Whatever of it is still there when this goes is
// killed, so that a failed test leaves nothing waiting on a FIFO.
class Spawned {
public:
    Spawned(std::vector<std::string> args, const std::string& err) {
        args.insert(args.begin(), ORVAN_FX);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::setpgid(pid_, pid_);
    }
    ~Spawned() {
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGKILL);
        Wait();
    }
    pid_t Pid() const { return pid_; }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Everything that the FIFO `path` brings, once its writer opens it.
std::vector<std::uint8_t> Drain(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    ::close(fd);
    return bytes;
}

// The processes that `pid` has started.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> pids;
    for (pid_t child; children >> child;) pids.push_back(child);
    return pids;
}

// Whether `pid` sits in a system call numbered `call`.
bool InCall(pid_t pid, long call) {
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    return syscall >> number && number == call;
}

// The one file's process of the batch `pid`, once the batch waits and the file waits to open
// a FIFO; -1 when that does not come within a minute.
pid_t WaitingChild(pid_t pid) {
    pid_t child = -1;
    const bool waiting = WaitFor(pid, SYS_ppoll, [&] {
        const std::vector<pid_t> children = ChildrenOf(pid);
        return children.size() == 1 && InCall(child = children[0], SYS_openat);
    });
    return waiting ? child : -1;
}

// The columns that each redraw of a progress line takes, as the terminal shows them: the texts
// between carriage returns, less the erasing sequence.
std::vector<unsigned> DrawnWidths(const std::string& terminal) {
    std::vector<unsigned> widths;
    for (std::size_t at = terminal.find('\r'); at != std::string::npos;) {
        const std::size_t next = terminal.find('\r', at + 1);
        std::string line = terminal.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        if (auto erase = line.find("\033[K"); erase != std::string::npos) line.erase(erase);
        if (line.find('\n') == std::string::npos) {
            unsigned columns = 0;
            for (unsigned char c : line) columns += c < 0x80 ? 1 : (c & 0xC0) == 0xC0 ? 2 : 0;
            widths.push_back(columns);
        }
        at = next;
    }
    return widths;
}

// orvan-fx with standard error on a terminal `columns` wide: what the terminal received.
Outcome OnTerminal(std::vector<std::string> args, unsigned short columns = 80) {
    args.insert(args.begin(), ORVAN_FX);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1, terminal = -1;
    winsize size{24, columns, 0, 0};
    if (::openpty(&master, &terminal, nullptr, nullptr, &size) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(terminal, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(terminal);
    Outcome run;
    char chunk[4096];
    // The terminal's reader gets an error once nobody holds its other end any more.
    for (ssize_t n; (n = ::read(master, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0) run.err.append(chunk, std::size_t(n));
    ::close(master);
    run.status = Wait(pid);
    return run;
}

const std::vector<std::string> kEffects = {"blur", "mirror", "darker"};

// Every file of the table through the one-file form and then through the batch form into the
// same folder, which is made the same way each time: the same outputs byte for byte, the same
// status for each file (the batch's being the worst), and each file's messages whole.
TEST_F(Batch, EachFileComesOutAsTheOneFileFormMakesIt) {
    fs::create_directory(Path("in"));
    Write("in/photo.bmp", SampleFile(23, 12, 1));
    Write("in/wide.bmp", SampleFile(301, 2, 2));
    Write("in/eight bits.bmp", EightBitFile());
    std::vector<std::uint8_t> cut = SampleFile(16, 16, 3);
    cut.resize(40);
    Write("in/damaged.bmp", cut);
    Write("in/empty.bmp", {});
    Write("in/blocked.bmp", SampleFile(4, 4, 4));
    const std::vector<std::string> names = {"photo.bmp", "missing.bmp", "wide.bmp", "damaged.bmp",
                                            "eight bits.bmp", "empty.bmp", "blocked.bmp"};
    struct Folder {
        const char* what;
        std::string dir;
        // Makes the output folder as the case wants it.
        void (*make)(const std::string& dir);
        bool unprivileged = false;
    } folders[] = {
        {"a folder, one of whose names is taken by a folder", Path("out"),
         [](const std::string& dir) {
             fs::create_directory(dir);
             fs::create_directory(dir + "/blocked.bmp");
         }},
        {"a folder that is missing", Path("missing"), [](const std::string&) {}},
        {"a regular file", Path("plain"), [](const std::string& dir) { std::ofstream(dir) << "x"; }},
        {"a folder that its user may not write", Path("shut"),
         [](const std::string& dir) {
             fs::create_directory(dir);
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         true},
    };
    std::set<int> statuses;
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.what);
        ASSERT_TRUE(RunUnprivileged(folder.unprivileged));
        std::map<std::string, Result> single;
        int worst = 0;
        for (const std::string& name : names) {
            fs::remove_all(folder.dir);
            folder.make(folder.dir);
            std::vector<std::string> args = {Path("in/" + name), folder.dir + "/" + name};
            args.insert(args.end(), kEffects.begin(), kEffects.end());
            const Outcome run = Fx(args);
            single[name] = {run.status, run.err, Contents(folder.dir + "/" + name)};
            worst = std::max(worst, run.status);
            statuses.insert(run.status);
        }
        fs::remove_all(folder.dir);
        folder.make(folder.dir);
        std::vector<std::string> args = {"--out-dir", folder.dir, "--keep-going", "--jobs", "3"};
        args.insert(args.end(), kEffects.begin(), kEffects.end());
        args.push_back("--");
        for (const std::string& name : names) args.push_back(Path("in/" + name));
        const Outcome batch = Fx(args);
        EXPECT_EQ(batch.status, worst);
        std::size_t told = 0;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const Result& one = single[name];
            EXPECT_EQ(Contents(folder.dir + "/" + name), one.output);
            EXPECT_NE(batch.err.find(one.messages), std::string::npos) << batch.err;
            told += one.messages.size();
        }
        EXPECT_EQ(batch.err.size(), told) << batch.err;
    }
    RunUnprivileged(false);
    // The table reaches every status that a file can end with here.
    EXPECT_EQ(statuses, (std::set<int>{0, 1, 4}));
}

TEST_F(Batch, APlanThatWritesOneFileTwiceOrOverAFileIsRefusedBeforeAnything) {
    fs::create_directories(Path("a"));
    fs::create_directories(Path("b"));
    fs::create_directories(Path("out"));
    Write("a/x.bmp", SampleFile(3, 3, 1));
    Write("b/x.bmp", SampleFile(3, 3, 2));
    Write("a/y.bmp", SampleFile(3, 3, 3));
    Write("a/y-blur.bmp", SampleFile(3, 3, 4));
    fs::create_symlink(Path("a/y.bmp"), Path("out/link.bmp"));
    Write("a/link.bmp", SampleFile(3, 3, 5));
    const std::string a = Path("a"), out = Path("out");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"two files of one name", {"--out-dir", out, "blur", "--", a + "/x.bmp", Path("b/x.bmp")}, "どちらも"},
        {"one file twice", {"--out-dir", out, "--", a + "/x.bmp", a + "/./x.bmp"}, "どちらも"},
        {"twice in place", {"--in-place", "--", a + "/x.bmp", a + "/x.bmp"}, "どちらも"},
        {"over itself without --in-place", {"--out-dir", a, "blur", "--", a + "/x.bmp"}, "--in-place"},
        {"over another file of the batch", {"--in-place", "--suffix", "-blur", "--", a + "/y.bmp", a + "/y-blur.bmp"},
         "処理するファイル"},
        {"over a file of the batch through a link", {"--out-dir", out, "--", a + "/link.bmp", a + "/y.bmp"}, "処理するファイル"},
        {"over a missing file of the batch", {"--in-place", "--suffix", "-blur", "--", a + "/x.bmp", a + "/x-blur.bmp"},
         "処理するファイル"},
        {"no folder and not in place", {"--keep-going", "blur", "--", a + "/x.bmp"}, "--out-dir"},
        {"no files", {"--out-dir", out, "blur", "--"}, "ファイルを指定"},
        {"no separator", {"--out-dir", out, "blur", a + "/x.bmp"}, "不明な効果"},
        {"standard input", {"--out-dir", out, "--", "-"}, "標準入力"},
        {"an unknown option", {"--out-dir", out, "--fast", "--", a + "/x.bmp"}, "--fast"},
        {"no jobs", {"--out-dir", out, "--jobs", "0", "--", a + "/x.bmp"}, "--jobs"},
        {"a size that is none", {"--out-dir", out, "--memory", "lots", "--", a + "/x.bmp"}, "--memory"},
        {"a suffix with a folder", {"--out-dir", out, "--suffix", "/x", "--", a + "/x.bmp"}, "--suffix"},
    };
    const std::vector<std::string> before = Listing(a);
    const auto original = testpix::ReadFile(a + "/x.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Fx(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(Listing(out), std::vector<std::string>{"link.bmp"});
        EXPECT_EQ(Listing(a), before);
        EXPECT_EQ(testpix::ReadFile(a + "/x.bmp"), original);
    }
}

// The result replaces each file as a save over it replaces it: here one file is atomically
// replaced and another, which has a second name, is rewritten in place, so both names see it.
TEST_F(Batch, InPlaceEachFileIsReplacedAsASaveOverItReplacesIt) {
    fs::create_directory(Path("in"));
    auto lay = [this] {
        fs::remove_all(Path("in"));
        fs::create_directory(Path("in"));
        Write("in/a.bmp", SampleFile(9, 7, 1));
        Write("in/b.bmp", SampleFile(7, 9, 2));
        fs::create_hard_link(Path("in/b.bmp"), Path("in/b-too.bmp"));
    };
    lay();
    for (const char* name : {"a.bmp", "b.bmp"}) {
        std::vector<std::string> args = {Path(std::string("in/") + name), Path(std::string("in/") + name)};
        args.insert(args.end(), kEffects.begin(), kEffects.end());
        ASSERT_EQ(Fx(args).status, 0);
    }
    std::map<std::string, std::vector<std::uint8_t>> single;
    for (const std::string& name : Listing(Path("in"))) single[name] = testpix::ReadFile(Path("in/" + name));
    ASSERT_EQ(single["b-too.bmp"], single["b.bmp"]);
    lay();
    std::vector<std::string> args = {"--in-place"};
    args.insert(args.end(), kEffects.begin(), kEffects.end());
    args.insert(args.end(), {"--", Path("in/a.bmp"), Path("in/b.bmp")});
    const Outcome batch = Fx(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.err, "");
    std::map<std::string, std::vector<std::uint8_t>> batched;
    for (const std::string& name : Listing(Path("in"))) batched[name] = testpix::ReadFile(Path("in/" + name));
    EXPECT_EQ(batched, single);
    EXPECT_EQ(fs::hard_link_count(Path("in/b.bmp")), 2u);
}

TEST_F(Batch, SuffixNamesTheResultsBesideTheFiles) {
    fs::create_directory(Path("in"));
    Write("in/a.bmp", SampleFile(5, 5, 1));
    Write("in/.hidden", SampleFile(5, 5, 2));
    Write("in/plain", SampleFile(5, 5, 3));
    Write("in/two.dots.bmp", SampleFile(5, 5, 4));
    const Outcome run = Fx({"--in-place", "--suffix", "-neg", "negative", "--", Path("in/a.bmp"), Path("in/.hidden"),
                            Path("in/plain"), Path("in/two.dots.bmp")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Listing(Path("in")), (std::vector<std::string>{".hidden", ".hidden-neg", "a-neg.bmp", "a.bmp", "plain",
                                                              "plain-neg", "two.dots-neg.bmp", "two.dots.bmp"}));
    ASSERT_EQ(Fx({Path("in/a.bmp"), Path("single.bmp"), "negative"}).status, 0);
    EXPECT_EQ(testpix::ReadFile(Path("in/a-neg.bmp")), testpix::ReadFile(Path("single.bmp")));
}

// One file at a time, so that the order is the files' own.
TEST_F(Batch, AFailureStopsTheFilesAfterItUnlessToldToKeepGoing) {
    fs::create_directory(Path("in"));
    Write("in/1.bmp", SampleFile(4, 4, 1));
    Write("in/2.bmp", {'B', 'M', 0});
    Write("in/3.bmp", SampleFile(4, 4, 3));
    Write("in/4.bmp", SampleFile(4, 4, 4));
    for (bool keepGoing : {false, true}) {
        SCOPED_TRACE(keepGoing ? "keep going" : "stop");
        fs::remove_all(Path("out"));
        fs::create_directory(Path("out"));
        std::vector<std::string> args = {"--out-dir", Path("out"), "--jobs", "1"};
        if (keepGoing) args.push_back("--keep-going");
        args.insert(args.end(), {"negative", "--", Path("in/1.bmp"), Path("in/2.bmp"), Path("in/3.bmp"), Path("in/4.bmp")});
        const Outcome run = Fx(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("orvan-fx: " + Path("in/2.bmp") + ": "), std::string::npos) << run.err;
        if (keepGoing) {
            EXPECT_EQ(Listing(Path("out")), (std::vector<std::string>{"1.bmp", "3.bmp", "4.bmp"}));
            EXPECT_EQ(run.err.find("残り"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(Listing(Path("out")), std::vector<std::string>{"1.bmp"});
            EXPECT_NE(run.err.find("残りの 2 個"), std::string::npos) << run.err;
        }
    }
}

// Both results go to FIFOs, so that each file's process stays at work, its image held, until the
// test reads the result. Under a budget too small for two images the second file starts only
// after the first has ended; under a larger one both run at once.
TEST_F(Batch, AFileWaitsUntilItsImageFitsInTheMemoryBudget) {
    fs::create_directory(Path("in"));
    const std::vector<std::uint8_t> a = SampleFile(23, 12, 1), b = SampleFile(23, 12, 2);
    Write("in/a.bmp", a);
    Write("in/b.bmp", b);
    // Each file's load holds its 864 pixel bytes twice, and so does the blur.
    for (const char* budget : {"2K", "4K"}) {
        SCOPED_TRACE(budget);
        const bool both = std::string(budget) == "4K";
        fs::remove_all(Path("out"));
        fs::create_directory(Path("out"));
        ASSERT_EQ(::mkfifo(Path("out/a.bmp").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo(Path("out/b.bmp").c_str(), 0600), 0);
        Spawned batch({"--out-dir", Path("out"), "--jobs", "2", "--memory", budget, "blur", "--", Path("in/a.bmp"),
                       Path("in/b.bmp")},
                      Path("err"));
        // The batch waits for its files only once it has started every one it may.
        const pid_t pid = batch.Pid();
        ASSERT_TRUE(WaitFor(pid, SYS_ppoll, [&] { return Children(pid) == (both ? 2u : 1u); })) << Slurp(Path("err"));
        EXPECT_EQ(Drain(Path("out/a.bmp")), Blurred(a));
        EXPECT_EQ(Drain(Path("out/b.bmp")), Blurred(b));
        EXPECT_EQ(batch.Wait(), 0) << Slurp(Path("err"));
    }
}

TEST_F(Batch, ShowsItsProgressOnATerminalAndNowhereElse) {
    fs::create_directory(Path("in"));
    fs::create_directory(Path("out"));
    Write("in/a.bmp", SampleFile(6, 6, 1));
    Write("in/b.bmp", {'B', 'M'});
    Write("in/c.bmp", SampleFile(6, 6, 3));
    const std::vector<std::string> files = {"--", Path("in/a.bmp"), Path("in/b.bmp"), Path("in/c.bmp")};
    auto batch = [&](std::vector<std::string> options) {
        options.insert(options.begin(), {"--out-dir", Path("out"), "--keep-going"});
        options.push_back("negative");
        options.insert(options.end(), files.begin(), files.end());
        return options;
    };
    const std::string erase = "\r\033[K";
    const Outcome terminal = OnTerminal(batch({}));
    EXPECT_EQ(terminal.status, 1);
    // The line comes first, with nothing done of three; a message takes its place and the line
    // comes back after it; at the end it is erased, leaving the terminal as it was.
    EXPECT_EQ(terminal.err.rfind("\r[", 0), 0u) << terminal.err;
    EXPECT_NE(terminal.err.find("] 0/3 ファイル  残り --:--"), std::string::npos) << terminal.err;
    EXPECT_NE(terminal.err.find(erase + "orvan-fx: " + Path("in/b.bmp") + ": ロードできませんでした"), std::string::npos)
        << terminal.err;
    ASSERT_GE(terminal.err.size(), erase.size());
    EXPECT_EQ(terminal.err.substr(terminal.err.size() - erase.size()), erase);

    const Outcome quiet = OnTerminal(batch({"--quiet"}));
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err.find("ファイル  "), std::string::npos) << quiet.err;
    EXPECT_EQ(quiet.err.find('['), std::string::npos) << quiet.err;

    const Outcome piped = Fx(batch({}));
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err.find('\r'), std::string::npos) << piped.err;
    EXPECT_EQ(piped.err.find('['), std::string::npos) << piped.err;
    EXPECT_NE(piped.err.find("orvan-fx: " + Path("in/b.bmp") + ": "), std::string::npos) << piped.err;
}

// With descriptors for the pipes of nearly as many files as the limit allows, each file's process
// still has room to open its input and output.
TEST_F(Batch, AsManyFilesAtOnceAsTheDescriptorsAllowAllSucceed) {
    fs::create_directory(Path("in"));
    fs::create_directory(Path("out"));
    std::string files;
    for (int i = 0; i < 80; ++i) {
        Write("in/" + std::to_string(i) + ".bmp", SampleFile(3, 3, std::uint32_t(i)));
        files += " " + Path("in/" + std::to_string(i) + ".bmp");
    }
    const Outcome run = Fx({"/bin/sh", "-c", "ulimit -n 64 && exec " + std::string(ORVAN_FX) + " --out-dir " + Path("out") +
                                                 " --jobs 60 --keep-going blur --" + files},
                           nullptr, false);
    EXPECT_EQ(run.status, 0) << run.err;
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(Contents(Path("out/" + std::to_string(i) + ".bmp")), Blurred(SampleFile(3, 3, std::uint32_t(i)))) << i;
}

// An interrupt sent to the batch alone reaches each file's process, which ends at once, as it is
// not saving to a regular file; the batch waits for them and ends with 128 and the signal. A file
// that had not begun its output counts as 3, one that had as 4, the signal in its message.
TEST_F(Batch, AnInterruptReachesTheFilesAndEndsTheBatchWithTheSignal) {
    fs::create_directory(Path("in"));
    Write("in/a.bmp", SampleFile(4, 4, 1));
    struct Case {
        int signal;
        bool waitsOnInput;  // else on its output
        const char* name;
    } cases[] = {{SIGINT, true, "SIGINT"}, {SIGTERM, false, "SIGTERM"}, {SIGHUP, true, "SIGHUP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Path("out"));
        fs::create_directory(Path("out"));
        fs::remove(Path("in/fifo.bmp"));
        const std::string input = c.waitsOnInput ? Path("in/fifo.bmp") : Path("in/a.bmp");
        if (c.waitsOnInput) ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
        else ASSERT_EQ(::mkfifo(Path("out/a.bmp").c_str(), 0600), 0);
        Spawned batch({"--out-dir", Path("out"), "--report", Path("report"), "blur", "--", input}, Path("err"));
        const pid_t pid = batch.Pid();
        const pid_t child = WaitingChild(pid);
        ASSERT_GT(child, 0) << Slurp(Path("err"));
        ASSERT_EQ(::kill(pid, c.signal), 0);
        EXPECT_EQ(batch.Wait(), 128 + c.signal) << Slurp(Path("err"));
        EXPECT_NE(::kill(child, 0), 0) << "the file's process is still there";
        const std::string report = Slurp(Path("report"));
        EXPECT_NE(report.find(std::string("\"status\":") + (c.waitsOnInput ? "3" : "4")), std::string::npos) << report;
        EXPECT_NE(report.find(c.name), std::string::npos) << report;
        EXPECT_NE(report.find("\"signal\":" + std::to_string(c.signal)), std::string::npos) << report;
        EXPECT_NE(Slurp(Path("err")).find(c.name), std::string::npos);
    }
}

// A batch killed outright takes its files' processes with it: they end rather than go on alone.
TEST_F(Batch, AFilesProcessEndsWhenTheBatchDies) {
    fs::create_directory(Path("in"));
    fs::create_directory(Path("out"));
    Write("in/a.bmp", SampleFile(4, 4, 1));
    ASSERT_EQ(::mkfifo(Path("out/a.bmp").c_str(), 0600), 0);
    // The orphaned process comes to this one, which can then wait for it.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    Spawned batch({"--out-dir", Path("out"), "blur", "--", Path("in/a.bmp")}, Path("err"));
    const pid_t pid = batch.Pid();
    const pid_t child = WaitingChild(pid);
    ASSERT_GT(child, 0) << Slurp(Path("err"));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    batch.Wait();
    int status = 0;
    pid_t ended = 0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
         (ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_EQ(ended, child) << "the file's process outlived the batch";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// A file's process killed by a signal of its own counts by where it stopped, never as 137.
TEST_F(Batch, AFileKilledWhileItWritesCountsAsNotWritten) {
    fs::create_directory(Path("in"));
    fs::create_directory(Path("out"));
    Write("in/a.bmp", SampleFile(4, 4, 1));
    ASSERT_EQ(::mkfifo(Path("out/a.bmp").c_str(), 0600), 0);
    Spawned batch({"--out-dir", Path("out"), "blur", "--", Path("in/a.bmp")}, Path("err"));
    const pid_t pid = batch.Pid();
    const pid_t child = WaitingChild(pid);
    ASSERT_GT(child, 0) << Slurp(Path("err"));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    EXPECT_EQ(batch.Wait(), 4);
    EXPECT_NE(Slurp(Path("err")).find("orvan-fx: " + Path("in/a.bmp") + ": シグナル 9 (SIGKILL)"), std::string::npos) << Slurp(Path("err"));
}

// With no process to be had for a file, and no other file to wait for, the file is tried again
// for a while and then reported with a status of its own; the batch goes on to the next.
TEST_F(Batch, AFileWhoseProcessCannotBeMadeIsReportedWithItsOwnStatus) {
    fs::create_directory(Path("in"));
    fs::create_directory(Path("out"));
    Write("in/a.bmp", SampleFile(4, 4, 1));
    Write("in/b.bmp", SampleFile(4, 4, 2));
    ASSERT_TRUE(RunUnprivileged(true));
    Input noProcesses;
    noProcesses.processes = 0;
    // The leak checker of a sanitised build needs a thread of its own at the end.
    const char* sanitiser = std::getenv("ASAN_OPTIONS");
    const std::string before = sanitiser != nullptr ? sanitiser : "";
    ::setenv("ASAN_OPTIONS", (before + ":detect_leaks=0").c_str(), 1);
    const Outcome run = Fx({"--out-dir", Path("out"), "--keep-going", "blur", "--", Path("in/a.bmp"), Path("in/b.bmp")}, &noProcesses);
    if (sanitiser != nullptr) ::setenv("ASAN_OPTIONS", before.c_str(), 1);
    else ::unsetenv("ASAN_OPTIONS");
    RunUnprivileged(false);
    EXPECT_EQ(run.status, 5) << run.err;
    EXPECT_NE(run.err.find("orvan-fx: " + Path("in/a.bmp") + ": 処理するプロセスを作れませんでした"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("orvan-fx: " + Path("in/b.bmp") + ": 処理するプロセスを作れませんでした"), std::string::npos) << run.err;
    EXPECT_EQ(Listing(Path("out")), std::vector<std::string>{});
}

// On a terminal narrower than the line, each redraw is cut to fit, and the line takes up the
// width that a wider terminal gives it.
TEST_F(Batch, TheProgressLineFitsTheTerminal) {
    fs::create_directory(Path("in"));
    fs::create_directory(Path("out"));
    std::vector<std::string> args = {"--out-dir", Path("out"), "--jobs", "1", "blur", "--"};
    for (int i = 0; i < 12; ++i) {
        Write("in/" + std::to_string(i) + ".bmp", SampleFile(40, 40, std::uint32_t(i)));
        args.push_back(Path("in/" + std::to_string(i) + ".bmp"));
    }
    for (unsigned short columns : {24, 12, 100}) {
        SCOPED_TRACE(columns);
        const Outcome run = OnTerminal(args, columns);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<unsigned> widths = DrawnWidths(run.err);
        ASSERT_FALSE(widths.empty()) << run.err;
        for (unsigned width : widths) EXPECT_LT(width, columns) << run.err;
        if (columns == 100) EXPECT_NE(run.err.find("[....."), std::string::npos) << run.err;
    }
}

// The line follows the terminal when it narrows while a file is at work: its output is a FIFO,
// which holds the file until the test reads it.
TEST_F(Batch, TheProgressLineFollowsTheTerminalWhenItNarrows) {
    fs::create_directory(Path("in"));
    fs::create_directory(Path("out"));
    Write("in/a.bmp", SampleFile(8, 8, 1));
    ASSERT_EQ(::mkfifo(Path("out/a.bmp").c_str(), 0600), 0);
    std::vector<std::string> args = {ORVAN_FX, "--out-dir", Path("out"), "blur", "--", Path("in/a.bmp")};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1, terminal = -1;
    winsize wide{24, 80, 0, 0};
    ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, &wide), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(terminal, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(terminal);
    // Reads the terminal until a redraw fits in `columns`, for a minute at most.
    std::string seen;
    auto fitsIn = [&](unsigned columns) {
        for (auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1); std::chrono::steady_clock::now() < until;) {
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, 1000) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n <= 0) return false;
            const std::string text(chunk, std::size_t(n));
            seen += text;
            for (unsigned width : DrawnWidths(text))
                if (width > 0 && width < columns) return true;
        }
        return false;
    };
    EXPECT_TRUE(fitsIn(80)) << seen;
    const std::size_t before = seen.size();
    winsize narrow{24, 20, 0, 0};
    ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &narrow), 0);
    EXPECT_TRUE(fitsIn(20)) << seen;
    for (unsigned width : DrawnWidths(seen.substr(before + seen.substr(before).find('\r'))))
        if (width >= 20) ADD_FAILURE() << "a redraw after the resize takes " << width << " columns: " << seen;
    EXPECT_EQ(Drain(Path("out/a.bmp")), Blurred(SampleFile(8, 8, 1)));
    char chunk[4096];
    while (::read(master, chunk, sizeof chunk) > 0) {
    }
    ::close(master);
    EXPECT_EQ(Wait(pid), 0);
}

TEST(ProgressLine, TellsTheFilesDoneTheRateAndTheTimeLeftWithinTheColumns) {
    using namespace std::chrono_literals;
    EXPECT_EQ(ProgressLine::Render(0, 40, 0s, 49), "[" + std::string(20, '.') + "] 0/40 ファイル  残り --:--");
    // 10 of 40 in 5 s: 2 a second, 15 s to go.
    const std::string quarter = ProgressLine::Render(10, 40, 5s, 60);
    EXPECT_EQ(quarter, "[#####" + std::string(15, '.') + "] 10/40 ファイル  2.0 個/秒  残り 0:15") << quarter;
    EXPECT_EQ(ProgressLine::Render(1, 7201, 1s, 200).substr(41), "] 1/7201 ファイル  1.0 個/秒  残り 2:00:00");
    // Too narrow a terminal for the bar gets the numbers alone, cut short of its last column.
    EXPECT_EQ(ProgressLine::Render(10, 40, 5s, 37), "10/40 ファイル  2.0 個/秒  残り 0:15");
    EXPECT_EQ(ProgressLine::Render(10, 40, 5s, 24), "10/40 ファイル  2.0 個/");
    EXPECT_EQ(ProgressLine::Render(10, 40, 5s, 13), "10/40 ファイ");
    // Of a list of unknown length: the files done and the rate.
    EXPECT_EQ(ProgressLine::Render(10, std::nullopt, 5s, 80), "10 ファイル  2.0 個/秒");
}

TEST(JobQueue, FilesStartWithinTheJobsAndTheBudget) {
    struct Step {
        char op;  // 'm': may `need` start (`yes`); 's': start `need`; 'e': end the `need`th started; 'k': shrink
        std::uint64_t need;
        bool yes = false;
    };
    struct Case {
        const char* what;
        unsigned jobs;
        std::uint64_t budget;
        std::vector<Step> steps;
    } cases[] = {
        {"the jobs bound them", 2, 100, {{'s', 0}, {'s', 0}, {'m', 0, false}, {'e', 0}, {'m', 0, true}}},
        {"a file waits for memory", 4, 100, {{'s', 60}, {'m', 60, false}, {'m', 40, true}, {'e', 0}, {'m', 60, true}}},
        {"one larger than the budget runs alone", 3, 100,
         {{'m', 150, true}, {'s', 150}, {'m', 1, false}, {'e', 0}, {'s', 50}, {'m', 150, false}}},
        {"a start that failed shrinks the jobs to those running", 3, 100,
         {{'s', 0}, {'s', 0}, {'k', 0}, {'m', 0, false}, {'e', 0}, {'m', 0, true}, {'s', 0}, {'m', 0, false}}},
        {"shrunk with nothing running, one still runs", 3, 100, {{'k', 0}, {'m', 0, true}, {'s', 0}, {'m', 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JobQueue queue(c.jobs, c.budget);
        std::vector<std::uint64_t> holds;
        unsigned running = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = c.steps[i];
            if (step.op == 'm') EXPECT_EQ(queue.MayStart(step.need), step.yes);
            if (step.op == 's') holds.push_back(queue.Start(step.need)), ++running;
            if (step.op == 'e') queue.End(holds[step.need]), --running;
            if (step.op == 'k') queue.Shrink();
        }
        EXPECT_EQ(queue.Running(), running);
    }
}

}  // namespace
