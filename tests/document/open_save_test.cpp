#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "document/orvan_doc.h"
#include "formats/format.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace {

class OpenSave : public testing::Test {
protected:
    void SetUp() override {
        seams::ClearMessageLog();
        seams::ResetFaults();
    }
    void TearDown() override { seams::ResetFaults(); }
    std::string Path(const char* name) const { return folder_.Path(name); }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const { folder_.Write(name, bytes); }
    std::vector<std::string> FolderContents() const { return folder_.Names(); }
    testpix::TempFolder folder_{"orvan-open-save"};
};

TEST_F(OpenSave, SaveWritesTheFileAndLeavesNoTemporaryBehind) {
    COrvanDoc doc;
    testbmp::Fill(doc, 3, 2, testpix::RandomBlock(3, 2, 5, 0));
    ASSERT_TRUE(doc.OnSaveDocument(Path("a.bmp").c_str()));
    EXPECT_EQ(testpix::ReadFile(Path("a.bmp")), testbmp::Save(doc));
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"a.bmp"});
    EXPECT_TRUE(seams::MessageLog().empty());
}

TEST_F(OpenSave, SavingOverAFileKeepsItsPermissions) {
    Write("a.bmp", {1, 2, 3});
    ::chmod(Path("a.bmp").c_str(), 0640);
    COrvanDoc doc;
    testbmp::Fill(doc, 1, 1, {});
    ASSERT_TRUE(doc.OnSaveDocument(Path("a.bmp").c_str()));
    struct stat st {};
    ASSERT_EQ(::stat(Path("a.bmp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A file of one name is replaced; one of two names, or one reached through a link, is rewritten
// in place: an error at any write leaves every name with the original content and nothing beside.
TEST_F(OpenSave, AnInterruptedSaveLeavesTheOriginalUntouched) {
    const std::vector<std::uint8_t> original = {'o', 'r', 'i', 'g'};
    enum Kind { OneName, TwoNames, Link };
    struct Case {
        const char* what;
        Kind kind;
        const char* target;
    } cases[] = {{"one name", OneName, "a.bmp"}, {"two names", TwoNames, "a.bmp"}, {"a link", Link, "link.bmp"}};
    COrvanDoc doc;
    testbmp::Fill(doc, 4, 4, testpix::RandomBlock(4, 4, 1, 0));
    for (const Case& c : cases)
        for (unsigned n = 1; n <= 3; ++n) {
            SCOPED_TRACE(std::string(c.what) + ", write " + std::to_string(n));
            std::filesystem::remove_all(Path(""));
            std::filesystem::create_directory(Path(""));
            Write("a.bmp", original);
            if (c.kind == TwoNames) ::link(Path("a.bmp").c_str(), Path("b.bmp").c_str());
            if (c.kind == Link) ::symlink("a.bmp", Path("link.bmp").c_str());
            const std::vector<std::string> contents = FolderContents();
            seams::ClearMessageLog();
            seams::ResetFaults();
            seams::FailNth(seams::Site::ArchiveWrite, n);
            EXPECT_FALSE(doc.OnSaveDocument(Path(c.target).c_str()));
            EXPECT_EQ(testpix::ReadFile(Path("a.bmp")), original);
            if (c.kind == TwoNames) {
                EXPECT_EQ(testpix::ReadFile(Path("b.bmp")), original);
            }
            EXPECT_EQ(FolderContents(), contents);
            ASSERT_EQ(seams::MessageLog().size(), 1u);
            EXPECT_NE(seams::MessageLog()[0].text.find("保存できませんでした"), std::string::npos);
        }
}

// When the disk cannot make the folder's entries durable, the save is reported as failed. A
// replacement has already taken the name by then; a rewrite in place has not begun, as the copy
// of the old content has no name it can be sure of.
TEST_F(OpenSave, AFolderTheDiskCannotSyncFailsTheSave) {
    COrvanDoc doc;
    testbmp::Fill(doc, 2, 2, testpix::RandomBlock(2, 2, 8, 0));
    const std::vector<std::uint8_t> original = {'o', 'r', 'i', 'g'};
    for (bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "two names" : "one name");
        std::filesystem::remove_all(Path(""));
        std::filesystem::create_directory(Path(""));
        Write("a.bmp", original);
        if (twoNames) ::link(Path("a.bmp").c_str(), Path("b.bmp").c_str());
        const std::vector<std::string> contents = FolderContents();
        seams::ClearMessageLog();
        seams::ResetFaults();
        seams::FailNth(seams::Site::FolderSync, 1);
        EXPECT_FALSE(doc.OnSaveDocument(Path("a.bmp").c_str()));
        EXPECT_EQ(seams::FailedSite(), seams::Site::FolderSync);
        EXPECT_EQ(testpix::ReadFile(Path("a.bmp")), twoNames ? original : testbmp::Save(doc));
        EXPECT_EQ(FolderContents(), contents);
        ASSERT_EQ(seams::MessageLog().size(), 1u);
        EXPECT_NE(seams::MessageLog()[0].text.find("保存できませんでした"), std::string::npos);
    }
}

// Longer or shorter than the new content, the old one gives way to it whole, whether its size
// is known before it is written (BMP) or not (PNG).
TEST_F(OpenSave, AFileOfTwoNamesIsRewrittenInPlace) {
    COrvanDoc doc;
    testbmp::Fill(doc, 3, 3, testpix::RandomBlock(3, 3, 6, 0));
    for (formats::Format format : {formats::Format::Bmp, formats::Format::Png}) {
        doc.SetSaveFormat(format, formats::kDefaultQuality);
        std::filesystem::remove_all(Path(""));
        std::filesystem::create_directory(Path(""));
        ASSERT_TRUE(doc.OnSaveDocument(Path("alone").c_str()));
        const std::vector<std::uint8_t> saved = testpix::ReadFile(Path("alone"));
        for (std::size_t oldSize : {std::size_t(9), saved.size() + 5000}) {
            SCOPED_TRACE(std::string(format == formats::Format::Bmp ? "BMP" : "PNG") + ", an old file of " +
                         std::to_string(oldSize) + " bytes");
            Write("a.bmp", std::vector<std::uint8_t>(oldSize, 0xA5));
            ::unlink(Path("b.bmp").c_str());
            ::link(Path("a.bmp").c_str(), Path("b.bmp").c_str());
            struct stat was {};
            ::stat(Path("a.bmp").c_str(), &was);
            ASSERT_TRUE(doc.OnSaveDocument(Path("b.bmp").c_str()));
            struct stat now {};
            ::stat(Path("a.bmp").c_str(), &now);
            EXPECT_EQ(now.st_ino, was.st_ino);
            EXPECT_EQ(now.st_nlink, 2u);
            EXPECT_EQ(testpix::ReadFile(Path("a.bmp")), saved);
            EXPECT_EQ(FolderContents(), (std::vector<std::string>{"a.bmp", "alone", "b.bmp"}));
        }
    }
}

// The new content goes straight into the file: the rewrite's peak of memory stays far below
// the picture's size. Measured in a child, whose peak starts at what it holds.
TEST_F(OpenSave, ARewriteInPlaceHoldsNoSecondCopyOfThePicture) {
    constexpr std::int32_t kWidth = 3000, kHeight = 2000;
    constexpr long kPictureKiB = long(kWidth) * 3 * kHeight / 1024;
    Write("a.bmp", {1, 2, 3});
    ::link(Path("a.bmp").c_str(), Path("b.bmp").c_str());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::vector<std::uint8_t> block = testpix::RandomBlock(kWidth, kHeight, 7, 0);
        COrvanDoc doc;
        testbmp::Fill(doc, kWidth, kHeight, block);
        rusage before {}, after {};
        ::getrusage(RUSAGE_SELF, &before);
        const bool saved = doc.OnSaveDocument(Path("a.bmp").c_str());
        ::getrusage(RUSAGE_SELF, &after);
        std::fprintf(stderr, "the rewrite added %ld KiB to the peak\n", after.ru_maxrss - before.ru_maxrss);
        ::_exit(saved && after.ru_maxrss - before.ru_maxrss < kPictureKiB / 4 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(std::filesystem::file_size(Path("b.bmp")), 54u + std::uint64_t(kWidth) * 3 * kHeight);
}

// The new file cannot take the name: the save fails, the old file stays and the new one goes.
TEST_F(OpenSave, ARenameThatFailsFailsTheSave) {
    const std::vector<std::uint8_t> original = {'o', 'r', 'i', 'g'};
    Write("a.bmp", original);
    COrvanDoc doc;
    testbmp::Fill(doc, 2, 2, testpix::RandomBlock(2, 2, 3, 0));
    seams::FailNth(seams::Site::Rename, 1);
    EXPECT_FALSE(doc.OnSaveDocument(Path("a.bmp").c_str()));
    EXPECT_EQ(seams::FailedSite(), seams::Site::Rename);
    EXPECT_EQ(testpix::ReadFile(Path("a.bmp")), original);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"a.bmp"});
    ASSERT_EQ(seams::MessageLog().size(), 1u);
    EXPECT_NE(seams::MessageLog()[0].text.find("保存できませんでした"), std::string::npos);
}

TEST_F(OpenSave, SavingIntoAMissingFolderIsReported) {
    COrvanDoc doc;
    testbmp::Fill(doc, 1, 1, {});
    EXPECT_FALSE(doc.OnSaveDocument(Path("no/such/a.bmp").c_str()));
    ASSERT_EQ(seams::MessageLog().size(), 1u);
    EXPECT_NE(seams::MessageLog()[0].text.find("保存できませんでした"), std::string::npos);
}

TEST_F(OpenSave, AnEmptyFileOpensAsAnEmptyDocumentWithoutAMessage) {
    Write("empty.bmp", {});
    COrvanDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("empty.bmp").c_str()));
    EXPECT_EQ(doc.m_hBits, nullptr);
    EXPECT_TRUE(seams::MessageLog().empty());
}

TEST_F(OpenSave, AMissingFileFailsToOpenWithTheFrameworksMessage) {
    COrvanDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(Path("missing.bmp").c_str()));
    ASSERT_EQ(seams::MessageLog().size(), 1u);
    EXPECT_NE(seams::MessageLog()[0].text.find("ファイルが見つかりません"), std::string::npos);
}

// A file that the user may not read. The test runs as such a user: as itself, or, when it runs
// as root (whom no permission stops), in a child process that has given its rights up.
TEST_F(OpenSave, AFileTheUserMayNotReadIsReportedAsAccessDenied) {
    COrvanDoc picture;
    testbmp::Fill(picture, 2, 2, testpix::RandomBlock(2, 2, 3, 0));
    Write("locked.bmp", testbmp::Save(picture));
    const std::string path = Path("locked.bmp");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The one message that opening the file reports, or what happened instead.
    auto open = [&]() -> std::string {
        seams::ClearMessageLog();
        COrvanDoc doc;
        if (doc.OnOpenDocument(path.c_str())) return "opened";
        if (doc.m_hBits != nullptr) return "not empty";
        return seams::MessageLog().size() == 1 ? seams::MessageLog()[0].text : "no single message";
    };
    const std::string expected = path + "\nファイルにアクセスできません。\nファイルを開けませんでした。";
    if (::geteuid() != 0) {
        EXPECT_EQ(open(), expected);
        return;
    }
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t kNobody = 65534;
        const std::string said = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? open() : "rights kept";
        const bool sent = ::write(channel[1], said.data(), said.size()) == ssize_t(said.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, std::size_t(n));
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (said == "rights kept") GTEST_SKIP() << "root could not give its rights up here";
    EXPECT_EQ(said, expected);
}

// Only regular files are opened: a FIFO without a writer would block the open for good, and a
// device may act on being opened.
TEST_F(OpenSave, AFifoADeviceOrAFolderIsRefusedBeforeAnythingWaitsOnIt) {
    ASSERT_EQ(::mkfifo(Path("fifo.bmp").c_str(), 0600), 0);
    ::symlink("fifo.bmp", Path("link.bmp").c_str());
    for (const std::string& path : {Path("fifo.bmp"), Path("link.bmp"), std::string("/dev/zero"), Path("")}) {
        SCOPED_TRACE(path);
        seams::ClearMessageLog();
        COrvanDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.m_hBits, nullptr);
        ASSERT_EQ(seams::MessageLog().size(), 1u);
        EXPECT_EQ(seams::MessageLog()[0].text, path + "\n通常のファイルではありません。\nファイルを開けませんでした。");
    }
}

TEST_F(OpenSave, AReadErrorFailsTheOpenAndLeavesTheDocumentEmpty) {
    COrvanDoc source;
    testbmp::Fill(source, 2, 2, {});
    ASSERT_TRUE(source.OnSaveDocument(Path("a.bmp").c_str()));
    const seams::Live before = seams::LiveObjects();
    for (unsigned n = 1; n <= 3; ++n) {
        seams::ClearMessageLog();
        seams::ResetFaults();
        seams::FailNth(seams::Site::ArchiveRead, n);
        COrvanDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(Path("a.bmp").c_str()));
        EXPECT_EQ(doc.m_hBits, nullptr);
        EXPECT_EQ(seams::LiveObjects(), before);
        ASSERT_EQ(seams::MessageLog().size(), 1u);
        EXPECT_NE(seams::MessageLog()[0].text.find("開けませんでした"), std::string::npos);
    }
}

}  // namespace
