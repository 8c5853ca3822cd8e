// The application's command line: switches told from file names, and what each asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/command_line.h"

namespace {

struct CommandLineCase {
    std::vector<std::string> args;
    int command;
    const char* file;
};

TEST(CommandLine, SwitchesAndFileNames) {
    const CommandLineCase cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"a.bmp"}, CCommandLineInfo::FileOpen, "a.bmp"},
        {{"/home/user/a.bmp"}, CCommandLineInfo::FileOpen, "/home/user/a.bmp"},
        {{"/p", "a.bmp"}, CCommandLineInfo::FilePrint, "a.bmp"},
        {{"-P", "a.bmp"}, CCommandLineInfo::FilePrint, "a.bmp"},
        {{"/PT", "a.bmp"}, CCommandLineInfo::FilePrintTo, "a.bmp"},
        {{"/pt", "a.bmp", "printer", "driver", "port"}, CCommandLineInfo::FilePrintTo, "a.bmp"},
        {{"-dde"}, CCommandLineInfo::FileDDE, ""},
        {{"/Unregserver"}, CCommandLineInfo::AppUnregister, ""},
        {{"-Embedding", "a.bmp"}, CCommandLineInfo::FileOpen, "a.bmp"},
        {{"a.bmp", "b.bmp"}, CCommandLineInfo::FileOpen, "a.bmp"},
        {{"/pictures/p"}, CCommandLineInfo::FileOpen, "/pictures/p"},
        {{"-"}, CCommandLineInfo::FileOpen, "-"},
    };
    for (const CommandLineCase& c : cases) {
        CCommandLineInfo info;
        ParseCommandLine(c.args, info);
        std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(info.m_nShellCommand, c.command) << shown;
        EXPECT_EQ(info.m_strFileName, c.file) << shown;
    }
}

TEST(CommandLine, PrintToTakesPrinterDriverAndPortAfterTheFile) {
    CCommandLineInfo info;
    ParseCommandLine({"/pt", "a.bmp", "printer", "driver", "port", "extra"}, info);
    EXPECT_EQ(info.m_strFileName, "a.bmp");
    EXPECT_EQ(info.m_strPrinterName, "printer");
    EXPECT_EQ(info.m_strDriverName, "driver");
    EXPECT_EQ(info.m_strPortName, "port");
}

}  // namespace
