// orvan-fx run as a user runs it: files, standard input and output, pipes and FIFOs, exit
// statuses, and a memory limit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "document/image_commands.h"
#include "fx_fixture.h"
#include "resources/resource_ids.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace {

namespace fs = std::filesystem;
using namespace fxtest;

TEST_F(OrvanFx, AppliesTheEffectsInOrderThroughTheDocumentsCommands) {
    Write("in.bmp", SampleFile(23, 12, 3));
    Outcome run = Fx({Path("in.bmp"), Path("out.bmp"), "blur", "mirror", "darker"});
    ASSERT_EQ(run.status, 0) << run.err;
    COrvanDoc doc;
    testbmp::Load(doc, SampleFile(23, 12, 3));
    for (UINT id : {ID_BLUR, ID_MIRROR, ID_DARKER}) doc.Run(*FindCommand(id));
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
    for (const ImageCommand& effect : ImageCommands()) EXPECT_NE(unknown.err.find(effect.name), std::string::npos);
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


// Each exit status of the README's table with the one line that tells it, as the user reads it.
TEST_F(OrvanFx, EachStatusOfTheReadmeHasItsOneLineMessage) {
    testbmp::Header h;
    h.width = 6000;
    h.height = 3000;
    h.bitCount = 1;
    const Input large{testbmp::File(h, {0, 0, 0, 0, 255, 255, 255, 0}, std::vector<std::uint8_t>(752 * 3000, 0)), "",
                      85};
    Write("in.bmp", SampleFile(3, 2, 9));
    Write("bad.bmp", {'B', 'M', 1, 2, 3});
    Write("empty.bmp", {});
    const std::string in = Path("in.bmp"), out = Path("out.bmp");
    struct Case {
        int status;
        std::vector<std::string> args;
        const Input* input;
        std::string err;
    } cases[] = {
        {0, {in, out, "mirror"}, nullptr, ""},
        {1, {Path("missing.bmp"), out}, nullptr,
         "orvan-fx: " + Path("missing.bmp") + ": ファイルが見つかりません。ファイルを開けませんでした。\n"},
        {1, {Path("bad.bmp"), out}, nullptr,
         "orvan-fx: " + Path("bad.bmp") + ": ロードできませんでした。ファイルが壊れている可能性があります\n"},
        {1, {Path("empty.bmp"), out}, nullptr, "orvan-fx: " + Path("empty.bmp") + ": 画像がありません\n"},
        {2, {in, out, "sepia"}, nullptr, "orvan-fx: 不明な効果です: sepia\n使える効果:\n"},
        {3, {"-", out, "blur"}, &large,
         "orvan-fx: 標準入力: blur を適用できませんでした (メモリーが足りません)。" + out + " は書き込んでいません\n"},
        {4, {in, Path("no/out.bmp")}, nullptr,
         "orvan-fx: " + Path("no/out.bmp") + ": ファイルが見つかりません。ファイルを保存できませんでした。\n"},
    };
    std::set<int> statuses;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        Outcome run = Fx(c.args, c.input);
        EXPECT_EQ(run.status, c.status);
        // A usage error goes on to list the effects.
        EXPECT_EQ(c.status == 2 ? run.err.substr(0, c.err.size()) : run.err, c.err);
        EXPECT_EQ(fs::exists(out), c.status == 0);
        fs::remove(out);
        statuses.insert(c.status);
    }
    std::set<int> documented;
    std::ifstream readme(ORVAN_TEST_DATA "/../../README.md");
    // The batch form's own statuses have tests of their own.
    for (std::string line; std::getline(readme, line);)
        if (line.size() > 4 && line.starts_with("| ") && std::isdigit(static_cast<unsigned char>(line[2])) &&
            line.find("| batch form:") == std::string::npos)
            documented.insert(std::stoi(line.substr(2)));
    EXPECT_EQ(documented, statuses);
}

}  // namespace
