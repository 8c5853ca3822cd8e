// Undo and redo through the document's commands: every command of the table, paste, the
// modified flag and the prompts that name the step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/history_budget.h"
#include "platform/win/clipboard.h"
#include "platform/win/seams.h"
#include "resources/resource_ids.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace {

using Block = std::vector<std::uint8_t>;

class StateUI : public CCmdUI {
public:
    void SetPrompt(LPCSTR text) override { prompt = text; }
    std::string prompt;
};

Block Bits(const COrvanDoc& doc) {
    return Block(doc.m_pBits, doc.m_pBits + testpix::Stride(std::uint32_t(doc.m_nWidth)) * std::size_t(doc.m_nHeight));
}

class HistoryCommands : public testing::Test {
protected:
    void SetUp() override {
        seams::ResetFaults();
        seams::ClearMessageLog();
        HistoryBudget::Shared().SetLimit(std::uint64_t(64) << 20);
    }
    void TearDown() override {
        HistoryBudget::Shared().SetLimit(0);
        seams::ResetFaults();
    }
    StateUI Ask(COrvanDoc& doc, UINT id) {
        StateUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(doc.OnCmdMsg(id, &ui));
        return ui;
    }
};

TEST_F(HistoryCommands, EveryCommandIsUndoneAndRedoneToTheByte) {
    const std::uint32_t w = 29, h = 13;
    const Block source = testpix::RandomBlock(w, h, 17, 0);
    for (const ImageCommand& effect : ImageCommands()) {
        SCOPED_TRACE(effect.name);
        COrvanDoc doc;
        testbmp::Fill(doc, LONG(w), LONG(h), source);
        EXPECT_FALSE(Ask(doc, ID_EDIT_UNDO).m_bEnabled);
        const seams::Live live = seams::LiveObjects();
        ASSERT_TRUE(doc.OnCmdMsg(effect.id, nullptr));
        const Block done = Bits(doc);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(Ask(doc, ID_EDIT_UNDO).m_bEnabled);
        EXPECT_FALSE(Ask(doc, ID_EDIT_REDO).m_bEnabled);

        ASSERT_TRUE(doc.OnCmdMsg(ID_EDIT_UNDO, nullptr));
        EXPECT_TRUE(testpix::SameBlock(source.data(), doc.m_pBits, w, h));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(Ask(doc, ID_EDIT_UNDO).m_bEnabled);
        EXPECT_TRUE(Ask(doc, ID_EDIT_REDO).m_bEnabled);

        ASSERT_TRUE(doc.OnCmdMsg(ID_EDIT_REDO, nullptr));
        EXPECT_TRUE(testpix::SameBlock(done.data(), doc.m_pBits, w, h));
        EXPECT_TRUE(doc.IsModified());
        ASSERT_TRUE(doc.OnCmdMsg(ID_EDIT_UNDO, nullptr));
        EXPECT_TRUE(testpix::SameBlock(source.data(), doc.m_pBits, w, h));
        // Undone, a step keeps at most the picture it would bring back.
        EXPECT_LE(seams::LiveObjects().blocks, live.blocks + 1);
        EXPECT_TRUE(seams::MessageLog().empty());
    }
}

TEST_F(HistoryCommands, ThePromptsNameTheStep) {
    COrvanDoc doc;
    testbmp::Fill(doc, 4, 4, testpix::RandomBlock(4, 4, 1, 0));
    EXPECT_EQ(Ask(doc, ID_EDIT_UNDO).prompt, "直前に行った動作を元に戻す");
    EXPECT_EQ(Ask(doc, ID_EDIT_REDO).prompt, "取り消した操作をやり直す");
    doc.OnCmdMsg(ID_BLUR, nullptr);
    doc.OnCmdMsg(ID_BRIGHTER, nullptr);
    EXPECT_EQ(Ask(doc, ID_EDIT_UNDO).prompt, "直前の「明るく」を元に戻す");
    doc.OnEditUndo();
    EXPECT_EQ(Ask(doc, ID_EDIT_UNDO).prompt, "直前の「ぼかし」を元に戻す");
    EXPECT_EQ(Ask(doc, ID_EDIT_REDO).prompt, "取り消した「明るく」をやり直す");
}

TEST_F(HistoryCommands, APasteIsUndoneToThePictureBeforeIt) {
    COrvanDoc source;
    const Block pasted = testpix::RandomBlock(3, 7, 5, 0);
    testbmp::Fill(source, 3, 7, pasted);
    source.OnEditCopy();
    COrvanDoc doc;
    const Block before = testpix::RandomBlock(11, 2, 6, 0);
    testbmp::Fill(doc, 11, 2, before);
    const std::vector<std::uint8_t> saved = testbmp::Save(doc);
    doc.OnEditPaste();
    ASSERT_EQ(doc.m_nWidth, 3);
    EXPECT_TRUE(doc.IsModified());
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_nWidth, 11);
    EXPECT_EQ(doc.m_nHeight, 2);
    EXPECT_EQ(testbmp::Save(doc), saved);
    doc.OnEditRedo();
    EXPECT_TRUE(testpix::SameBlock(pasted.data(), doc.m_pBits, 3, 7));
    EXPECT_EQ(doc.m_bmi.bmiHeader.biWidth, 3);
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
}

// A paste that cannot complete leaves the document empty, and undo brings the picture back.
TEST_F(HistoryCommands, AFailedPasteIsUndoneToThePicture) {
    COrvanDoc source;
    testbmp::Fill(source, 5, 2, testpix::RandomBlock(5, 2, 4, 0));
    source.OnEditCopy();
    COrvanDoc doc;
    const Block before = testpix::RandomBlock(6, 6, 9, 0);
    testbmp::Fill(doc, 6, 6, before);
    seams::FailNth(seams::Site::GlobalAlloc, 1);
    doc.OnEditPaste();
    seams::ResetFaults();
    EXPECT_EQ(doc.m_hBits, nullptr);
    ASSERT_FALSE(seams::MessageLog().empty());
    EXPECT_EQ(seams::MessageLog().back().text, "メモリーが足りません");
    doc.OnEditUndo();
    ASSERT_NE(doc.m_hBits, nullptr);
    EXPECT_TRUE(testpix::SameBlock(before.data(), doc.m_pBits, 6, 6));
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
}

TEST_F(HistoryCommands, ASaveMarksThePictureSavedAndALoadForgetsTheSteps) {
    COrvanDoc doc;
    testbmp::Fill(doc, 4, 4, testpix::RandomBlock(4, 4, 2, 0));
    doc.OnCmdMsg(ID_NEGATIVE, nullptr);
    testpix::TempFolder folder("orvan-history");
    const std::string path = folder.Path("saved.bmp");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    doc.OnEditUndo();
    EXPECT_TRUE(doc.IsModified());
    doc.OnEditRedo();
    EXPECT_FALSE(doc.IsModified());
    testbmp::Load(doc, testbmp::Save(doc));
    EXPECT_FALSE(Ask(doc, ID_EDIT_UNDO).m_bEnabled);
}

}  // namespace
