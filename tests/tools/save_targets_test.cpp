// Saving onto every kind of target, through orvan-fx and through the editor's own save, as the
// test's user and as an unprivileged one: what the target is afterwards, and what is said.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "document/orvan_doc.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct User {
    uid_t uid;
    gid_t gid;
    bool root() const { return uid == 0; }
};

// Everything about an entry that a save must keep, its content aside.
struct Entry {
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    nlink_t links = 0;
    std::string link;
    std::vector<std::uint8_t> content;
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

// Links are not followed: a loop among them is one of the targets.
void Take(const fs::path& root, const fs::path& folder, Snapshot& out) {
    for (const auto& item : fs::directory_iterator(folder)) {
        struct stat st {};
        ::lstat(item.path().c_str(), &st);
        Entry entry{st.st_mode, st.st_uid, st.st_gid, st.st_nlink, {}, {}};
        if (S_ISLNK(st.st_mode)) entry.link = fs::read_symlink(item.path()).string();
        if (S_ISREG(st.st_mode)) entry.content = testpix::ReadFile(item.path().string());
        out[item.path().lexically_relative(root).string()] = entry;
        if (S_ISDIR(st.st_mode)) Take(root, item.path(), out);
    }
}

Snapshot Take(const fs::path& root) {
    Snapshot out;
    Take(root, root, out);
    return out;
}

std::string Describe(const Entry& e) {
    char text[96];
    std::snprintf(text, sizeof text, "mode %o, owner %u:%u, %lu links, %zu bytes", unsigned(e.mode), unsigned(e.uid),
                  unsigned(e.gid), static_cast<unsigned long>(e.links), e.content.size());
    return text + (e.link.empty() ? "" : ", link to " + e.link);
}

// The folder of one case, and the means to fill it as root fills it for another user.
struct Place {
    fs::path dir;
    User saver;
    User other;
    bool root;  // the test can make entries for other users
    int* reader;

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Own(const std::string& name, User user, mode_t mode) const {
        if (root) ::lchown(Path(name).c_str(), user.uid, user.gid);
        if (mode != 0) ::chmod(Path(name).c_str(), mode);
    }
    void File(const std::string& name, User user, mode_t mode, const std::string& content = "old content") const {
        std::ofstream(Path(name), std::ios::binary) << content;
        Own(name, user, mode);
    }
    void Folder(const std::string& name, User user, mode_t mode) const {
        fs::create_directory(Path(name));
        Own(name, user, mode);
    }
    void Link(const std::string& name, const std::string& to, User user) const {
        fs::create_symlink(to, Path(name));
        Own(name, user, 0);
    }
};

// A name of 255 bytes: two ASCII letters, 83 three-byte characters and ".bmp".
std::string LongestName() {
    std::string name = "ab";
    for (int i = 0; i < 83; ++i) name += "あ";
    return name + ".bmp";
}

struct Target {
    const char* what;
    // Makes the case's entries; returns the target's name, or "" when the case cannot be made
    // here.
    std::function<std::string(const Place&)> make;
    // Whether the save succeeds, by the saver.
    std::function<bool(const User&)> saves;
    // The entries whose content becomes the new picture when it does.
    std::vector<std::string> changed;
    // The framework's words when it does not.
    const char* refusal = "";
};

auto Always = [](const User&) { return true; };
auto Never = [](const User&) { return false; };
auto RootOnly = [](const User& saver) { return saver.root(); };

std::vector<Target> Targets() {
    const std::string longest = LongestName();
    return {
        {"no file yet", [](const Place&) { return "new.bmp"; }, Always, {"new.bmp"}},
        {"a regular file",
         [](const Place& p) {
             p.File("a.bmp", p.saver, 0640);
             return "a.bmp";
         },
         Always, {"a.bmp"}},
        {"a read-only file",
         [](const Place& p) {
             p.File("ro.bmp", p.saver, 0444);
             return "ro.bmp";
         },
         RootOnly, {"ro.bmp"}, "ファイルにアクセスできません"},
        {"another user's file",
         [](const Place& p) {
             if (!p.root) return "";
             p.File("other.bmp", p.other, 0666);
             return "other.bmp";
         },
         Always, {"other.bmp"}},
        {"another user's private file",
         [](const Place& p) {
             if (!p.root) return "";
             p.File("private.bmp", p.other, 0600);
             return "private.bmp";
         },
         RootOnly, {"private.bmp"}, "ファイルにアクセスできません"},
        {"a file shared with the saver's group",
         [](const Place& p) {
             if (!p.root) return "";
             p.File("group.bmp", {p.other.uid, p.saver.gid}, 0664);
             return "group.bmp";
         },
         Always, {"group.bmp"}},
        {"a file with two names",
         [](const Place& p) {
             p.File("first.bmp", p.saver, 0644);
             fs::create_hard_link(p.Path("first.bmp"), p.Path("second.bmp"));
             return "first.bmp";
         },
         Always, {"first.bmp", "second.bmp"}},
        {"a link into a private folder",
         [](const Place& p) {
             p.Folder("private", p.saver, 0700);
             p.File("private/picture.bmp", p.saver, 0644);
             p.Link("link.bmp", "private/picture.bmp", p.saver);
             return "link.bmp";
         },
         Always, {"private/picture.bmp"}},
        {"a link another user planted in a sticky folder",
         [](const Place& p) {
             if (!p.root) return "";
             p.Folder("shared", {0, 0}, 01777);
             p.Folder("secret", p.saver, 0700);
             p.File("secret/important.txt", p.saver, 0600, "a private note");
             p.Link("shared/picture.bmp", "../secret/important.txt", p.other);
             return "shared/picture.bmp";
         },
         // Refused whatever the kernel's setting for such links.
         Never, {}, "ファイルにアクセスできません"},
        {"a dangling link",
         [](const Place& p) {
             p.Link("dangling.bmp", "missing.bmp", p.saver);
             return "dangling.bmp";
         },
         Never, {}, "リンク先のファイルがありません"},
        {"a link loop",
         [](const Place& p) {
             p.Link("loop1.bmp", "loop2.bmp", p.saver);
             p.Link("loop2.bmp", "loop1.bmp", p.saver);
             return "loop1.bmp";
         },
         Never, {}, "リンクが循環しています"},
        {"a FIFO",
         [](const Place& p) {
             ::mkfifo(p.Path("fifo.bmp").c_str(), 0600);
             p.Own("fifo.bmp", p.saver, 0);
             *p.reader = ::open(p.Path("fifo.bmp").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             return "fifo.bmp";
         },
         Always, {}},
        {"a character device",
         [](const Place& p) {
             // The same device as /dev/null, made here so that a fault cannot harm the real one.
             if (::mknod(p.Path("null.bmp").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return "";
             ::chmod(p.Path("null.bmp").c_str(), 0666);
             return "null.bmp";
         },
         Always, {}},
        {"a folder",
         [](const Place& p) {
             p.Folder("folder.bmp", p.saver, 0755);
             return "folder.bmp";
         },
         Never, {}, "通常のファイルではありません"},
        {"a file in a read-only folder",
         [](const Place& p) {
             p.Folder("locked", p.saver, 0755);
             p.File("locked/picture.bmp", p.saver, 0644);
             p.Own("locked", p.saver, 0555);
             return "locked/picture.bmp";
         },
         Always, {"locked/picture.bmp"}},
        {"a file that its owner may write but not read, in a read-only folder",
         [](const Place& p) {
             p.Folder("drop", p.saver, 0755);
             p.File("drop/picture.bmp", p.saver, 0200);
             p.Own("drop", p.saver, 0555);
             return "drop/picture.bmp";
         },
         // No copy of the old content can be made, so the file is not touched.
         RootOnly, {"drop/picture.bmp"}, "ファイルを読み取れないため"},
        {"a file with a 255-byte name",
         [longest](const Place& p) {
             p.File(longest, p.saver, 0644);
             return longest;
         },
         Always, {longest}},
        {"no file yet, with a 255-byte name", [longest](const Place&) { return longest; }, Always, {longest}},
    };
}

struct Outcome {
    bool saved = false;
    std::string said;
};

class SaveTargets : public testing::Test {
protected:
    void SetUp() override {
        ::chmod(folder_.Path("").c_str(), 0755);
        COrvanDoc doc;
        testbmp::Fill(doc, 5, 3, testpix::RandomBlock(5, 3, 12, 0));
        picture_ = testbmp::Save(doc);
        folder_.Write("in.bmp", picture_);
        ::chmod(folder_.Path("in.bmp").c_str(), 0644);
        // A copy that every user may run, wherever the build lies.
        fs::copy_file(ORVAN_FX, folder_.Path("orvan-fx"));
        ::chmod(folder_.Path("orvan-fx").c_str(), 0755);
        const passwd* daemon = ::getpwnam("daemon");
        other_ = daemon != nullptr ? User{daemon->pw_uid, daemon->pw_gid} : User{1, 1};
    }

    // Runs `save` in a child process as `saver`, with what it writes to standard error kept, and
    // with a state folder of the saver's own for the copies of files rewritten in place.
    Outcome RunAs(const User& saver, const std::function<int()>& save) const {
        const std::string state = folder_.Path("state" + std::to_string(saver.uid));
        fs::create_directory(state);
        ::chown(state.c_str(), saver.uid, saver.gid);
        ::chmod(state.c_str(), 0700);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return {};
        pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], STDERR_FILENO);
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            // A save that waits on its target fails the test instead of stopping it.
            ::alarm(60);
            ::umask(022);
            if (saver.uid != ::geteuid() &&
                (::setgroups(0, nullptr) != 0 || ::setgid(saver.gid) != 0 || ::setuid(saver.uid) != 0))
                ::_exit(125);
            ::_exit(save());
        }
        ::close(out[1]);
        Outcome outcome;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) outcome.said.append(buffer, std::size_t(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        outcome.saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) >= 125) outcome.said += "\n(ended with status " + std::to_string(status) + ")";
        return outcome;
    }

    int Tool(const std::string& target) const {
        std::string program = folder_.Path("orvan-fx"), in = folder_.Path("in.bmp"), out = target;
        char* argv[] = {program.data(), in.data(), out.data(), nullptr};
        ::execv(argv[0], argv);
        return 127;
    }

    int Editor(const std::string& target) const {
        COrvanDoc doc;
        testbmp::Load(doc, picture_);
        seams::ClearMessageLog();
        const bool saved = doc.OnSaveDocument(target.c_str());
        for (const seams::Message& m : seams::MessageLog())
            if (m.kind == seams::Message::Box) std::fprintf(stderr, "%s\n", m.text.c_str());
        return saved ? 0 : 1;
    }

    // Every target, saved onto by `saver` in both ways, each in a folder of its own.
    void SaveOntoEveryTarget(const User& saver, const std::string& who) {
        int index = 0;
        for (const bool tool : {true, false})
            for (const Target& target : Targets()) SaveOnto(target, saver, who, tool, ++index);
    }

    void SaveOnto(const Target& target, const User& saver, const std::string& who, bool tool, int index) {
        const std::string way = tool ? "orvan-fx" : "the editor's save";
        SCOPED_TRACE(target.what + (" by " + way + " as " + who));
        int reader = -1;
        const Place place{folder_.Path("case" + std::to_string(index)), saver, other_, ::geteuid() == 0, &reader};
        fs::create_directory(place.dir);
        place.Own("", saver, 0755);
        const std::string name = target.make(place);
        if (name.empty()) {
            std::printf("%s by %s as %s: cannot be made here, left out\n", target.what, way.c_str(), who.c_str());
            return;
        }
        const std::string path = place.Path(name);
        const Snapshot before = Take(place.dir);
        const Outcome outcome = RunAs(saver, [&] { return tool ? Tool(path) : Editor(path); });
        Snapshot after = Take(place.dir);
        const bool saves = target.saves(saver);
        EXPECT_EQ(outcome.saved, saves) << outcome.said;
        if (saves) {
            EXPECT_EQ(outcome.said, "");
        } else {
            EXPECT_NE(outcome.said.find(target.refusal), std::string::npos) << outcome.said;
            EXPECT_NE(outcome.said.find(name), std::string::npos) << outcome.said;
        }
        if (reader >= 0) {
            std::vector<std::uint8_t> through(picture_.size() + 1);
            const ssize_t n = ::read(reader, through.data(), through.size());
            through.resize(std::size_t(std::max<ssize_t>(n, 0)));
            EXPECT_EQ(through, picture_);
            ::close(reader);
        }
        // The changed entries hold the new picture and keep the rest of what they were; nothing
        // else in the folder changes, and nothing is left beside them.
        for (const std::string& changed : saves ? target.changed : std::vector<std::string>{}) {
            ASSERT_EQ(after.count(changed), 1u) << changed;
            Entry& now = after[changed];
            EXPECT_EQ(now.content, picture_) << changed;
            if (auto old = before.find(changed); old != before.end()) {
                now.content = old->second.content;
            } else {
                EXPECT_EQ(now.mode, S_IFREG | 0644u) << changed;
                EXPECT_EQ(now.uid, saver.uid) << changed;
                after.erase(changed);
            }
        }
        for (const auto& [entry, was] : before) {
            auto now = after.find(entry);
            ASSERT_NE(now, after.end()) << entry << " is gone";
            EXPECT_EQ(Describe(now->second), Describe(was)) << entry;
            EXPECT_TRUE(now->second.content == was.content) << entry;
        }
        for (const auto& [entry, now] : after) EXPECT_EQ(before.count(entry), 1u) << entry << " was left";
        // A copy kept while a file was rewritten in place goes with the save.
        const fs::path state = folder_.Path("state" + std::to_string(saver.uid) + "/orvan");
        if (fs::exists(state)) {
            EXPECT_TRUE(fs::is_empty(state)) << "a copy was left in " << state;
        }
    }

    testpix::TempFolder folder_{"orvan-save-targets"};
    std::vector<std::uint8_t> picture_;
    User other_{};
};

TEST_F(SaveTargets, AsTheTestsUser) { SaveOntoEveryTarget({::geteuid(), ::getegid()}, "this user"); }

TEST_F(SaveTargets, AsAnUnprivilegedUser) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "only root can save as another user (nobody) here";
    SaveOntoEveryTarget({nobody->pw_uid, nobody->pw_gid}, "nobody");
}

}  // namespace
