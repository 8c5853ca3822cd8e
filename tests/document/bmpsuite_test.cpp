// The reader against the public BMP suite: good files decode to their reference pictures,
// questionable ones to one of their accepted renderings or to one of the two messages, bad
// ones load or give a message; all leave the document whole or empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "document/orvan_doc.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

#ifdef ORVAN_WITH_PNG
#include <QImage>
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kSuite = ORVAN_BMPSUITE;

// Each file's accepted reference pictures; none for the files upstream gives none.
const std::map<std::string, std::vector<std::string>> kReferences = {
    {"g/pal1.bmp", {"pal1"}}, {"g/pal1wb.bmp", {"pal1"}}, {"g/pal1bg.bmp", {"pal1bg"}},
    {"g/pal4.bmp", {"pal4"}}, {"g/pal4gs.bmp", {"pal4gs"}}, {"g/pal4rle.bmp", {"pal4"}},
    {"g/pal8.bmp", {"pal8"}}, {"g/pal8-0.bmp", {"pal8"}}, {"g/pal8gs.bmp", {"pal8gs"}},
    {"g/pal8rle.bmp", {"pal8"}}, {"g/pal8w126.bmp", {"pal8w126"}}, {"g/pal8w125.bmp", {"pal8w125"}},
    {"g/pal8w124.bmp", {"pal8w124"}}, {"g/pal8topdown.bmp", {"pal8"}}, {"g/pal8nonsquare.bmp", {"pal8nonsquare-v", "pal8nonsquare-e"}},
    {"g/pal8os2.bmp", {"pal8"}}, {"g/pal8v4.bmp", {"pal8"}}, {"g/pal8v5.bmp", {"pal8"}},
    {"g/rgb16.bmp", {"rgb16"}}, {"g/rgb16bfdef.bmp", {"rgb16"}}, {"g/rgb16-565.bmp", {"rgb16-565"}},
    {"g/rgb16-565pal.bmp", {"rgb16-565"}}, {"g/rgb24.bmp", {"rgb24"}}, {"g/rgb24pal.bmp", {"rgb24"}},
    {"g/rgb32.bmp", {"rgb24"}}, {"g/rgb32bfdef.bmp", {"rgb24"}}, {"g/rgb32bf.bmp", {"rgb24"}},
    {"q/pal1p1.bmp", {"pal1p1"}}, {"q/pal2.bmp", {"pal2"}}, {"q/pal2color.bmp", {"pal2color"}},
    {"q/pal4rletrns.bmp", {"pal4rletrns", "pal4rletrns-0", "pal4rletrns-b"}},
    {"q/pal4rlecut.bmp", {"pal4rlecut", "pal4rlecut-0", "pal4rlecut-b"}},
    {"q/pal8rletrns.bmp", {"pal8rletrns", "pal8rletrns-0", "pal8rletrns-b"}},
    {"q/pal8rlecut.bmp", {"pal8rlecut", "pal8rlecut-0", "pal8rlecut-b"}},
    {"q/pal8offs.bmp", {"pal8"}}, {"q/pal8oversizepal.bmp", {"pal8"}}, {"q/pal8os2-sz.bmp", {"pal8"}},
    {"q/pal8os2-hs.bmp", {"pal8"}}, {"q/pal8os2sp.bmp", {"pal8"}}, {"q/pal8os2v2.bmp", {"pal8"}},
    {"q/pal8os2v2-16.bmp", {"pal8"}}, {"q/pal8os2v2-sz.bmp", {"pal8"}}, {"q/pal8os2v2-40sz.bmp", {"pal8"}},
    {"q/rgb24rle24.bmp", {"pal8"}}, {"q/pal1huffmsb.bmp", {"pal1"}},
    {"q/rgb16faketrns.bmp", {"rgb16", "rgb16faketrns"}}, {"q/rgb16-231.bmp", {"rgb16-231"}},
    {"q/rgb16-3103.bmp", {"rgb16-3103"}}, {"q/rgba16-4444.bmp", {"rgba16-4444"}},
    {"q/rgba16-5551.bmp", {"rgba16-5551"}}, {"q/rgba16-1924.bmp", {"rgba16-1924"}},
    {"q/rgb24largepal.bmp", {"rgb24"}}, {"q/rgb24prof.bmp", {"rgb24"}}, {"q/rgb24prof2.bmp", {"rgb24"}},
    {"q/rgb24lprof.bmp", {"rgb24"}}, {"q/rgb24jpeg.bmp", {}}, {"q/rgb24png.bmp", {"rgb24"}},
    {"q/rgb32h52.bmp", {"rgb24"}}, {"q/rgb32-xbgr.bmp", {"rgb24"}}, {"q/rgb32fakealpha.bmp", {"rgb24", "fakealpha"}},
    {"q/rgb32-111110.bmp", {"rgb24"}}, {"q/rgb32-7187.bmp", {"rgb32-7187"}}, {"q/rgba32-1.bmp", {"rgba32"}},
    {"q/rgba32-2.bmp", {"rgba32"}}, {"q/rgba32-1010102.bmp", {"rgba32-1010102"}},
    {"q/rgba32-81284.bmp", {"rgba32-81284"}}, {"q/rgba32-61754.bmp", {"rgba32-61754"}},
    {"q/rgba32abf.bmp", {"rgba32"}}, {"q/rgba32h56.bmp", {"rgba32"}}, {"q/rgba64.bmp", {"rgba32"}},
    {"b/rgb16-880.bmp", {"rgb16-880"}},
};

// Files whose channels are wider than 8 bits: their exact 8-bit value depends on the rounding.
const std::set<std::string> kWideChannels = {"q/rgb32-7187.bmp", "q/rgba32-61754.bmp", "q/rgba32-81284.bmp",
                                             "q/rgb32-111110.bmp", "q/rgba32-1010102.bmp"};

struct Outcome {
    bool loaded = false;
    std::string message;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

Outcome LoadFile(const fs::path& path) {
    seams::ClearMessageLog();
    const seams::Live before = seams::LiveObjects();
    Outcome out;
    {
        COrvanDoc doc;
        testbmp::Load(doc, testpix::ReadFile(path.string()));
        for (const seams::Message& m : seams::MessageLog())
            if (m.kind == seams::Message::Box) out.message += m.text;
        if (doc.m_hBits != nullptr) {
            out.loaded = true;
            out.width = doc.m_nWidth;
            out.height = doc.m_nHeight;
            out.pixels.assign(doc.m_pBits, doc.m_pBits + testpix::Stride(doc.m_nWidth) * doc.m_nHeight);
            EXPECT_EQ(doc.m_bmi.bmiHeader.biSizeImage, out.pixels.size());
        } else {
            EXPECT_EQ(doc.m_nWidth, 0);
            EXPECT_EQ(doc.m_nHeight, 0);
            EXPECT_EQ(doc.m_pBits, nullptr);
        }
    }
    EXPECT_EQ(seams::LiveObjects(), before) << path;
    return out;
}

bool IsOneOfTheMessages(const std::string& message) {
    return message == "メモリーが足りません" || message == "ロードできませんでした\nファイルが壊れている可能性があります";
}

std::vector<fs::path> Files(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kSuite / folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Key(const fs::path& path) { return path.parent_path().filename().string() + "/" + path.filename().string(); }

#ifdef ORVAN_WITH_PNG
// Empty when the pixels match the reference, else the first difference.
std::string Compare(const Outcome& out, const std::string& reference, int tolerance) {
    QImage ref(QString::fromStdString((kSuite / "ref" / (reference + ".png")).string()));
    if (ref.isNull()) return "missing reference " + reference;
    if (ref.width() != out.width || ref.height() != out.height)
        return reference + ": size " + std::to_string(out.width) + "x" + std::to_string(out.height);
    ref = ref.convertToFormat(QImage::Format_ARGB32);
    const auto stride = testpix::Stride(out.width);
    for (int t = 0; t < out.height; ++t) {
        const auto* line = reinterpret_cast<const QRgb*>(ref.constScanLine(t));
        const std::uint8_t* row = out.pixels.data() + std::size_t(out.height - 1 - t) * stride;
        for (int x = 0; x < out.width; ++x) {
            if (qAlpha(line[x]) == 0) continue;  // upstream makes no claim about transparent pixels
            int got[3] = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
            int want[3] = {qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
            for (int c = 0; c < 3; ++c)
                if (std::abs(got[c] - want[c]) > tolerance)
                    return reference + ": pixel (" + std::to_string(x) + ", row " + std::to_string(t) + " from the top) channel " +
                           "RGB"[c] + " expected " + std::to_string(want[c]) + ", got " + std::to_string(got[c]);
        }
    }
    return "";
}

// Empty when the pixels match one of the references, else each one's first difference.
std::string Matches(const Outcome& out, const std::string& key) {
    std::string failures;
    for (const std::string& ref : kReferences.at(key)) {
        std::string diff = Compare(out, ref, kWideChannels.count(key) ? 1 : 0);
        if (diff.empty()) return "";
        failures += diff + "; ";
    }
    return failures;
}

TEST(BmpSuite, GoodFilesDecodeToTheirReferences) {
    for (const fs::path& path : Files("g")) {
        SCOPED_TRACE(Key(path));
        Outcome out = LoadFile(path);
        ASSERT_TRUE(out.loaded) << out.message;
        EXPECT_EQ(out.message, "");
        EXPECT_EQ(Matches(out, Key(path)), "");
    }
}

TEST(BmpSuite, QuestionableFilesDecodeToAnAcceptedRenderingOrGiveAMessage) {
    int decoded = 0;
    for (const fs::path& path : Files("q")) {
        SCOPED_TRACE(Key(path));
        Outcome out = LoadFile(path);
        if (!out.loaded) {
            EXPECT_TRUE(IsOneOfTheMessages(out.message)) << out.message;
            continue;
        }
        ++decoded;
        const auto& refs = kReferences.at(Key(path));
        // Upstream claims no exact rendering for the cut RLE files, and the reference of
        // rgb24prof2 assumes its embedded colour profile is applied; nothing here colour-manages.
        if (refs.empty() || Key(path).find("rlecut") != std::string::npos || Key(path) == "q/rgb24prof2.bmp") continue;
        EXPECT_EQ(Matches(out, Key(path)), "");
    }
    EXPECT_GT(decoded, 30);
}
#endif

TEST(BmpSuite, BadFilesLoadOrGiveAMessage) {
    for (const fs::path& path : Files("b")) {
        SCOPED_TRACE(Key(path));
        Outcome out = LoadFile(path);
        if (out.loaded)
            EXPECT_EQ(out.message, "");
        else
            EXPECT_TRUE(IsOneOfTheMessages(out.message)) << out.message;
    }
}

}  // namespace
