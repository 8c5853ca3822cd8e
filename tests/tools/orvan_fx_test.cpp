// orvan-fx run as a user runs it: files, standard input and output, pipes and FIFOs, exit
// statuses, and a memory limit.
#include <gtest/gtest.h>

#include <fcntl.h>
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

#include "document/effect_table.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes all of `bytes`; false when the reader went before taking them all.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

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

struct Input {
    std::vector<std::uint8_t> bytes;
    // Standard input is this file instead of a pipe, when given.
    std::string file;
    // The address space is limited, as `ulimit -v` does, to what the tool has mapped once it
    // waits for its input, plus this many MiB; a sanitiser's reservations are thereby left out.
    int limitMiB = -1;
};

class OrvanFx : public testing::Test {
protected:
    void SetUp() override { ::signal(SIGPIPE, SIG_IGN); }
    void TearDown() override { ::signal(SIGPIPE, SIG_DFL); }

    // Runs orvan-fx with standard output and error kept in files; `input`, when given, goes to
    // standard input through a pipe.
    Outcome Fx(std::vector<std::string> args, const Input* input = nullptr) const {
        args.insert(args.begin(), ORVAN_FX);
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
    std::string Path(const char* name) const { return folder_.Path(name); }
    void Write(const char* name, const std::vector<std::uint8_t>& bytes) const { folder_.Write(name, bytes); }
    testpix::TempFolder folder_{"orvan-fx-test"};
};

std::vector<std::uint8_t> SampleFile(std::int32_t w, std::int32_t h, std::uint32_t seed) {
    testbmp::Header header;
    header.width = w;
    header.height = h;
    return testbmp::File(header, {}, testpix::RandomBlock(w, h, seed, 0));
}

TEST_F(OrvanFx, AppliesTheEffectsInOrderThroughTheDocumentsCommands) {
    Write("in.bmp", SampleFile(23, 12, 3));
    Outcome run = Fx({Path("in.bmp"), Path("out.bmp"), "blur", "mirror", "darker"});
    ASSERT_EQ(run.status, 0) << run.err;
    COrvanDoc doc;
    testbmp::Load(doc, SampleFile(23, 12, 3));
    doc.OnBlur();
    doc.OnMirror();
    doc.OnDarker();
    EXPECT_EQ(testpix::ReadFile(Path("out.bmp")), testbmp::Save(doc));
}

TEST_F(OrvanFx, WithNoEffectAnEightBitFileIsSavedAgainAsTwentyFourBits) {
    testbmp::Header h;
    h.width = 2;
    h.height = 1;
    h.bitCount = 8;
    std::vector<std::uint8_t> table(256 * 4, 0);
    table[4 + 1] = 99;
    Write("in.bmp", testbmp::File(h, table, {1, 0, 0, 0}));
    ASSERT_EQ(Fx({Path("in.bmp"), Path("out.bmp")}).status, 0);
    std::vector<std::uint8_t> out = testpix::ReadFile(Path("out.bmp"));
    ASSERT_EQ(out.size(), 54u + 8u);
    EXPECT_EQ(out[28], 24);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 54, out.end()), testbmp::Bytes({0, 99, 0, 0, 0, 0, 0, 0}));
}

TEST_F(OrvanFx, AFileThatDoesNotLoadIsReportedAndNothingIsWritten) {
    Write("bad.bmp", {'B', 'M', 1, 2, 3});
    Write("empty.bmp", {});
    for (const char* input : {"bad.bmp", "empty.bmp", "missing.bmp"}) {
        Outcome run = Fx({Path(input), Path("out.bmp"), "negative"});
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_FALSE(run.err.empty()) << input;
        EXPECT_FALSE(fs::exists(Path("out.bmp"))) << input;
    }
    EXPECT_NE(Fx({Path("bad.bmp"), Path("out.bmp")}).err.find("ロードできませんでした"), std::string::npos);
}

TEST_F(OrvanFx, UsageErrorsExitWithTwo) {
    Write("in.bmp", SampleFile(2, 2, 1));
    Outcome unknown = Fx({Path("in.bmp"), Path("out.bmp"), "sepia"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("sepia"), std::string::npos);
    for (const EffectCommand& effect : kEffectCommands) EXPECT_NE(unknown.err.find(effect.name), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("out.bmp")));
    EXPECT_EQ(Fx({Path("in.bmp")}).status, 2);
    EXPECT_EQ(Fx({}).status, 2);
}

TEST_F(OrvanFx, ListsEveryEffectWithItsMenuText) {
    Outcome run = Fx({"--list"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("emboss"), std::string::npos);
    EXPECT_NE(run.out.find("エンボス"), std::string::npos);
    EXPECT_NE(run.out.find("fourway"), std::string::npos);
    EXPECT_NE(run.out.find("4分割"), std::string::npos);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 14);
    Outcome help = Fx({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("orvan-fx"), std::string::npos);
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> Blurred(const std::vector<std::uint8_t>& file) {
    COrvanDoc doc;
    testbmp::Load(doc, file);
    doc.OnBlur();
    return testbmp::Save(doc);
}

// Anything after the picture is read too: a writer that stops only at the end is never cut off.
TEST_F(OrvanFx, StandardInputAndOutputStandForADash) {
    const std::vector<std::uint8_t> picture = SampleFile(23, 12, 5);
    Input input{picture, ""};
    input.bytes.resize(picture.size() + (1 << 20), 0x5A);
    Outcome run = Fx({"-", "-", "blur"}, &input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Text(Blurred(picture)));
    EXPECT_EQ(run.err, "");
    // Standard input may be a file too, but not a device.
    Write("in.bmp", picture);
    const Input file{{}, Path("in.bmp")};
    ASSERT_EQ(Fx({"-", Path("out.bmp"), "blur"}, &file).status, 0);
    EXPECT_EQ(testpix::ReadFile(Path("out.bmp")), Blurred(picture));
    const Input device{{}, "/dev/null"};
    Outcome refused = Fx({"-", Path("none.bmp")}, &device);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("orvan-fx: 標準入力: "), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(Path("none.bmp")));
}

TEST_F(OrvanFx, AFifoIsReadToItsEnd) {
    const std::vector<std::uint8_t> picture = SampleFile(31, 7, 6);
    std::vector<std::uint8_t> stream = picture;
    stream.resize(picture.size() + (1 << 20), 0x5A);
    ASSERT_EQ(::mkfifo(Path("in.fifo").c_str(), 0600), 0);
    std::thread writer([&] {
        // The open waits until the tool opens the FIFO to read it.
        int fd = ::open(Path("in.fifo").c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_TRUE(WriteAll(fd, stream));
        ::close(fd);
    });
    Outcome run = Fx({Path("in.fifo"), Path("out.bmp"), "blur"});
    writer.join();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testpix::ReadFile(Path("out.bmp")), Blurred(picture));
}

TEST_F(OrvanFx, EachFailureHasItsStatusAndNamesItsFile) {
    Write("in.bmp", SampleFile(4, 4, 7));
    fs::create_directory(Path("folder"));
    fs::create_symlink("nowhere.bmp", Path("dangling.bmp"));
    const std::string in = Path("in.bmp"), out = Path("out.bmp");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string about, says;
    } cases[] = {
        {"IN a folder", {Path("folder"), out}, 1, Path("folder"), "通常のファイルではありません"},
        {"IN a device", {"/dev/zero", out}, 1, "/dev/zero", "通常のファイルではありません"},
        {"OUT in a missing folder", {in, Path("missing/out.bmp")}, 4, Path("missing/out.bmp"), "ファイルが見つかりません"},
        {"OUT a folder", {in, Path("folder")}, 4, Path("folder"), "通常のファイルではありません"},
        {"OUT a dangling link", {in, Path("dangling.bmp")}, 4, Path("dangling.bmp"), "リンク先のファイルがありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome run = Fx(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("orvan-fx: " + c.about + ": "), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(Path("nowhere.bmp")));
    }
}

// 6000 x 3000 pixels take a block of 54 MB; the one-bit file that holds them, 2.3 MB.
TEST_F(OrvanFx, WithoutMemoryAnEffectOrALoadFailsWithItsOwnStatus) {
    testbmp::Header h;
    h.width = 6000;
    h.height = 3000;
    h.bitCount = 1;
    const std::vector<std::uint8_t> file = testbmp::File(h, {0, 0, 0, 0, 255, 255, 255, 0}, std::vector<std::uint8_t>(752 * 3000, 0x55));
    struct Case {
        const char* what;
        std::vector<std::string> effects;
        int limitMiB;
        int status;
        const char* says;
    } cases[] = {
        {"an in-place effect needs no more", {"negative"}, 85, 0, ""},
        {"a new-block effect", {"blur"}, 85, 3, "blur を適用できませんでした"},
        {"the first of a chain", {"fourway", "negative"}, 85, 3, "fourway を適用できませんでした"},
        {"the image itself", {"negative"}, 30, 1, "メモリーが足りません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"-", Path("out.bmp")};
        args.insert(args.end(), c.effects.begin(), c.effects.end());
        const Input input{file, "", c.limitMiB};
        Outcome run = Fx(args, &input);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        if (c.status == 0) {
            EXPECT_EQ(fs::file_size(Path("out.bmp")), 54u + 54000000u);
        } else {
            EXPECT_FALSE(fs::exists(Path("out.bmp")));
        }
        fs::remove(Path("out.bmp"));
    }
}

}  // namespace
