// Ten thousand random steps of a user's work: opening, new documents, copy and paste, every
// effect, scrolling, resizing, new windows, closing and saving. Every document stays whole or
// empty throughout, and when everything is closed nothing is left behind. The seed is printed
// with any failure; ORVAN_LONG_USE_SEED picks another.
#include <QMainWindow>

#include <cstdlib>
#include <random>

#include "app_fixture.h"
#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "platform/win/memory.h"
#include "platform/win/seams.h"

namespace apptest {
namespace {

constexpr int kSteps = 10000;

const UINT kEffects[] = {ID_MOSAIC,    ID_NEGATIVE, ID_BLUR,   ID_SHARPEN, ID_EMBOSS,    ID_GRAYSCALE, ID_THRESHOLD,
                         ID_DITHER,    ID_FOURWAY,  ID_MIRROR, ID_FLIP,    ID_ROTATE180, ID_BRIGHTER,  ID_DARKER};
const UINT kScrolls[] = {ID_SCROLL_UP,   ID_SCROLL_UP_FAST,   ID_SCROLL_DOWN,  ID_SCROLL_DOWN_FAST,
                         ID_SCROLL_LEFT, ID_SCROLL_LEFT_FAST, ID_SCROLL_RIGHT, ID_SCROLL_RIGHT_FAST};

std::uint32_t SeedFromEnvironment() {
    const char* seed = std::getenv("ORVAN_LONG_USE_SEED");
    return seed != nullptr ? std::uint32_t(std::strtoul(seed, nullptr, 10)) : 20261224u;
}

// Empty when the document is whole (a locked block of its size and a header that says so) or
// empty; otherwise what is wrong.
std::string Check(const CDocument* document) {
    const auto* doc = dynamic_cast<const COrvanDoc*>(document);
    if (doc == nullptr) return "not an image document";
    if (doc->m_hBits == nullptr)
        return doc->m_pBits == nullptr && doc->m_nWidth == 0 && doc->m_nHeight == 0 ? "" : "half empty";
    if (doc->m_pBits == nullptr || !ImageFits(doc->m_nWidth, doc->m_nHeight)) return "no pixels";
    if (GlobalSize(doc->m_hBits) != SIZE_T(ImageBytes(doc->m_nWidth, doc->m_nHeight))) return "block of the wrong size";
    const BITMAPINFOHEADER& h = doc->m_bmi.bmiHeader;
    if (h.biWidth != doc->m_nWidth || h.biHeight != doc->m_nHeight || h.biBitCount != 24) return "header out of step";
    return "";
}

class LongUse : public AppTest {};

TEST_F(LongUse, TenThousandRandomStepsLeaveEveryDocumentWholeAndNothingBehind) {
    const std::uint32_t seed = SeedFromEnvironment();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };

    const std::vector<std::string> files = {
        WriteBmp("small.bmp", 40, 30, [](int x, int y) { return std::uint32_t(x * 6 + y * 1000); }),
        WriteBmp("wide.bmp", 300, 20, 0x40), WriteBmp("tall.bmp", 9, 260, 0xC0), WriteBmp("dot.bmp", 1, 1, 0x10),
        WriteBmp("odd.bmp", 7, 5, [](int x, int y) { return std::uint32_t(0x10203 * (x + y)); })};
    const std::string damaged = PathIn("damaged.bmp");
    {
        std::vector<std::uint8_t> bytes = ReadFile(files[0]);
        bytes.resize(30);
        FILE* out = std::fopen(damaged.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }

    const seams::Live before = seams::LiveObjects();
    ASSERT_TRUE(Start());
    int saves = 0, pastes = 0;
    for (int step = 0; step < kSteps; ++step) {
        COrvanDoc* active = ActiveDocument();
        const int what = pick(100);
        if (what < 8) {
            App().OpenDocumentFile(pick(8) == 0 ? damaged.c_str() : files[std::size_t(pick(int(files.size())))].c_str());
        } else if (what < 12) {
            Main()->OnCommand(ID_FILE_NEW);
        } else if (what < 18) {
            Main()->OnCommand(ID_EDIT_COPY);
        } else if (what < 24) {
            pastes += Main()->OnCommand(ID_EDIT_PASTE);
        } else if (what < 54) {
            Main()->OnCommand(kEffects[pick(14)]);
        } else if (what < 80) {
            Main()->OnCommand(kScrolls[pick(8)]);
        } else if (what < 86) {
            MainWidget()->resize(200 + pick(700), 150 + pick(500));
        } else if (what < 90) {
            Main()->OnCommand(ID_WINDOW_NEW);
        } else if (what < 96) {
            // A changed document asks first: its change let go, or the close cancelled.
            seams::QueueBoxAnswer(pick(3) == 0 ? IDCANCEL : IDNO);
            Main()->OnCommand(ID_FILE_CLOSE);
        } else if (active != nullptr && !active->GetPathName().IsEmpty()) {
            saves += Main()->OnCommand(ID_FILE_SAVE);
        }
        if (step % 7 == 0) Settle();
        for (CDocument* document : Documents()) {
            const std::string fault = Check(document);
            ASSERT_EQ(fault, "") << "after step " << step << " (" << what << ")";
        }
    }
    while (!Documents().empty()) {
        seams::QueueBoxAnswer(IDNO);
        if (!Main()->OnCommand(ID_FILE_CLOSE)) break;
        Settle();
    }
    Settle();
    EXPECT_TRUE(Documents().empty());
    Stop();
    EXPECT_EQ(seams::LiveObjects(), before) << seams::Describe(seams::LiveObjects());
    EXPECT_GT(saves, 0);
    EXPECT_GT(pastes, 0);
    std::printf("%d steps with seed %u: %d saves, %d pastes\n", kSteps, seed, saves, pastes);
}

}  // namespace
}  // namespace apptest
