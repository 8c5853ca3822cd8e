// Ending the editor as a user does, with the window manager between them: the run ends and the
// recent-file list is written back.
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

TEST(Ending, EveryWayOfEndingEndsTheRunAndKeepsTheRecentFiles) {
    struct Case {
        const char* name;
        QStringList keys;
    };
    for (const Case& c : {Case{"the file menu's exit", {"alt+f", "x"}}, Case{"the window manager's close", {"alt+F4"}}}) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const std::string file = WriteSmallBmp(home, "a.bmp");
        desktop::Editor editor(home.path());
        ASSERT_TRUE(editor.Start({QString::fromStdString(file)})) << c.name;
        ASSERT_NE(editor.WaitForWindow("^orvan - "), "") << c.name;
        ASSERT_TRUE(desktop::Type(c.keys)) << c.name;
        ASSERT_TRUE(editor.WaitForEnd()) << c.name << ": the editor still runs";
        EXPECT_EQ(editor.ExitCode(), 0) << c.name;
        EXPECT_EQ(editor.Profile("Recent File List/File1"), QString::fromStdString(file)) << c.name;
    }
}

}  // namespace
