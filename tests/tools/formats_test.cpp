// orvan-fx reads every format by content and writes the one that OUT's extension or --format
// names, at --quality; an unreadable file is status 1 with its name and the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "formats/format.h"
#include "fx_fixture.h"
#include "support/pixels.h"

namespace fxtest {
namespace {

using formats::Format;

std::vector<std::uint8_t> Fixture(const std::string& name) {
    return testpix::ReadFile(std::string(ORVAN_TEST_DATA) + "/formats/" + name);
}

std::optional<Format> FormatOf(const std::string& path) {
    const std::string bytes = Slurp(path);
    return formats::Sniff({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

using FxFormats = OrvanFx;

TEST_F(FxFormats, OutputsTakeTheFormatOfTheirExtension) {
    Write("in.webp", Fixture("lossy.webp"));
    struct Case {
        const char* out;
        Format format;
    };
    for (const Case& c : {Case{"a.png", Format::Png}, Case{"a.JPEG", Format::Jpeg}, Case{"a.webp", Format::WebP},
                          Case{"a.tiff", Format::Tiff}, Case{"a.bmp", Format::Bmp}, Case{"a.data", Format::Bmp}}) {
        const Outcome outcome = Fx({Path("in.webp"), Path(c.out), "negative"});
        EXPECT_EQ(outcome.status, 0) << c.out << outcome.err;
        if (c.format == Format::Bmp)
            EXPECT_EQ(Slurp(Path(c.out)).substr(0, 2), "BM") << c.out;
        else
            EXPECT_EQ(FormatOf(Path(c.out)), c.format) << c.out;
    }
}

// The same picture through PNG and back to BMP gives the BMP that a BMP in gives.
TEST_F(FxFormats, APngRoundTripKeepsThePixels) {
    Write("in.bmp", SampleFile(13, 7, 3));
    ASSERT_EQ(Fx({Path("in.bmp"), Path("mid.png"), "mirror"}).status, 0);
    ASSERT_EQ(Fx({Path("mid.png"), Path("back.bmp"), "mirror"}).status, 0);
    ASSERT_EQ(Fx({Path("in.bmp"), Path("direct.bmp")}).status, 0);
    EXPECT_EQ(Slurp(Path("back.bmp")), Slurp(Path("direct.bmp")));
}

TEST_F(FxFormats, FormatAndQualityOptions) {
    Write("in.bmp", SampleFile(64, 48, 9));
    const Outcome piped = Fx({"--format", "jpg", "--quality", "20", Path("in.bmp"), "-"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(formats::Sniff({reinterpret_cast<const std::uint8_t*>(piped.out.data()), piped.out.size()}), Format::Jpeg);
    ASSERT_EQ(Fx({Path("in.bmp"), Path("fine.jpg"), "--quality", "95"}).status, 0);
    EXPECT_LT(piped.out.size(), Slurp(Path("fine.jpg")).size());

    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--format", "gif", Path("in.bmp"), "-"},
                                                  {"--quality", "0", Path("in.bmp"), "-"},
                                                  {"--quality", "101", Path("in.bmp"), "-"},
                                                  {Path("in.bmp"), "-", "--format"}}) {
        const Outcome outcome = Fx(wrong);
        EXPECT_EQ(outcome.status, 2) << wrong[0];
        EXPECT_NE(outcome.err.find("orvan-fx: --"), std::string::npos) << outcome.err;
    }
}

TEST_F(FxFormats, TheBatchFormsFormatChangesTheExtensions) {
    Write("a.png", Fixture("rgb8.png"));
    Write("b.jpg", Fixture("baseline.jpg"));
    const std::string out = Path("out");
    ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
    const Outcome outcome = Fx({"--out-dir", out, "--format", "webp", "--quiet", "blur", "--", Path("a.png"), Path("b.jpg")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FormatOf(out + "/a.webp"), Format::WebP);
    EXPECT_EQ(FormatOf(out + "/b.webp"), Format::WebP);
}

TEST_F(FxFormats, AnUnreadableFileNamesItsReason) {
    std::vector<std::uint8_t> cut = Fixture("rgb8.png");
    cut.resize(cut.size() / 2);
    Write("cut.png", cut);
    Outcome outcome = Fx({Path("cut.png"), Path("out.bmp")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(Path("cut.png")), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("damaged PNG"), std::string::npos) << outcome.err;
    const std::string words = "plain words, no picture";
    Write("words.png", {words.begin(), words.end()});
    outcome = Fx({Path("words.png"), Path("out.bmp")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("unsupported format"), std::string::npos) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.bmp")));
}

}  // namespace
}  // namespace fxtest
