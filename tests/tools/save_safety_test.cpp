// What a save keeps of the old file, and what it leaves behind, when things go wrong: a full
// disk, an access list and attributes to carry, a closed standard error, a link planted in a
// shared folder, a new file left by a killed save, a signal in the middle. Through orvan-fx and
// through the editor's own save.
#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "document/orvan_doc.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Ended {
    int status = -1;  // the exit status, or -1 when a signal ended it
    int signal = 0;
    std::string said;
};

// Runs `body` in a child process, with standard error kept unless `closeError`.
Ended InChild(const std::function<int()>& body, bool closeError = false) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        if (closeError)
            ::close(STDERR_FILENO);
        else
            ::dup2(out[1], STDERR_FILENO);
        ::alarm(60);
        ::_exit(body());
    }
    ::close(out[1]);
    Ended ended;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) ended.said.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    return ended;
}

std::optional<passwd> User(const char* name) {
    const passwd* found = ::getpwnam(name);
    if (found == nullptr) return std::nullopt;
    return *found;
}

bool BecomeUser(const passwd& user) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.pw_gid) == 0 && ::setuid(user.pw_uid) == 0;
}

// Every extended attribute of `path`, the access list among them.
std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> out;
    char names[4096];
    const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < size; at += ssize_t(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t n = ::getxattr(path.c_str(), names + at, value, sizeof value);
        out[names + at] = std::string(value, std::size_t(std::max<ssize_t>(n, 0)));
    }
    return out;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Whether one of the lines of `listing` is the name of a copy of `name`'s old content.
bool HasCopyOf(const std::string& name, const std::string& listing) {
    const std::string prefix = "." + name + ".";
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (line.size() == prefix.size() + 7 && line.rfind(prefix, 0) == 0 && line.back() == '~') return true;
    return false;
}

class SaveSafety : public testing::Test {
protected:
    void SetUp() override {
        ::chmod(folder_.Path("").c_str(), 0755);
        fs::copy_file(ORVAN_FX, folder_.Path("orvan-fx"));
        ::chmod(folder_.Path("orvan-fx").c_str(), 0755);
    }

    // orvan-fx IN OUT [EFFECT...], exec'd in the child that calls it.
    int Fx(const std::string& in, const std::string& out, const char* effect = nullptr) const {
        std::string program = folder_.Path("orvan-fx"), input = in, output = out, name = effect ? effect : "";
        char* argv[] = {program.data(), input.data(), output.data(), effect ? name.data() : nullptr, nullptr};
        ::execv(argv[0], argv);
        return 127;
    }

    // The editor's save of `picture` onto `out`, its message box written to standard error.
    static int EditorSave(const Bytes& picture, const std::string& out) {
        COrvanDoc doc;
        testbmp::Load(doc, picture);
        seams::ClearMessageLog();
        const bool saved = doc.OnSaveDocument(out.c_str());
        for (const seams::Message& m : seams::MessageLog())
            if (m.kind == seams::Message::Box) std::fprintf(stderr, "%s\n", m.text.c_str());
        return saved ? 0 : 4;
    }

    std::string Path(const std::string& name) const { return folder_.Path(name); }
    void Put(const std::string& name, const Bytes& bytes, mode_t mode) const {
        folder_.Write(name, bytes);
        ::chmod(Path(name).c_str(), mode);
    }

    testpix::TempFolder folder_{"orvan-save-safety"};
};

Bytes Picture(std::int32_t w, std::int32_t h, std::uint32_t seed) {
    COrvanDoc doc;
    testbmp::Fill(doc, w, h, testpix::RandomBlock(std::uint32_t(w), std::uint32_t(h), seed, 0));
    return testbmp::Save(doc);
}

// A 640 file that its group may only read, with a user of its access list who may write, and a
// note among its attributes: the saved file has all of it as it was, though it is a new file.
TEST_F(SaveSafety, AReplacedFileKeepsItsAccessListAndAttributes) {
    const Bytes picture = Picture(7, 5, 1);
    Put("in.bmp", picture, 0644);
    for (const bool tool : {true, false}) {
        SCOPED_TRACE(tool ? "orvan-fx" : "the editor's save");
        const std::string target = Path("acl.bmp");
        Put("acl.bmp", Bytes{'o', 'l', 'd'}, 0640);
        acl_t list = ::acl_from_text("u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---");
        ASSERT_NE(list, nullptr);
        const bool listed = ::acl_set_file(target.c_str(), ACL_TYPE_ACCESS, list) == 0;
        ::acl_free(list);
        if (!listed || ::setxattr(target.c_str(), "user.note", "kept", 4, 0) != 0)
            GTEST_SKIP() << "the file system under " << Path("") << " keeps no access lists or attributes";
        struct stat before {}, after {};
        ::stat(target.c_str(), &before);
        const auto attributes = Attributes(target);
        const auto names = Names(Path(""));
        const Ended ended = InChild([&] { return tool ? Fx(Path("in.bmp"), target) : EditorSave(picture, target); });
        EXPECT_EQ(ended.status, 0) << ended.said;
        EXPECT_EQ(testpix::ReadFile(target), picture);
        ::stat(target.c_str(), &after);
        EXPECT_NE(after.st_ino, before.st_ino) << "not replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Attributes(target), attributes);
        EXPECT_EQ(Names(Path("")), names);
    }
}

// A small file system of its own, mounted for the test and filled to the last byte.
class FullDisk {
public:
    explicit FullDisk(const std::string& at) : at_(at) {
        fs::create_directory(at);
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m,mode=0755") == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    // Takes every byte left.
    void Fill() const {
        const int fd = ::open((at_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::vector<char> block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        for (char c = 'f'; ::write(fd, &c, 1) > 0;) {
        }
        ::close(fd);
    }

private:
    std::string at_;
    bool mounted_ = false;
};

// On a disk with no byte left, every way of saving onto a file of 270,054 bytes a picture of
// twice its size leaves the file as it was, says why, and leaves nothing behind: the new file
// of a replacement cannot be written, and a rewrite in place cannot reserve its space, or keep
// a copy anywhere. Standard error closed, the message goes nowhere, never into the file.
TEST_F(SaveSafety, OnAFullDiskTheFileStaysAsItWas) {
    const auto nobody = User("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "only root mounts a small file system and saves as nobody (here)";
    const Bytes old = Picture(300, 300, 2), picture = Picture(430, 430, 3);
    Put("big.bmp", picture, 0644);
    const std::string state = Path("state");
    struct Case {
        const char* what;
        bool asNobody;
        bool twoNames;
        bool closeError;
        bool stateFolder;  // the saver has a state folder with room for the copy
        const char* said;
    };
    for (const Case& c : {
             Case{"a file of one name, replaced", false, false, false, false, "ディスクの空き容量が足りません"},
             Case{"a file of two names, its copy in the state folder", false, true, false, true, "ディスクの空き容量が足りません"},
             Case{"a file of two names, no copy anywhere", false, true, false, false, "控えを置ける場所がありません"},
             Case{"nobody's file in root's folder, no copy anywhere", true, false, false, false, "控えを置ける場所がありません"},
             // The file is still open when the message is written.
             Case{"a file of two names, its copy in the state folder, standard error closed", false, true, true, true, ""},
         }) {
        // The editor opens the standard descriptors in its main, which the editor's save here
        // does not go through.
        for (const bool tool : c.closeError ? std::vector<bool>{true} : std::vector<bool>{true, false}) {
            SCOPED_TRACE(std::string(c.what) + (tool ? " by orvan-fx" : " by the editor's save"));
            const std::string disk = Path("disk");
            FullDisk full(disk);
            if (!full.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here";
            const std::string target = disk + "/t.bmp";
            folder_.Write("disk/t.bmp", old);
            ::chmod(target.c_str(), 0666);
            if (c.twoNames) ::link(target.c_str(), (disk + "/u.bmp").c_str());
            full.Fill();
            fs::remove_all(state);
            if (c.stateFolder) fs::create_directory(state);
            const auto names = Names(disk);
            struct stat before {}, after {};
            ::stat(target.c_str(), &before);
            const Ended ended = InChild(
                [&] {
                    // No home and no state folder, unless the case gives one: the folders are
                    // under a file, where not even root can make them.
                    const std::string none = Path("big.bmp");
                    ::setenv("HOME", none.c_str(), 1);
                    ::setenv("XDG_STATE_HOME", c.stateFolder ? state.c_str() : (none + "/state").c_str(), 1);
                    ::setenv("XDG_CACHE_HOME", (none + "/cache").c_str(), 1);
                    if (c.asNobody && !BecomeUser(*nobody)) return 125;
                    return tool ? Fx(Path("big.bmp"), target, "negative") : EditorSave(picture, target);
                },
                c.closeError);
            EXPECT_EQ(ended.status, 4) << ended.said;
            EXPECT_NE(ended.said.find(c.said), std::string::npos) << ended.said;
            EXPECT_TRUE(testpix::ReadFile(target) == old) << "the file changed";
            // Not even written and put back.
            ::stat(target.c_str(), &after);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(Names(disk), names);
            if (c.stateFolder) {
                EXPECT_TRUE(fs::is_empty(state / fs::path("orvan"))) << "the copy was left";
            }
        }
    }
}

// Root saves onto a name in a shared sticky folder where another user planted a link to root's
// own file: refused, and the file untouched, whether the kernel protects such links or not.
TEST_F(SaveSafety, ALinkPlantedInASharedStickyFolderIsNotFollowedWhateverTheSetting) {
    const auto daemon = User("daemon");
    if (::geteuid() != 0 || !daemon) GTEST_SKIP() << "only root can plant a link as another user (daemon) here";
    const char* setting = "/proc/sys/fs/protected_symlinks";
    std::string was;
    std::getline(std::ifstream(setting), was);
    Put("in.bmp", Picture(5, 3, 4), 0644);
    fs::create_directory(Path("shared"));
    ::chmod(Path("shared").c_str(), 01777);
    Put("important.txt", Bytes{'n', 'o', 't', 'e'}, 0600);
    fs::create_symlink(Path("important.txt"), Path("shared/picture.bmp"));
    ::lchown(Path("shared/picture.bmp").c_str(), daemon->pw_uid, daemon->pw_gid);
    for (const char* value : {"0", "1"}) {
        // Other tests may run meanwhile: the setting is changed only for the save, then put back.
        const bool set = static_cast<bool>(std::ofstream(setting) << value << std::flush);
        if (!set) GTEST_SKIP() << "the setting cannot be changed here; the link rule's own test checks the walk";
        for (const bool tool : {true, false}) {
            SCOPED_TRACE(std::string("protected_symlinks = ") + value + (tool ? ", orvan-fx" : ", the editor's save"));
            const Ended ended = InChild([&] {
                return tool ? Fx(Path("in.bmp"), Path("shared/picture.bmp")) : EditorSave(Picture(5, 3, 4), Path("shared/picture.bmp"));
            });
            EXPECT_EQ(ended.status, 4);
            EXPECT_NE(ended.said.find("ファイルにアクセスできません"), std::string::npos) << ended.said;
        }
        std::ofstream(setting) << was << std::flush;
        EXPECT_EQ(testpix::ReadFile(Path("important.txt")), (Bytes{'n', 'o', 't', 'e'}));
        EXPECT_EQ(Names(Path("shared")), std::vector<std::string>{"picture.bmp"});
    }
}

// New files of saves of t.bmp that were killed are removed by the next save of t.bmp, and only
// those: not one that a live save holds, not the kept copy of a rewrite in place, and not files
// of other names.
TEST_F(SaveSafety, TheNextSaveRemovesTheNewFilesOfKilledSaves) {
    Put("in.bmp", Picture(5, 3, 5), 0644);
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "onto a file" : "onto a new name");
        fs::remove_all(Path("f"));
        fs::create_directory(Path("f"));
        if (exists) folder_.Write("f/t.bmp", Bytes{'o', 'l', 'd'});
        for (const char* name : {".t.bmp.Ab12Cd.tmp", ".t.bmp.Zz99Yy.tmp", ".t.bmp.tmp", ".t.bmp.Ab12Cd~", ".u.bmp.Ab12Cd.tmp",
                                 ".t.bmp.Ab12C.tmp"})
            folder_.Write(std::string("f/") + name, Bytes(300, 'x'));
        const int live = ::open(Path("f/.t.bmp.Zz99Yy.tmp").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(live, LOCK_EX), 0);
        const Ended ended = InChild([&] { return Fx(Path("in.bmp"), Path("f/t.bmp")); });
        ::close(live);
        EXPECT_EQ(ended.status, 0) << ended.said;
        EXPECT_EQ(Names(Path("f")), (std::vector<std::string>{".t.bmp.Ab12C.tmp", ".t.bmp.Ab12Cd~", ".t.bmp.Zz99Yy.tmp",
                                                             ".t.bmp.tmp", ".u.bmp.Ab12Cd.tmp", "t.bmp"}));
    }
}

// A signal in the middle of the editor's save ends it as the signal would, with the folder as it
// was: no new file, no copy, the old content. The copy made for a rewrite in place is named
// after the file itself, not the link that leads to it.
TEST_F(SaveSafety, ASignalInTheMiddleOfASaveLeavesTheOldFileAndNothingElse) {
    const Bytes picture = Picture(9, 4, 6);
    struct Case {
        const char* what;
        const char* name;  // the name saved onto, in the folder "f"
        seams::Site at;    // the signal comes at the first call of this site
        int signal;
    };
    for (const Case& c : {
             Case{"a file of one name, while its new file is written", "t.bmp", seams::Site::ArchiveWrite, SIGINT},
             Case{"a file of two names, once its copy is made", "t.bmp", seams::Site::FolderSync, SIGTERM},
             Case{"a link to a file of two names, once its copy is made", "link.bmp", seams::Site::FolderSync, SIGHUP},
         }) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Path("f"));
        fs::create_directory(Path("f"));
        folder_.Write("f/t.bmp", Bytes{'o', 'l', 'd'});
        if (c.at == seams::Site::FolderSync) ::link(Path("f/t.bmp").c_str(), Path("f/u.bmp").c_str());
        fs::create_symlink("t.bmp", Path("f/link.bmp"));
        const auto names = Names(Path("f"));
        const Ended ended = InChild([&] {
            seams::ObserveCalls([&](seams::Site site) {
                if (site != c.at) return;
                // What the folder holds at that moment.
                for (const std::string& name : Names(Path("f"))) std::fprintf(stderr, "%s\n", name.c_str());
                ::raise(c.signal);
            });
            return EditorSave(picture, Path(std::string("f/") + c.name));
        });
        EXPECT_EQ(ended.signal, c.signal) << ended.said;
        if (c.at == seams::Site::FolderSync) {
            EXPECT_TRUE(HasCopyOf("t.bmp", ended.said)) << ended.said;
        }
        EXPECT_EQ(Names(Path("f")), names);
        EXPECT_EQ(testpix::ReadFile(Path("f/t.bmp")), (Bytes{'o', 'l', 'd'}));
    }
}

}  // namespace
