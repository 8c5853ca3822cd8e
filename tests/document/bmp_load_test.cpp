#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/orvan_doc.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/counting_file.h"
#include "support/pixels.h"

namespace {

using testbmp::Bytes;
using testbmp::Put32;

constexpr const char* kOutOfMemory = "メモリーが足りません";
constexpr const char* kLoadFailed = "ロードできませんでした\nファイルが壊れている可能性があります";

class BmpLoad : public testing::Test {
protected:
    void SetUp() override {
        seams::ClearMessageLog();
        before_ = seams::LiveObjects();
    }
    // The single error message reported, or "" when none was.
    std::string Reported() const {
        std::string text;
        for (const seams::Message& m : seams::MessageLog())
            if (m.kind == seams::Message::Box) text += m.text;
        return text;
    }
    void ExpectEmpty(const COrvanDoc& doc) const {
        EXPECT_EQ(doc.m_hBits, nullptr);
        EXPECT_EQ(doc.m_pBits, nullptr);
        EXPECT_EQ(doc.m_nWidth, 0);
        EXPECT_EQ(doc.m_nHeight, 0);
    }
    void ExpectOneBlockAlive() const {
        seams::Live live = before_;
        ++live.blocks;
        ++live.lockedBlocks;
        EXPECT_EQ(seams::LiveObjects(), live) << seams::Describe(seams::LiveObjects());
    }
    void ExpectNothingAlive() const {
        EXPECT_EQ(seams::LiveObjects(), before_) << seams::Describe(seams::LiveObjects());
    }
    seams::Live before_;
};

std::vector<std::uint8_t> Palette(std::initializer_list<std::array<int, 3>> bgr) {
    std::vector<std::uint8_t> out;
    for (auto c : bgr) out.insert(out.end(), {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), 0});
    return out;
}

// A file that loads, and the 24-bit block it must give.
struct Loaded {
    std::string name;
    std::vector<std::uint8_t> file;
    std::int32_t width, height;
    std::vector<std::uint8_t> pixels;  // storage row 0 first
};

std::vector<Loaded> LoadedFiles() {
    std::vector<Loaded> cases;
    {
        testbmp::Header h;
        h.width = 3;
        h.bitCount = 8;
        std::vector<std::uint8_t> table(256 * 4, 0);
        table[4 * 1 + 2] = 200;   // entry 1: red
        table[4 * 255 + 0] = 90;  // entry 255: blue
        cases.push_back({"8 bits: the table's colours", testbmp::File(h, table, Bytes({1, 255, 0, 0})), 3, 1,
                         Bytes({0, 0, 200, 90, 0, 0, 0, 0, 0, 0, 0, 0})});
    }
    {
        testbmp::Header h;
        h.width = 2;
        h.height = 2;
        h.bitCount = 1;
        // Storage row 0: pixels 1, 0; row 1: 0, 1.
        cases.push_back({"1 bit without a colour count: two entries",
                         testbmp::File(h, Palette({{0, 0, 0}, {255, 255, 255}}), Bytes({0x80, 0, 0, 0, 0x40, 0, 0, 0})),
                         2, 2, testpix::GreyBlock(2, 2, {255, 0, 0, 255})});
    }
    {
        testbmp::Header h;
        h.height = 3;
        std::vector<std::uint8_t> file = testbmp::File(h, {}, Bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}));
        file.resize(file.size() - 6);  // the file ends inside storage row 1
        cases.push_back({"cut short: the rows it lacks are black, without a message", file, 1, 3,
                         Bytes({1, 2, 3, 0, 4, 5, 0, 0, 0, 0, 0, 0})});
    }
    {
        testbmp::Header h;
        h.height = -2;
        cases.push_back({"top-down: kept bottom-up with a positive height",
                         testbmp::File(h, {}, Bytes({1, 1, 1, 0, 2, 2, 2, 0})), 1, 2, Bytes({2, 2, 2, 0, 1, 1, 1, 0})});
    }
    for (std::uint32_t size : {52u, 56u, 108u, 124u}) {
        testbmp::Header h;
        h.headerSize = size;
        h.bitCount = 16;
        h.compression = 3;
        std::vector<std::uint8_t> file = testbmp::File(h, {}, Bytes({0xFF, 0xFF, 0, 0}));
        // Masks 5-6-5 inside the header, after its first 40 bytes.
        std::vector<std::uint8_t> masks;
        Put32(masks, 0xF800);
        Put32(masks, 0x07E0);
        Put32(masks, 0x001F);
        std::copy(masks.begin(), masks.end(), file.begin() + 14 + 40);
        cases.push_back({std::to_string(size) + "-byte header: its own masks", file, 1, 1, Bytes({255, 255, 255, 0})});
    }
    {
        testbmp::Header h;
        h.width = 2;
        h.bitCount = 16;
        h.compression = 3;
        std::vector<std::uint8_t> masks;
        Put32(masks, 0x0F00);  // 4-bit red
        Put32(masks, 0x00F0);
        Put32(masks, 0x000F);
        // 0x0F00 is full red; 0x0081 is green 8 and blue 1 of 15.
        cases.push_back({"bit fields: masks after a 40-byte header",
                         testbmp::File(h, masks, Bytes({0x00, 0x0F, 0x81, 0x00})), 2, 1,
                         Bytes({0, 0, 255, 17, 136, 0, 0, 0})});
    }
    {
        testbmp::Header h;
        h.headerSize = 12;
        h.width = 2;
        h.bitCount = 8;
        std::vector<std::uint8_t> table(256 * 3, 0);
        table[3 * 2 + 1] = 77;  // entry 2: green
        cases.push_back({"core header: three-byte colour entries", testbmp::File(h, table, Bytes({2, 0, 0, 0})), 2, 1,
                         Bytes({0, 77, 0, 0, 0, 0, 0, 0})});
    }
    {
        testbmp::Header h;
        cases.push_back({"pixels where the file header says, past a gap",
                         testbmp::File(h, Bytes({9, 9, 9, 9, 9, 9}), Bytes({1, 2, 3, 0}), 54 + 6), 1, 1,
                         Bytes({1, 2, 3, 0})});
    }
    {
        testbmp::Header h;
        h.bitCount = 8;
        h.clrUsed = 300;
        std::vector<std::uint8_t> table(300 * 4, 0xEE);
        table[0] = 5;
        cases.push_back({"a table of more than 256 entries: read and the rest dropped",
                         testbmp::File(h, table, Bytes({0, 0, 0, 0})), 1, 1, Bytes({5, 0xEE, 0xEE, 0})});
    }
    {
        // A 24-bit file has no colour table, whatever its header claims; with a file header
        // that does not say where the pixels start, they follow the info header at once.
        testbmp::Header h;
        h.width = 2;
        h.height = 2;
        h.clrUsed = 2;
        const std::vector<std::uint8_t> pixels = Bytes({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
        cases.push_back({"24 bits claiming two colours: pixels right after the header",
                         testbmp::File(h, {}, pixels, 0), 2, 2, pixels});
    }
    return cases;
}

TEST_F(BmpLoad, FilesLoadAsTheTwentyFourBitPixelsTheyHold) {
    for (const Loaded& c : LoadedFiles()) {
        SCOPED_TRACE(c.name);
        seams::ClearMessageLog();
        COrvanDoc doc;
        testbmp::Load(doc, c.file);
        ASSERT_NE(doc.m_hBits, nullptr);
        EXPECT_EQ(doc.m_nWidth, c.width);
        EXPECT_EQ(doc.m_nHeight, c.height);
        const BITMAPINFOHEADER& h = doc.m_bmi.bmiHeader;
        EXPECT_EQ(h.biBitCount, 24);
        EXPECT_EQ(h.biHeight, c.height);
        EXPECT_EQ(h.biSizeImage, c.pixels.size());
        EXPECT_TRUE(testpix::SameBlock(c.pixels.data(), doc.m_pBits, std::uint32_t(c.width), std::uint32_t(c.height)));
        EXPECT_EQ(Reported(), "");
        EXPECT_EQ(doc.Refusal(), LoadRefusal::None);
        ExpectOneBlockAlive();
    }
}

struct Refused {
    const char* name;
    std::vector<std::uint8_t> file;
    LoadRefusal reason;
    const char* message;
};

std::vector<Refused> RefusedFiles() {
    testbmp::Header plain;
    plain.width = 2;
    plain.height = 2;
    std::vector<std::uint8_t> pixels(16, 7);
    testbmp::Header zeroWidth = plain, negativeWidth = plain, huge = plain, badDepth = plain, jpeg = plain,
                    shortHeader = plain, zeroHeight = plain, lowestHeight = plain;
    zeroWidth.width = 0;
    zeroHeight.height = 0;
    lowestHeight.height = INT32_MIN;  // whose magnitude no LONG holds
    negativeWidth.width = -2;
    huge.width = 40000;
    huge.height = 40000;
    badDepth.bitCount = 64;
    jpeg.compression = 4;
    shortHeader.headerSize = 8;
    std::vector<std::uint8_t> whole = testbmp::File(plain, {}, pixels);
    std::vector<std::uint8_t> withTable = [] {
        testbmp::Header h;
        h.bitCount = 8;
        return testbmp::File(h, std::vector<std::uint8_t>(256 * 4), {0, 0, 0, 0});
    }();
    testbmp::Header between = plain, bitfields = plain, longHeader = plain, rle = plain;
    between.headerSize = 13;
    bitfields.bitCount = 16;
    bitfields.compression = 3;
    longHeader.headerSize = 124;
    rle.bitCount = 8;
    rle.compression = 1;
    const std::vector<std::uint8_t> withMasks = testbmp::File(bitfields, std::vector<std::uint8_t>(12, 0xFF), pixels);
    const std::vector<std::uint8_t> withLongHeader = testbmp::File(longHeader, {}, pixels);
    using R = LoadRefusal;
    return {
        {"bfSize below bfOffBits", testbmp::File(plain, {}, pixels, -1, 40), R::NoPixelData, kOutOfMemory},
        {"no pixel data", testbmp::File(plain, {}, pixels, -1, 54), R::NoPixelData, kOutOfMemory},
        {"zero width", testbmp::File(zeroWidth, {}, pixels), R::BadSize, kOutOfMemory},
        {"negative width", testbmp::File(negativeWidth, {}, pixels), R::BadSize, kOutOfMemory},
        {"zero height", testbmp::File(zeroHeight, {}, pixels), R::BadSize, kOutOfMemory},
        {"height of -2^31", testbmp::File(lowestHeight, {}, pixels), R::BadSize, kOutOfMemory},
        {"block size beyond 32 bits", testbmp::File(huge, {}, pixels), R::BadSize, kOutOfMemory},
        {"unknown depth", testbmp::File(badDepth, {}, pixels), R::Undecodable, kLoadFailed},
        {"embedded JPEG", testbmp::File(jpeg, {}, pixels), R::Undecodable, kLoadFailed},
        {"run-length data of one row for two", testbmp::File(rle, std::vector<std::uint8_t>(1024), {2, 1, 0, 0}),
         R::Undecodable, kLoadFailed},
        {"header size below 12", testbmp::File(shortHeader, {}, pixels), R::HeaderSizeUnknown, kLoadFailed},
        {"header size between 12 and 16", testbmp::File(between, {}, pixels), R::HeaderSizeUnknown, kLoadFailed},
        {"ends inside the file header", {whole.begin(), whole.begin() + 9}, R::FileHeaderCut, kLoadFailed},
        {"ends inside the info header", {whole.begin(), whole.begin() + 30}, R::InfoHeaderCut, kLoadFailed},
        {"ends inside a long header", {withLongHeader.begin(), withLongHeader.begin() + 100}, R::InfoHeaderCut,
         kLoadFailed},
        {"ends inside the masks", {withMasks.begin(), withMasks.begin() + 60}, R::MasksCut, kLoadFailed},
        {"ends inside the colour table", {withTable.begin(), withTable.begin() + 400}, R::ColourTableCut, kLoadFailed},
    };
}

TEST_F(BmpLoad, RefusedFilesLeaveTheDocumentEmptyWithTheirMessage) {
    for (const Refused& c : RefusedFiles()) {
        seams::ClearMessageLog();
        COrvanDoc doc;
        testbmp::Fill(doc, 1, 1, {});  // loading replaces an image, whatever happens
        testbmp::Load(doc, c.file);
        SCOPED_TRACE(c.name);
        ExpectEmpty(doc);
        EXPECT_STREQ(NameOf(doc.Refusal()), NameOf(c.reason));
        EXPECT_EQ(Reported(), c.message);
        ASSERT_EQ(seams::MessageLog().size(), 2u);
        EXPECT_EQ(seams::MessageLog()[0].kind, seams::Message::Beep);
        EXPECT_EQ(seams::MessageLog()[1].flags, 0x10u);  // the stop icon
        ExpectNothingAlive();
    }
}

// 30000 x 30000 pixels need 2.7 GB: the header alone refuses them, before a byte of the pixels
// is read or a block allocated.
TEST_F(BmpLoad, AnImageNoBlockCanHoldIsRefusedFromItsHeader) {
    for (std::int32_t height : {30000, -30000}) {
        testbmp::Header h;
        h.width = 30000;
        h.height = height;
        const std::uint64_t size = 54 + 2700000000ull;
        testbmp::CountingFile file(testbmp::File(h, {}, {}, -1, long(size)), size);
        seams::ClearMessageLog();
        seams::ResetFaults();
        COrvanDoc doc;
        CArchive archive(&file, CArchive::load);
        doc.Serialize(archive);
        Report(Result::Refusal(doc.Refusal(), ""));
        SCOPED_TRACE(height);
        EXPECT_EQ(file.Position(), 54u);
        EXPECT_EQ(seams::Calls(seams::Site::GlobalAlloc), 0u);
        EXPECT_EQ(Reported(), kOutOfMemory);
        EXPECT_EQ(doc.Refusal(), LoadRefusal::BadSize);
        ExpectEmpty(doc);
        ExpectNothingAlive();
    }
}

// Every fallible step of a load made to fail in turn: the document ends empty, the message is
// the one due, and nothing is left behind.
TEST_F(BmpLoad, EachFailingStepLeavesTheDocumentEmptyAndReleasesEverything) {
    testbmp::Header h;
    h.width = 3;
    h.height = 2;
    h.bitCount = 8;
    std::vector<std::uint8_t> file =
        testbmp::File(h, std::vector<std::uint8_t>(1024, 1), std::vector<std::uint8_t>(8, 3));
    seams::ResetFaults();
    {
        COrvanDoc doc;
        testbmp::Load(doc, file);
        ASSERT_NE(doc.m_hBits, nullptr);
    }
    const unsigned points = seams::CallsAny();
    ASSERT_GT(points, 4u);
    for (unsigned n = 1; n <= points; ++n) {
        seams::ClearMessageLog();
        seams::ResetFaults();
        seams::FailNthAny(n);
        bool threw = false;
        {
            COrvanDoc doc;
            try {
                testbmp::Load(doc, file);
            } catch (const CFileException&) {
                threw = true;  // the framework reports archive errors in its own words
            }
            SCOPED_TRACE("failure point " + std::to_string(n));
            ExpectEmpty(doc);
            if (!threw) {
                EXPECT_EQ(Reported(), kOutOfMemory);
            }
            ExpectNothingAlive();
        }
    }
    seams::ResetFaults();
}

}  // namespace
