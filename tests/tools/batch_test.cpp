// orvan-fx's batch form held against its one-file form: the same bytes, statuses and messages
// for every file; the plans it refuses before writing anything; --in-place; --keep-going; files
// that wait for memory; and the progress line on a terminal, not on a pipe.
#include <fcntl.h>
#include <signal.h>
#include <pty.h>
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

// orvan-fx with standard error on a terminal: what the terminal received.
Outcome OnTerminal(std::vector<std::string> args) {
    args.insert(args.begin(), ORVAN_FX);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1, terminal = -1;
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) return {};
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
        ASSERT_TRUE(WaitFor(pid, SYS_poll, [&] { return Children(pid) == (both ? 2u : 1u); })) << Slurp(Path("err"));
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

TEST(ProgressLine, TellsTheFilesDoneTheRateAndTheTimeLeftWithinTheColumns) {
    using namespace std::chrono_literals;
    EXPECT_EQ(ProgressLine::Render(0, 40, 0s, 49), "[" + std::string(20, '.') + "] 0/40 ファイル  残り --:--");
    // 10 of 40 in 5 s: 2 a second, 15 s to go.
    const std::string quarter = ProgressLine::Render(10, 40, 5s, 60);
    EXPECT_EQ(quarter, "[#####" + std::string(15, '.') + "] 10/40 ファイル  2.0 個/秒  残り 0:15") << quarter;
    EXPECT_EQ(ProgressLine::Render(1, 7201, 1s, 200).substr(41), "] 1/7201 ファイル  1.0 個/秒  残り 2:00:00");
    // Too narrow a terminal for the bar gets the numbers alone.
    EXPECT_EQ(ProgressLine::Render(10, 40, 5s, 30), "10/40 ファイル  2.0 個/秒  残り 0:15");
}

TEST(JobQueue, FilesStartInOrderWithinTheJobsAndTheBudget) {
    struct Step {
        char op;  // 'n': Next gives `file` (-1: nothing); 'd': `file` is done; 'p': put back; 's': Stop
        int file;
    };
    struct Case {
        const char* what;
        std::vector<std::uint64_t> needs;
        unsigned jobs;
        std::uint64_t budget;
        std::vector<Step> steps;
    } cases[] = {
        {"the jobs bound them", {0, 0, 0}, 2, 100, {{'n', 0}, {'n', 1}, {'n', -1}, {'d', 0}, {'n', 2}, {'n', -1}}},
        {"a file waits for memory, and the ones behind it with it",
         {60, 60, 30, 10},
         4,
         100,
         {{'n', 0}, {'n', -1}, {'d', 0}, {'n', 1}, {'n', 2}, {'n', 3}, {'n', -1}}},
        {"one larger than the budget runs alone",
         {50, 150, 10},
         3,
         100,
         {{'n', 0}, {'n', -1}, {'d', 0}, {'n', 1}, {'n', -1}, {'d', 1}, {'n', 2}}},
        {"a stop starts nothing more", {1, 1, 1}, 1, 100, {{'n', 0}, {'s', 0}, {'d', 0}, {'n', -1}}},
        {"a file that could not start waits for one that runs",
         {0, 0, 0, 0},
         3,
         100,
         {{'n', 0}, {'n', 1}, {'n', 2}, {'p', 2}, {'n', -1}, {'d', 0}, {'n', 2}, {'n', -1}, {'d', 1}, {'n', 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> asked(c.needs.size(), 0);
        JobQueue queue(c.needs.size(), c.jobs, c.budget, [&](std::size_t i) {
            ++asked[i];
            return c.needs[i];
        });
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = c.steps[i];
            if (step.op == 'n') {
                const std::optional<std::size_t> next = queue.Next();
                EXPECT_EQ(next ? int(*next) : -1, step.file);
            } else if (step.op == 'd') {
                queue.Done(std::size_t(step.file));
            } else if (step.op == 'p') {
                queue.Putback(std::size_t(step.file));
            } else {
                queue.Stop();
            }
        }
        std::size_t running = 0;
        for (const Step& step : c.steps) running += step.op == 'n' && step.file >= 0 ? 1 : step.op == 'd' || step.op == 'p' ? -1 : 0;
        EXPECT_EQ(queue.Running(), running);
        for (int times : asked) EXPECT_LE(times, 1);
    }
}

}  // namespace
