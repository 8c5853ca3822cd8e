// The document opens every format by its content and saves in its own format: the block it makes
// is the picture, and a file it refuses leaves it empty with one message and nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/orvan_doc.h"
#include "formats/reader.h"
#include "picture_files.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace {

using formats::Format;
using namespace formats_test;

// The document's block as rows of R, G, B from the top.
Pixels Shown(const COrvanDoc& doc) {
    Pixels p{std::uint32_t(doc.m_nWidth), std::uint32_t(doc.m_nHeight), {}};
    const std::size_t stride = (std::size_t(p.width) * 3 + 3) & ~std::size_t(3);
    for (std::uint32_t y = 0; y < p.height; ++y)
        for (std::uint32_t x = 0; x < p.width; ++x) {
            const BYTE* q = doc.m_pBits + (p.height - 1 - y) * stride + x * 3;
            p.rgb.insert(p.rgb.end(), {q[2], q[1], q[0]});
        }
    return p;
}

class DocumentFormats : public testing::Test {
protected:
    void SetUp() override {
        seams::RecordMessages(true);
        seams::ClearMessageLog();
        seams::ResetFaults();
        before_ = seams::LiveObjects();
    }
    void TearDown() override { seams::ResetFaults(); }

    // Loads `file` and checks that the document is empty with one message and nothing behind.
    void ExpectRefused(COrvanDoc& doc, const std::vector<std::uint8_t>& file, LoadRefusal refusal) {
        testbmp::Load(doc, file);
        EXPECT_EQ(doc.Refusal(), refusal) << NameOf(doc.Refusal()) << " " << doc.RefusalReason();
        EXPECT_EQ(doc.m_hBits, nullptr);
        EXPECT_EQ(doc.m_nWidth, 0);
        EXPECT_EQ(std::count_if(seams::MessageLog().begin(), seams::MessageLog().end(),
                                [](const seams::Message& m) { return m.kind == seams::Message::Box; }),
                  1);
        EXPECT_TRUE(seams::LiveObjects() == before_) << seams::Describe(seams::LiveObjects());
    }

    seams::Live before_;
};

TEST_F(DocumentFormats, OpensEachFormatByItsContent) {
    struct Case {
        const char* file;
        Format format;
    };
    for (const Case& c : {Case{"rgba.png", Format::Png}, Case{"oriented6.jpg", Format::Jpeg},
                          Case{"alpha.webp", Format::WebP}, Case{"transparent.gif", Format::Gif},
                          Case{"tiled.tif", Format::Tiff}}) {
        COrvanDoc doc;
        testbmp::Load(doc, ReadFixture(c.file));
        ASSERT_NE(doc.m_pBits, nullptr) << c.file << ": " << doc.RefusalReason();
        EXPECT_EQ(doc.m_bmi.bmiHeader.biBitCount, 24);
        EXPECT_EQ(doc.m_bmi.bmiHeader.biHeight, doc.m_nHeight);
        EXPECT_EQ(doc.SaveFormat(), c.format);
        EXPECT_LE(LargestDifference(Shown(doc), ReadNetpbm(std::string(c.file) + ".ppm")), 1) << c.file;
    }
    EXPECT_TRUE(seams::MessageLog().empty());
}

TEST_F(DocumentFormats, AHugeHeaderIsRefusedBeforeAnyBlock) {
    // The baseline JPEG with its frame header saying 65,500 x 65,500.
    std::vector<std::uint8_t> file = ReadFixture("baseline.jpg");
    const std::uint8_t startOfFrame[] = {0xFF, 0xC0};
    const auto frame = std::search(file.begin(), file.end(), std::begin(startOfFrame), std::end(startOfFrame));
    ASSERT_NE(frame, file.end());
    for (int i : {5, 7}) frame[i] = 0xFF, frame[i + 1] = 0xDC;
    COrvanDoc doc;
    ExpectRefused(doc, file, LoadRefusal::BadSize);
    EXPECT_EQ(seams::Calls(seams::Site::GlobalAlloc), 0u);
}

TEST_F(DocumentFormats, DamagedFilesSayWhy) {
    std::vector<std::uint8_t> png = ReadFixture("rgb8.png");
    png.resize(png.size() / 2);
    COrvanDoc doc;
    ExpectRefused(doc, png, LoadRefusal::Damaged);
    EXPECT_EQ(doc.RefusalReason().rfind("damaged PNG: ", 0), 0u) << doc.RefusalReason();

    // Neither BMP nor any other format: the BMP reader refuses it, and the reason says so.
    seams::ClearMessageLog();
    const std::string text = "this is not a picture, only words";
    COrvanDoc words;
    testbmp::Load(words, {text.begin(), text.end()});
    EXPECT_EQ(words.m_hBits, nullptr);
    EXPECT_EQ(words.RefusalReason(), "unsupported format");
}

TEST_F(DocumentFormats, ABlockThatCannotBeHadLeavesTheDocumentEmpty) {
    for (const char* file : {"rgb8.png", "baseline.jpg", "oriented6.jpg", "lossless.webp", "interlaced.gif", "strips.tif"}) {
        seams::ClearMessageLog();
        seams::ResetFaults();
        seams::FailNth(seams::Site::GlobalAlloc, 1);
        COrvanDoc doc;
        ExpectRefused(doc, ReadFixture(file), LoadRefusal::NoMemory);
    }
}

// A read that fails anywhere in a file, one that streams (PNG) or one read whole (JPEG), leaves the
// document empty with the file's error, and no block behind.
TEST_F(DocumentFormats, AReadErrorMidFileLeavesNothingBehind) {
    for (const char* name : {"rgba-interlaced.png", "rgb8.png", "baseline.jpg"}) {
        const std::vector<std::uint8_t> bytes = ReadFixture(name);
        int failures = 0;
        for (unsigned n = 1;; ++n) {
            seams::ResetFaults();
            seams::FailNth(seams::Site::ArchiveRead, n);
            COrvanDoc doc;
            CMemFile file(bytes.data(), bytes.size());
            const Result result = doc.ReadImage(file);
            if (seams::FailedSite() == seams::Site::Count) {
                EXPECT_TRUE(result.Ok()) << name;
                break;
            }
            ++failures;
            EXPECT_EQ(result.failure, Result::Failure::File) << name << " " << n;
            EXPECT_EQ(doc.m_hBits, nullptr);
            EXPECT_TRUE(seams::LiveObjects() == before_) << name << " " << n << ": " << seams::Describe(seams::LiveObjects());
        }
        EXPECT_GT(failures, 1) << name;
    }
}

// Save writes the document's own format; Save As the one its extension names, BMP when it names
// none, and a Save As that fails keeps the format that was.
TEST_F(DocumentFormats, SavesInItsOwnFormatUntilSavedAsAnother) {
    testpix::TempFolder folder("orvan-formats-save");
    COrvanDoc doc;
    testbmp::Load(doc, ReadFixture("rgb8.png"));
    const Pixels original = Shown(doc);
    const std::vector<std::uint8_t> saved = testbmp::Save(doc);
    EXPECT_EQ(formats::Sniff(saved), Format::Png);
    formats::Status status;
    EXPECT_EQ(LargestDifference(Decode(saved, status), original), 0);

    ASSERT_TRUE(doc.OnSaveDocumentAs(folder.Path("photo.JPG").c_str(), 40));
    EXPECT_EQ(doc.SaveFormat(), Format::Jpeg);
    EXPECT_EQ(doc.SaveQuality(), 40);
    EXPECT_EQ(formats::Sniff(testpix::ReadFile(folder.Path("photo.JPG"))), Format::Jpeg);

    EXPECT_FALSE(doc.OnSaveDocumentAs(folder.Path("no/such/folder/a.tif").c_str(), 0));
    EXPECT_EQ(doc.SaveFormat(), Format::Jpeg);

    ASSERT_TRUE(doc.OnSaveDocumentAs(folder.Path("plain").c_str(), 0));
    EXPECT_EQ(doc.SaveFormat(), Format::Bmp);
    EXPECT_EQ(testpix::ReadFile(folder.Path("plain"))[0], 'B');
    EXPECT_EQ(doc.SaveQuality(), 40);
}

TEST_F(DocumentFormats, AGifIsSavedUnderANewName) {
    COrvanDoc doc;
    testbmp::Load(doc, ReadFixture("interlaced.gif"));
    EXPECT_FALSE(doc.CanRewriteOwnFile());
    COrvanDoc bmp;
    testbmp::Fill(bmp, 2, 2, std::vector<std::uint8_t>(16, 7));
    EXPECT_TRUE(bmp.CanRewriteOwnFile());
}

}  // namespace
