// Ending the editor as a user does, with the window manager between them, or as the session
// does: the run ends and the recent-file list is kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>

#include "desktop.h"
#include "support/bmp_bytes.h"

namespace {

std::string WriteSmallBmp(const QTemporaryDir& dir, const char* name) {
    testbmp::Header header;
    header.width = 3;
    header.height = 2;
    std::vector<std::uint8_t> file = testbmp::File(header, {}, std::vector<std::uint8_t>(2 * 12, 0x40));
    std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return path;
}

// A SIGTERM, as the session ends, ends the run as Exit does; even a kill loses no recent file,
// as the list is written as soon as it changes.
TEST(Ending, EveryWayOfEndingEndsTheRunAndKeepsTheRecentFiles) {
    enum class Way { Keys, Terminate, Kill };
    struct Case {
        const char* name;
        Way way;
        QStringList keys;
    };
    for (const Case& c : {Case{"the file menu's exit", Way::Keys, {"alt+f", "x"}},
                          Case{"the window manager's close", Way::Keys, {"alt+F4"}},
                          Case{"SIGTERM", Way::Terminate, {}}, Case{"SIGKILL", Way::Kill, {}}}) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const std::string file = WriteSmallBmp(home, "a.bmp");
        desktop::Editor editor(home.path());
        ASSERT_TRUE(editor.Start({QString::fromStdString(file)})) << c.name;
        ASSERT_NE(editor.WaitForWindow("^orvan - "), "") << c.name;
        switch (c.way) {
            case Way::Keys: ASSERT_TRUE(desktop::Type(c.keys)) << c.name; break;
            case Way::Terminate: editor.Terminate(); break;
            case Way::Kill: editor.Kill(); break;
        }
        ASSERT_TRUE(editor.WaitForEnd()) << c.name << ": the editor still runs";
        if (c.way != Way::Kill) {
            EXPECT_EQ(editor.ExitCode(), 0) << c.name;
        }
        EXPECT_EQ(editor.Profile("Recent File List/File1"), QString::fromStdString(file)) << c.name;
    }
}

}  // namespace
