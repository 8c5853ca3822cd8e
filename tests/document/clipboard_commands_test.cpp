#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/history_budget.h"
#include "document/orvan_doc.h"
#include "platform/win/clipboard.h"
#include "platform/win/seams.h"
#include "resources/resource_ids.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace {

constexpr const char* kPastedTitle = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞからのｺﾋﾟｰ";
constexpr const char* kOutOfMemory = "メモリーが足りません";

bool Enabled(COrvanDoc& doc, UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&doc, TRUE);
    return ui.m_bEnabled;
}

void ClearClipboard() {
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
}

class ClipboardCommands : public testing::Test {
protected:
    void SetUp() override {
        seams::ResetFaults();
        seams::ClearMessageLog();
        ClearClipboard();
        before_ = seams::LiveObjects();
    }
    void TearDown() override {
        // Cut's tests give the history room to keep its step.
        HistoryBudget::Shared().SetLimit(0);
        seams::ResetFaults();
        ClearClipboard();
    }
    std::string Reported() const {
        std::string text;
        for (const seams::Message& m : seams::MessageLog())
            if (m.kind == seams::Message::Box) text += m.text;
        return text;
    }
    seams::Live before_;
};

TEST_F(ClipboardCommands, CopyThenPasteIntoANewDocumentGivesTheSamePixels) {
    const auto block = testpix::RandomBlock(7, 5, 3, 0);
    COrvanDoc source;
    source.SetTitle("a.bmp");
    testbmp::Fill(source, 7, 5, block);
    source.OnEditCopy();
    EXPECT_EQ(source.GetTitle(), "a.bmp");
    EXPECT_TRUE(testpix::SameBlock(block.data(), source.m_pBits, 7, 5));
    EXPECT_FALSE(source.IsModified());

    COrvanDoc target;
    target.OnNewDocument();
    ASSERT_TRUE(Enabled(target, ID_EDIT_PASTE));
    target.OnEditPaste();
    ASSERT_NE(target.m_hBits, nullptr);
    EXPECT_EQ(target.m_nWidth, 7);
    EXPECT_EQ(target.m_nHeight, 5);
    EXPECT_EQ(target.m_bmi.bmiHeader.biSizeImage, 24u * 5);
    EXPECT_TRUE(testpix::SameBlock(block.data(), target.m_pBits, 7, 5));
    EXPECT_EQ(target.GetTitle(), kPastedTitle);
    EXPECT_TRUE(seams::MessageLog().empty());
}

TEST_F(ClipboardCommands, AOnePixelWidePasteHasFourByteRows) {
    COrvanDoc source;
    testbmp::Fill(source, 1, 3, testbmp::Bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}));
    source.OnEditCopy();
    COrvanDoc target;
    target.OnEditPaste();
    ASSERT_NE(target.m_hBits, nullptr);
    EXPECT_EQ(target.m_bmi.bmiHeader.biSizeImage, 12u);
    EXPECT_TRUE(testpix::SameBlock(testbmp::Bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}).data(), target.m_pBits, 1, 3));
}

TEST_F(ClipboardCommands, PasteIntoAnOpenedDocumentKeepsItsPathAndReplacesItsImage) {
    COrvanDoc source;
    testbmp::Fill(source, 2, 2, testpix::RandomBlock(2, 2, 8, 0));
    source.OnEditCopy();
    COrvanDoc target;
    target.SetPathName("/tmp/orvan-paste-target.bmp");
    testbmp::Fill(target, 9, 9, {});
    target.OnEditPaste();
    EXPECT_EQ(target.GetPathName(), "/tmp/orvan-paste-target.bmp");
    EXPECT_EQ(target.GetTitle(), kPastedTitle);
    EXPECT_EQ(target.m_nWidth, 2);
    EXPECT_EQ(testbmp::Save(target), testbmp::Save(source));
    EXPECT_EQ(seams::LiveObjects().blocks, before_.blocks + 2);
}

TEST_F(ClipboardCommands, CopyNeedsAnImageAndPasteAClipboardImage) {
    COrvanDoc doc;
    EXPECT_FALSE(Enabled(doc, ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(doc, ID_EDIT_PASTE));
    testbmp::Fill(doc, 1, 1, {});
    EXPECT_TRUE(Enabled(doc, ID_EDIT_COPY));
    doc.OnEditCopy();
    EXPECT_TRUE(Enabled(doc, ID_EDIT_PASTE));
    OpenClipboard(nullptr);  // held open elsewhere
    EXPECT_FALSE(Enabled(doc, ID_EDIT_PASTE));
    CloseClipboard();
    EXPECT_EQ(seams::LiveObjects().bitmaps, before_.bitmaps);
}

TEST_F(ClipboardCommands, PasteWithNothingOnTheClipboardChangesNothing) {
    COrvanDoc doc;
    doc.SetTitle("a.bmp");
    testbmp::Fill(doc, 2, 1, testpix::RandomBlock(2, 1, 1, 0));
    const HGLOBAL handle = doc.m_hBits;
    doc.OnEditPaste();
    EXPECT_EQ(doc.m_hBits, handle);
    EXPECT_EQ(doc.GetTitle(), "a.bmp");
    EXPECT_TRUE(seams::MessageLog().empty());
}

// Each fallible step of copy made to fail in turn: the document is untouched, the message is
// due only where no context or bitmap could be had, and nothing is left behind.
TEST_F(ClipboardCommands, EveryFailingStepOfCopyLeavesTheDocumentAndReleasesEverything) {
    const auto block = testpix::RandomBlock(4, 3, 2, 0x77);
    COrvanDoc doc;
    testbmp::Fill(doc, 4, 3, block);
    const seams::Live live = seams::LiveObjects();
    seams::ResetFaults();
    doc.OnEditCopy();
    const unsigned points = seams::CallsAny();
    ASSERT_EQ(points, 4u);  // context, bitmap, open, hand over
    for (unsigned n = 1; n <= points; ++n) {
        SCOPED_TRACE(n);
        ClearClipboard();
        seams::ClearMessageLog();
        seams::ResetFaults();
        seams::FailNthAny(n);
        doc.OnEditCopy();
        EXPECT_TRUE(testpix::SameBlock(block.data(), doc.m_pBits, 4, 3));
        EXPECT_EQ(seams::LiveObjects(), live);
        EXPECT_EQ(Reported(), n <= 2 ? kOutOfMemory : "");
        seams::ResetFaults();
        OpenClipboard(nullptr);
        EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
        CloseClipboard();
    }
}

TEST_F(ClipboardCommands, EveryFailingStepOfPasteLeavesTheDocumentWholeOrEmpty) {
    COrvanDoc source;
    testbmp::Fill(source, 5, 2, testpix::RandomBlock(5, 2, 4, 0));
    source.OnEditCopy();
    seams::ResetFaults();
    {
        COrvanDoc doc;
        doc.OnEditPaste();
    }
    const unsigned points = seams::CallsAny();
    ASSERT_GE(points, 4u);  // open, context, allocation, lock
    for (unsigned n = 1; n <= points; ++n) {
        SCOPED_TRACE(n);
        seams::ClearMessageLog();
        COrvanDoc doc;
        doc.SetTitle("old.bmp");
        testbmp::Fill(doc, 1, 1, {});
        const seams::Live live = seams::LiveObjects();
        seams::ResetFaults();
        seams::FailNthAny(n);
        doc.OnEditPaste();
        seams::ResetFaults();
        if (n == 1) {  // the clipboard could not be opened: nothing changes, nothing is said
            EXPECT_NE(doc.m_hBits, nullptr);
            EXPECT_EQ(Reported(), "");
            EXPECT_EQ(seams::LiveObjects(), live);
        } else {
            EXPECT_EQ(doc.m_hBits, nullptr);
            EXPECT_EQ(doc.m_pBits, nullptr);
            EXPECT_EQ(doc.m_nWidth | doc.m_nHeight, 0);
            EXPECT_EQ(doc.GetTitle(), "old.bmp");
            EXPECT_EQ(Reported(), kOutOfMemory);
            seams::Live less = live;
            --less.blocks;
            --less.lockedBlocks;
            EXPECT_EQ(seams::LiveObjects(), less);
        }
    }
}

}  // namespace

namespace {

// The w x h rectangle at (left, top), top counted from the picture's top row, of a width-wide
// block, as a block of its own.
std::vector<std::uint8_t> Part(const std::vector<std::uint8_t>& block, int width, int height, int left, int top, int w,
                               int h) {
    std::vector<std::uint8_t> part(testpix::Stride(w) * h, 0);
    for (int r = 0; r < h; ++r) {
        const std::size_t from = testpix::Stride(width) * std::size_t(height - top - h + r) + 3 * std::size_t(left);
        std::copy_n(block.begin() + std::ptrdiff_t(from), 3 * w, part.begin() + std::ptrdiff_t(testpix::Stride(w) * r));
    }
    return part;
}

std::vector<std::uint8_t> Pasted() {
    COrvanDoc target;
    target.OnEditPaste();
    if (target.m_hBits == nullptr) return {};
    return {target.m_pBits, target.m_pBits + target.m_bmi.bmiHeader.biSizeImage};
}

}  // namespace

TEST_F(ClipboardCommands, CopyPartCopiesOnlyARectangleInsideThePicture) {
    const auto block = testpix::RandomBlock(9, 7, 5, 0);
    COrvanDoc doc;
    testbmp::Fill(doc, 9, 7, block);
    struct Case {
        LONG left, top, width, height;
    } cases[] = {{2, 1, 5, 4}, {0, 0, 9, 7}, {8, 6, 1, 1}, {0, 3, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
        ASSERT_TRUE(doc.CopyPart(c.left, c.top, c.width, c.height));
        const std::vector<std::uint8_t> want = Part(block, 9, 7, c.left, c.top, c.width, c.height);
        EXPECT_EQ(Pasted(), want);
    }
    doc.CopyPart(2, 1, 5, 4);
    const std::vector<std::uint8_t> kept = Pasted();
    for (const Case& c : {Case{5, 0, 5, 1}, Case{0, 6, 1, 2}, Case{-1, 0, 2, 2}, Case{0, 0, 0, 3}}) {
        EXPECT_FALSE(doc.CopyPart(c.left, c.top, c.width, c.height));
        EXPECT_EQ(Pasted(), kept);
    }
    EXPECT_TRUE(testpix::SameBlock(block.data(), doc.m_pBits, 9, 7));
}

TEST_F(ClipboardCommands, CutCopiesThenWhitensAsOneStepThatUndoTakesBack) {
    HistoryBudget::Shared().SetLimit(std::uint64_t(1) << 20);
    const auto block = testpix::RandomBlock(6, 5, 9, 0);
    COrvanDoc doc;
    testbmp::Fill(doc, 6, 5, block);
    doc.Cut(1, 2, 4, 2);
    EXPECT_EQ(Pasted(), Part(block, 6, 5, 1, 2, 4, 2));
    auto white = block;
    for (int r = 1; r <= 2; ++r)  // picture rows 2 and 3 are storage rows 2 and 1
        std::fill_n(white.begin() + std::ptrdiff_t(testpix::Stride(6) * r + 3), 12, 0xFF);
    EXPECT_TRUE(testpix::SameBlock(white.data(), doc.m_pBits, 6, 5));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(Enabled(doc, ID_EDIT_UNDO));
    doc.OnEditUndo();
    EXPECT_TRUE(testpix::SameBlock(block.data(), doc.m_pBits, 6, 5));
    EXPECT_FALSE(Enabled(doc, ID_EDIT_UNDO));
}

// A copy that fails leaves the picture as it was and no step to undo.
TEST_F(ClipboardCommands, ACutWhoseCopyFailsChangesNothing) {
    HistoryBudget::Shared().SetLimit(std::uint64_t(1) << 20);
    const auto block = testpix::RandomBlock(6, 5, 4, 0);
    COrvanDoc doc;
    testbmp::Fill(doc, 6, 5, block);
    const seams::Live live = seams::LiveObjects();
    for (unsigned n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        seams::ResetFaults();
        seams::FailNthAny(n);
        doc.Cut(0, 0, 3, 3);
        seams::ResetFaults();
        EXPECT_TRUE(testpix::SameBlock(block.data(), doc.m_pBits, 6, 5));
        EXPECT_FALSE(Enabled(doc, ID_EDIT_UNDO));
        EXPECT_EQ(seams::LiveObjects(), live);
    }
}
