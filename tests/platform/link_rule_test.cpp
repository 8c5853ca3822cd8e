// The rule for links in shared sticky folders, as the save applies it whatever the system's
// setting: checked here on the walk itself, for followers other than the test's user.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/afx/link_rule.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(LinkRule, ALinkInASharedStickyFolderIsFollowedOnlyByItsOwnerOrTheFoldersOwner) {
    // getpwnam's answers share one buffer.
    const passwd* found = ::getpwnam("daemon");
    const passwd daemonUser = found != nullptr ? *found : passwd{};
    found = ::getpwnam("nobody");
    const passwd nobodyUser = found != nullptr ? *found : passwd{};
    if (::geteuid() != 0 || daemonUser.pw_uid == 0 || nobodyUser.pw_uid == 0)
        GTEST_SKIP() << "only root can make links of other users (daemon, nobody) here";
    const passwd* daemon = &daemonUser;
    const passwd* nobody = &nobodyUser;
    testpix::TempFolder folder("orvan-link-rule");
    const std::string shared = folder.Path("shared"), target = folder.Path("target.bmp");
    std::ofstream(target) << "x";
    fs::create_directory(shared);
    ::chown(shared.c_str(), nobody->pw_uid, nobody->pw_gid);
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t linkOwner;
        uid_t follower;
        bool refused;
    };
    const uid_t d = daemon->pw_uid, n = nobody->pw_uid;
    for (const Case& c : {
             Case{"another user's link", 01777, d, 0, true},
             Case{"the follower's own link", 01777, d, d, false},
             Case{"the folder owner's link", 01777, n, 0, false},
             Case{"a folder without the sticky bit", 0777, d, 0, false},
             Case{"a sticky folder that only its owner may write", 01755, d, 0, false},
         }) {
        SCOPED_TRACE(c.what);
        ::chmod(shared.c_str(), c.folderMode);
        const std::string link = shared + "/picture.bmp";
        fs::remove(link);
        fs::create_symlink(target, link);
        ::lchown(link.c_str(), c.linkOwner, c.linkOwner == d ? daemon->pw_gid : nobody->pw_gid);
        const LinkWalk walk = WalkLinks(link, c.follower);
        EXPECT_EQ(walk.refused, c.refused);
        struct stat st {};
        ::stat(target.c_str(), &st);
        EXPECT_EQ(walk.reached && walk.end.st_ino == st.st_ino, !c.refused);
        // A link in the middle of the way is not held to the rule, as the kernel holds it to none.
        fs::remove(link);
        fs::create_symlink(folder.Path(""), link);
        ::lchown(link.c_str(), c.linkOwner, 0);
        EXPECT_FALSE(WalkLinks(link + "/target.bmp", c.follower).refused);
        // Nor is a link that leads to a link in the rule's reach, on that one's last step.
        const std::string outer = folder.Path("outer.bmp");
        fs::remove(link);
        fs::create_symlink(target, link);
        ::lchown(link.c_str(), c.linkOwner, 0);
        fs::remove(outer);
        fs::create_symlink(link, outer);
        EXPECT_EQ(WalkLinks(outer, c.follower).refused, c.refused);
    }
}

}  // namespace
