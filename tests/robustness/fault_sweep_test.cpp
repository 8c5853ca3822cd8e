// Every command that can fail, with each fallible platform call it makes failing in turn, first
// to last: the document ends whole or empty as the command promises, the message due is shown
// (and none where none is), and every block, context and bitmap is released. The failure points
// are counted from a clean run of each command, so a new fallible call is swept as well.
#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <functional>

#include "document/orvan_doc.h"
#include "platform/win/clipboard.h"
#include "platform/win/seams.h"
#include "resources/resource_ids.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"
#include "view/view_host.h"

namespace {

namespace fs = std::filesystem;
using seams::Site;

constexpr const char* kOutOfMemory = "メモリーが足りません";
constexpr int kW = 45, kH = 31;

struct World {
    viewtest::ViewHost host{kW, kH, 120, 90};
    std::vector<std::uint8_t> before;  // the document's pixels before the command
    std::string file;                  // a 24-bit BMP file on the disk, for open and save
    std::vector<std::uint8_t> fileBytes;
    // The same picture as 8-bit files, one plain and one run-length encoded, for open.
    std::string file8, fileRle8;
    COrvanDoc opened;                  // the document that open fills
};

struct Outcome {
    bool whole;   // the document keeps the image it had
    bool pasted;  // or holds the image pasted
    bool empty;
};

Outcome Look(World& w) {
    COrvanDoc& d = w.host.doc;
    Outcome o{};
    o.empty = d.m_hBits == nullptr && d.m_pBits == nullptr && d.m_nWidth == 0 && d.m_nHeight == 0;
    if (d.m_pBits != nullptr && d.m_nWidth == kW && d.m_nHeight == kH)
        o.whole = testpix::SameBlock(w.before.data(), d.m_pBits, kW, kH);
    o.pasted = d.m_pBits != nullptr && d.m_nWidth == 7 && d.m_nHeight == 3;
    return o;
}

std::string Shown() {
    std::string text;
    for (const seams::Message& m : seams::MessageLog())
        if (m.kind == seams::Message::Box) text += m.text;
    return text;
}

struct Command {
    const char* name;
    std::function<void(World&)> run;
    // Checks the world after the run, knowing which site failed (Site::Count: none).
    std::function<void(World&, Site)> check;
};

void ExpectWholeAndTold(World& w, Site failed, const char* whenFailed) {
    EXPECT_TRUE(Look(w).whole);
    EXPECT_EQ(Shown(), failed == Site::Count ? "" : whenFailed);
}

std::vector<Command> Commands() {
    auto newBlock = [](const char* name, UINT id) {
        return Command{name, [id](World& w) { w.host.doc.OnCmdMsg(id, nullptr); },
                       [](World& w, Site failed) {
                           if (failed == Site::Count) {
                               EXPECT_FALSE(Look(w).empty);
                               EXPECT_EQ(Shown(), "");
                           } else {
                               ExpectWholeAndTold(w, failed, kOutOfMemory);
                           }
                       }};
    };
    auto open = [](const char* name, std::string World::*file) {
        return Command{name, [file](World& w) { w.opened.OnOpenDocument((w.*file).c_str()); },
                       [](World& w, Site failed) {
                           COrvanDoc& d = w.opened;
                           const bool empty = d.m_hBits == nullptr && d.m_nWidth == 0 && d.m_nHeight == 0;
                           if (failed == Site::Count) {
                               EXPECT_EQ(testbmp::Save(d), w.fileBytes);
                               return;
                           }
                           EXPECT_TRUE(empty);
                           if (failed == Site::ArchiveRead)
                               EXPECT_NE(Shown().find("開けませんでした"), std::string::npos) << Shown();
                           else
                               EXPECT_EQ(Shown(), kOutOfMemory);
                       }};
    };
    return {
        // Each way that loading takes the pixels: straight into the image block, through a
        // buffer a slice at a time, all at once.
        open("open_24bit", &World::file),
        open("open_8bit", &World::file8),
        open("open_8bit_rle", &World::fileRle8),
        {"paste",
         [](World& w) {
             w.host.doc.OnEditPaste();
         },
         [](World& w, Site failed) {
             Outcome o = Look(w);
             if (failed == Site::Count) {
                 EXPECT_TRUE(o.pasted);
             } else if (failed == Site::OpenClipboard) {
                 EXPECT_TRUE(o.whole);
                 EXPECT_EQ(Shown(), "");
             } else {
                 EXPECT_TRUE(o.empty);
                 EXPECT_EQ(Shown(), kOutOfMemory);
             }
         }},
        {"copy", [](World& w) { w.host.doc.OnEditCopy(); },
         [](World& w, Site failed) {
             const bool noContext = failed == Site::CreateCompatibleDC || failed == Site::CreateCompatibleBitmap;
             ExpectWholeAndTold(w, noContext ? failed : Site::Count, kOutOfMemory);
         }},
        newBlock("blur", ID_BLUR),
        newBlock("sharpen", ID_SHARPEN),
        newBlock("emboss", ID_EMBOSS),
        newBlock("fourway", ID_FOURWAY),
        {"draw", [](World& w) { w.host.view->Widget()->repaint(); },
         [](World& w, Site) {
             EXPECT_TRUE(Look(w).whole);
             EXPECT_EQ(Shown(), "");
         }},
        {"save", [](World& w) { w.host.doc.OnSaveDocument(w.file.c_str()); },
         [](World& w, Site failed) {
             EXPECT_TRUE(Look(w).whole);
             if (failed == Site::Count) {
                 EXPECT_EQ(testpix::ReadFile(w.file), testbmp::Save(w.host.doc));
             } else if (failed == Site::FolderSync) {
                 // The new file has taken the name; only whether the disk keeps that is in doubt.
                 EXPECT_EQ(testpix::ReadFile(w.file), testbmp::Save(w.host.doc));
                 EXPECT_NE(Shown().find("保存できませんでした"), std::string::npos) << Shown();
             } else {
                 EXPECT_EQ(testpix::ReadFile(w.file), w.fileBytes);
                 EXPECT_NE(Shown().find("保存できませんでした"), std::string::npos) << Shown();
             }
             // No temporary file is left beside it.
             EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(w.file).parent_path()), fs::directory_iterator{}), 1);
         }},
    };
}

class FaultSweep : public testing::TestWithParam<int> {
protected:
    void TearDown() override { seams::ResetFaults(); }

    // Sets the world up: a picture in the view's document, a 7 x 3 image on the clipboard, and a
    // file on the disk that is not the document's picture.
    void Prepare(World& w) {
        viewtest::SetPicture(w.host.doc, kW, kH);
        viewtest::Settle();
        w.before.assign(w.host.doc.m_pBits, w.host.doc.m_pBits + testpix::Stride(kW) * kH);
        COrvanDoc clip;
        testbmp::Fill(clip, 7, 3, testpix::RandomBlock(7, 3, 11, 0));
        clip.OnEditCopy();
        // A 5 x 4 picture of 20 colours: pixel i, in storage order, has colour i.
        std::vector<std::uint8_t> table, block(testpix::Stride(5) * 4), indices, rle;
        const std::vector<std::uint8_t> colours = testpix::RandomBlock(20, 1, 12, 0);
        for (std::size_t i = 0; i < 20; ++i) {
            table.insert(table.end(), {colours[3 * i], colours[3 * i + 1], colours[3 * i + 2], 0});
            std::copy_n(&colours[3 * i], 3, &block[i / 5 * testpix::Stride(5) + i % 5 * 3]);
        }
        for (std::uint8_t y = 0; y < 4; ++y) {
            const std::uint8_t row[5] = {std::uint8_t(5 * y), std::uint8_t(5 * y + 1), std::uint8_t(5 * y + 2),
                                         std::uint8_t(5 * y + 3), std::uint8_t(5 * y + 4)};
            indices.insert(indices.end(), row, row + 5);
            indices.insert(indices.end(), 3, 0);
            // An absolute run of the five, padded to a whole word, then the end of the line or
            // of the picture.
            rle.insert(rle.end(), {0, 5});
            rle.insert(rle.end(), row, row + 5);
            rle.insert(rle.end(), {0, 0, std::uint8_t(y == 3 ? 1 : 0)});
        }
        COrvanDoc other;
        testbmp::Fill(other, 5, 4, block);
        w.fileBytes = testbmp::Save(other);
        testbmp::Header h;
        h.width = 5;
        h.height = 4;
        h.bitCount = 8;
        h.clrUsed = 20;
        w.file = folder_.Path("picture.bmp");
        w.file8 = sources_.Path("picture8.bmp");
        w.fileRle8 = sources_.Path("picture-rle8.bmp");
        folder_.Write("picture.bmp", w.fileBytes);
        sources_.Write("picture8.bmp", testbmp::File(h, table, indices));
        h.compression = BI_RLE8;
        sources_.Write("picture-rle8.bmp", testbmp::File(h, table, rle));
        seams::ClearMessageLog();
    }

    testpix::TempFolder folder_{"orvan-sweep"};  // holds only the file that save writes
    testpix::TempFolder sources_{"orvan-sweep-sources"};
};

TEST_P(FaultSweep, EveryFailurePointLeavesThingsWholeOrEmptyAndReleased) {
    const Command command = Commands()[std::size_t(GetParam())];
    SCOPED_TRACE(command.name);
    unsigned points = 0;
    {
        World w;
        Prepare(w);
        seams::ResetFaults();
        command.run(w);
        points = seams::CallsAny();
        command.check(w, Site::Count);
        seams::ResetFaults();
    }
    std::printf("%s: %u failure points\n", command.name, points);
    for (unsigned n = 1; n <= points; ++n) {
        SCOPED_TRACE("failure point " + std::to_string(n));
        World w;
        Prepare(w);
        const seams::Live live = seams::LiveObjects();
        seams::ResetFaults();
        seams::FailNthAny(n);
        command.run(w);
        const Site failed = seams::FailedSite();
        seams::ResetFaults();
        SCOPED_TRACE(seams::SiteName(failed));
        EXPECT_NE(failed, Site::Count);
        command.check(w, failed);
        seams::Live now = seams::LiveObjects();
        // Blocks come and go with the document's image; contexts and bitmaps never outlive the command.
        EXPECT_EQ(now.dcs, live.dcs);
        EXPECT_EQ(now.bitmaps, live.bitmaps);
        const long held = w.host.doc.m_hBits != nullptr ? 1 : 0;
        const long heldBefore = 1;
        EXPECT_EQ(now.blocks - live.blocks, held - heldBefore + (w.opened.m_hBits != nullptr ? 1 : 0));
        EXPECT_EQ(now.lockedBlocks - live.lockedBlocks, now.blocks - live.blocks);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultSweep, testing::Range(0, int(Commands().size())),
                         [](const testing::TestParamInfo<int>& info) {
    return std::string(Commands()[std::size_t(info.param)].name);
});

}  // namespace
