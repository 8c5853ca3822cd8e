#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/effect_table.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

extern char** environ;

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

class OrvanFx : public testing::Test {
protected:

    Outcome Fx(std::vector<std::string> args) const {
        args.insert(args.begin(), ORVAN_FX);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = folder_.Path("stdout"), err = folder_.Path("stderr");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome run;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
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

}  // namespace
