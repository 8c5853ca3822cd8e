#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "document/history.h"
#include "document/image_bytes.h"
#include "platform/win/memory.h"
#include "platform/win/seams.h"
#include "resources/resource_ids.h"
#include "support/pixels.h"

namespace {

using Block = std::vector<std::uint8_t>;

Picture MakePicture(LONG width, LONG height, const Block& bytes = {}) {
    Picture picture;
    const SIZE_T size = SIZE_T(UINT(ImageBytes(width, height)));
    picture.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    picture.bits = static_cast<BYTE*>(GlobalLock(picture.block));
    picture.width = width;
    picture.height = height;
    if (!bytes.empty()) std::memcpy(picture.bits, bytes.data(), size);
    return picture;
}

Block BytesOf(const Picture& picture) {
    if (picture.block == nullptr) return {};
    return Block(picture.bits, picture.bits + GlobalSize(picture.block));
}

CommandCall Call(UINT id) {
    const ImageCommand* command = FindCommand(id);
    return {command, command->args};
}

// New-block and in-place commands that change one number, so that a picture of any size is cheap
// to step through and each step's picture is told apart by it.
const ImageCommand kCountRow{1, "count", CommandKind::NewBlock, nullptr,
                             [](const BYTE* s, UINT, UINT, BYTE* d, BlockSize, const CommandArgs&) {
                                 std::uint32_t n;
                                 std::memcpy(&n, s, sizeof n);
                                 ++n;
                                 std::memcpy(d, &n, sizeof n);
                             }};
const ImageCommand kBumpRow{2, "bump", CommandKind::InPlace, [](BYTE* b, UINT, UINT, const CommandArgs&) { ++b[4]; },
                            nullptr};
const CommandCall kCount{&kCountRow, {}};
const CommandCall kCountInPlace{&kBumpRow, {}};

std::uint32_t Counter(const Picture& picture) {
    std::uint32_t n;
    std::memcpy(&n, picture.bits, sizeof n);
    return n;
}

class HistoryTest : public testing::Test {
protected:
    void SetUp() override { seams::ResetFaults(); }
    void TearDown() override { seams::ResetFaults(); }
};

TEST_F(HistoryTest, WhatEachKindKeepsAndHowItComesBack) {
    struct Case {
        UINT id;
        bool keepsBlock;  // after the step
    };
    const Case cases[] = {{ID_BRIGHTER, true}, {ID_DARKER, true}, {ID_NEGATIVE, false},
                          {ID_MIRROR, false},  {ID_BLUR, true},   {ID_EMBOSS, true}};
    const Block source = testpix::RandomBlock(17, 9, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HistoryBudget budget(1 << 20);
        History history(budget);
        Picture picture = MakePicture(17, 9, source);
        ASSERT_EQ(history.Apply(Call(c.id), picture), StepResult::Done);
        const Block after = BytesOf(picture);
        EXPECT_NE(after, source);
        EXPECT_EQ(history.KeptBytes(), c.keepsBlock ? source.size() : 0u);
        EXPECT_EQ(budget.Held(), history.KeptBytes());
        EXPECT_EQ(history.UndoId(), c.id);

        history.Undo(picture);
        EXPECT_EQ(BytesOf(picture), source);
        EXPECT_EQ(history.RedoId(), c.id);
        EXPECT_FALSE(history.CanUndo());
        ASSERT_EQ(history.Redo(picture), StepResult::Done);
        EXPECT_EQ(BytesOf(picture), after);
        history.Undo(picture);
        EXPECT_EQ(BytesOf(picture), source);
        FreePicture(picture);
    }
}

TEST_F(HistoryTest, UndoAndRedoOfANewBlockSwapWithoutAllocating) {
    HistoryBudget budget(1 << 20);
    History history(budget);
    Picture picture = MakePicture(31, 7, testpix::RandomBlock(31, 7, 3));
    const HGLOBAL before = picture.block;
    history.Apply(Call(ID_BLUR), picture);
    const HGLOBAL after = picture.block;
    seams::ResetFaults();
    for (int i = 0; i < 3; ++i) {
        history.Undo(picture);
        EXPECT_EQ(picture.block, before);
        history.Redo(picture);
        EXPECT_EQ(picture.block, after);
    }
    EXPECT_EQ(seams::Calls(seams::Site::GlobalAlloc), 0u);
    FreePicture(picture);
}

TEST_F(HistoryTest, SelfInverseStepsKeepNothing) {
    HistoryBudget budget(1 << 20);
    History history(budget);
    const Block source = testpix::RandomBlock(12, 5, 9);
    Picture picture = MakePicture(12, 5, source);
    const std::uint64_t live = seams::LiveBlockBytes();
    const UINT commands[] = {ID_MIRROR, ID_FLIP, ID_NEGATIVE, ID_ROTATE180};
    for (int i = 0; i < 20; ++i) history.Apply(Call(commands[i % 4]), picture);
    EXPECT_EQ(history.KeptBytes(), 0u);
    EXPECT_EQ(seams::LiveBlockBytes(), live);
    while (history.CanUndo()) history.Undo(picture);
    EXPECT_EQ(BytesOf(picture), source);
    FreePicture(picture);
}

TEST_F(HistoryTest, ANewChangeDropsTheStepsToRedo) {
    HistoryBudget budget(1 << 20);
    History history(budget);
    Picture picture = MakePicture(8, 8);
    history.Apply(kCount, picture);
    history.Apply(kCount, picture);
    history.Undo(picture);
    history.Apply(kCountInPlace, picture);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Steps(), 2u);
    EXPECT_EQ(budget.Held(), history.KeptBytes());
    FreePicture(picture);
}

// The modified flag reads AtSaved: a save marks the place, undo and redo move away and back, and
// a place that can no longer be reached never counts as saved again.
TEST_F(HistoryTest, TheSavedPlaceFollowsUndoAndRedo) {
    HistoryBudget budget(1 << 20);
    History history(budget);
    Picture picture = MakePicture(8, 8);
    EXPECT_TRUE(history.AtSaved());
    history.Apply(kCount, picture);
    EXPECT_FALSE(history.AtSaved());
    history.MarkSaved();
    EXPECT_TRUE(history.AtSaved());
    history.Undo(picture);
    EXPECT_FALSE(history.AtSaved());
    history.Redo(picture);
    EXPECT_TRUE(history.AtSaved());
    history.Apply(kCount, picture);
    history.Undo(picture);
    EXPECT_TRUE(history.AtSaved());
    // Saved, then undone and changed otherwise: the saved picture is gone.
    history.Undo(picture);
    history.Apply(kCountInPlace, picture);
    history.Undo(picture);
    history.Redo(picture);
    EXPECT_FALSE(history.AtSaved());
    history.Reset();
    EXPECT_TRUE(history.AtSaved());
    EXPECT_FALSE(history.CanUndo());
    FreePicture(picture);
}

// Random changes, undos and redos against a list of every picture seen: the picture is always
// the model's, the budget holds, and every step still kept leads back to the model's pictures.
TEST_F(HistoryTest, ALongMixedSequenceMatchesAModel) {
    const LONG w = 23, h = 14;
    const Block source = testpix::RandomBlock(UINT(w), UINT(h), 11);
    const std::uint64_t blockBytes = source.size();
    for (std::uint64_t limit : {std::uint64_t(1) << 30, blockBytes * 3 + blockBytes / 2}) {
        SCOPED_TRACE(limit);
        HistoryBudget budget(limit);
        History history(budget);
        Picture picture = MakePicture(w, h, source);
        std::vector<Block> states{source};
        std::size_t at = 0;
        std::size_t saved = 0;
        std::mt19937 random(5);
        const UINT commands[] = {ID_BRIGHTER, ID_DARKER, ID_NEGATIVE, ID_MIRROR, ID_FLIP, ID_BLUR, ID_EMBOSS};
        const std::uint64_t pictures = seams::LiveBlockBytes();
        for (int i = 0; i < 300; ++i) {
            const unsigned what = random() % 10;
            if (what < 4) {
                ASSERT_EQ(history.Apply(Call(commands[random() % 7]), picture), StepResult::Done);
                states.resize(at + 1);
                states.push_back(BytesOf(picture));
                ++at;
            } else if (what < 7) {
                if (!history.CanUndo()) continue;
                history.Undo(picture);
                --at;
            } else if (what < 9) {
                if (!history.CanRedo()) continue;
                ASSERT_EQ(history.Redo(picture), StepResult::Done);
                ++at;
            } else {
                history.MarkSaved();
                saved = at;
            }
            ASSERT_EQ(BytesOf(picture), states[at]) << "after operation " << i;
            ASSERT_LE(budget.Held(), limit);
            ASSERT_EQ(budget.Held(), history.KeptBytes());
            ASSERT_LE(seams::LiveBlockBytes(), pictures + limit);
            if (history.AtSaved()) ASSERT_EQ(BytesOf(picture), states[saved]);
        }
        // What the budget kept leads back step by step through the model's pictures.
        std::size_t back = at;
        while (history.CanUndo()) {
            history.Undo(picture);
            ASSERT_EQ(BytesOf(picture), states[--back]);
        }
        // The small budget gave up the oldest steps; the large one none.
        if (limit > blockBytes * 20)
            EXPECT_EQ(back, 0u);
        else
            EXPECT_GT(back, 0u);
        while (history.CanRedo()) {
            ASSERT_EQ(history.Redo(picture), StepResult::Done);
            ASSERT_EQ(BytesOf(picture), states[++back]);
        }
        FreePicture(picture);
    }
}

// Three pictures of 100 megapixels under a budget that keeps two of their blocks: the oldest
// steps of any document go first, and the blocks alive never exceed the pictures and the budget.
TEST_F(HistoryTest, ThreeLargeDocumentsShareTheBudgetOldestFirst) {
    const LONG w = 10000, h = 10000;
    const std::uint64_t blockBytes = std::uint64_t(ImageBytes(w, h));
    const std::uint64_t limit = blockBytes * 2 + blockBytes / 2;
    HistoryBudget budget(limit);
    History histories[3] = {History(budget), History(budget), History(budget)};
    Picture pictures[3] = {MakePicture(w, h), MakePicture(w, h), MakePicture(w, h)};
    const std::uint64_t live = seams::LiveBlockBytes();
    std::uint64_t worst = 0;
    seams::ObserveCalls([&](seams::Site site) {
        if (site == seams::Site::GlobalAlloc) worst = std::max(worst, seams::LiveBlockBytes());
    });
    for (int round = 0; round < 3; ++round)
        for (int d = 0; d < 3; ++d) {
            ASSERT_EQ(histories[d].Apply(kCount, pictures[d]), StepResult::Done);
            EXPECT_LE(seams::LiveBlockBytes(), live + limit);
        }
    seams::ObserveCalls({});
    // Before each block is made the blocks alive are within the pictures and the budget.
    EXPECT_LE(worst, live + limit);
    EXPECT_LE(budget.Held(), limit);
    // The two newest steps are those of documents 1 and 2 in the last round.
    EXPECT_FALSE(histories[0].CanUndo());
    for (int d = 1; d < 3; ++d) {
        ASSERT_TRUE(histories[d].CanUndo());
        histories[d].Undo(pictures[d]);
        EXPECT_EQ(Counter(pictures[d]), 2u);
        EXPECT_FALSE(histories[d].CanUndo());
    }
    for (int d = 0; d < 3; ++d) FreePicture(pictures[d]);
}

TEST_F(HistoryTest, AStepLargerThanTheBudgetIsDoneUnkeptAfterTheNote) {
    HistoryBudget budget(100);
    History history(budget);
    Picture picture = MakePicture(40, 40);
    const std::uint64_t live = seams::LiveBlockBytes();
    history.Apply(Call(ID_MIRROR), picture);
    history.MarkSaved();
    std::uint32_t counterAtNote = 99;
    history.SetUnkeptNote([&] { counterAtNote = Counter(picture); });
    EXPECT_EQ(history.Apply(kCount, picture), StepResult::Unkept);
    EXPECT_EQ(counterAtNote, 0u);
    EXPECT_EQ(Counter(picture), 1u);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.AtSaved());
    EXPECT_EQ(seams::LiveBlockBytes(), live);
    counterAtNote = 99;
    EXPECT_EQ(history.Apply(kCountInPlace, picture), StepResult::Unkept);
    EXPECT_EQ(counterAtNote, 1u);
    EXPECT_EQ(picture.bits[4], 1);
    EXPECT_EQ(seams::LiveBlockBytes(), live);
    FreePicture(picture);
}

TEST_F(HistoryTest, WithoutANewBlockNothingChanges) {
    HistoryBudget budget(1 << 20);
    History history(budget);
    const Block source = testpix::RandomBlock(9, 9, 1);
    Picture picture = MakePicture(9, 9, source);
    history.Apply(kCount, picture);
    history.Undo(picture);
    const HGLOBAL block = picture.block;
    const seams::Live live = seams::LiveObjects();
    for (int i = 0; i < 2; ++i) {
        seams::FailNth(seams::Site::GlobalAlloc, 1);
        EXPECT_EQ(history.Apply(Call(ID_BLUR), picture), StepResult::NoMemory);
        EXPECT_EQ(picture.block, block);
        EXPECT_EQ(BytesOf(picture), source);
        EXPECT_EQ(seams::LiveObjects(), live);
    }
    // The step to redo is still there.
    EXPECT_TRUE(history.CanRedo());
    FreePicture(picture);
}

// A redo that works its command again needs a block; without one the picture stays.
TEST_F(HistoryTest, ARedoWorkedAgainWithoutABlockChangesNothing) {
    HistoryBudget budget(1 << 20);
    History history(budget);
    Picture picture = MakePicture(9, 9, testpix::RandomBlock(9, 9, 2));
    history.Apply(Call(ID_BLUR), picture);
    history.Undo(picture);
    history.ReleaseRedoBlocks();
    EXPECT_EQ(history.KeptBytes(), 0u);
    const Block before = BytesOf(picture);
    seams::FailNth(seams::Site::GlobalAlloc, 1);
    EXPECT_EQ(history.Redo(picture), StepResult::NoMemory);
    EXPECT_EQ(BytesOf(picture), before);
    ASSERT_EQ(history.Redo(picture), StepResult::Done);
    history.Undo(picture);
    EXPECT_EQ(BytesOf(picture), before);
    FreePicture(picture);
}

TEST_F(HistoryTest, AReplacementSwapsPicturesOfAnySize) {
    HistoryBudget budget(1 << 20);
    History history(budget);
    Picture picture;  // an empty document
    history.Replace(10, picture, MakePicture(5, 3));
    EXPECT_EQ(picture.width, 5);
    history.Replace(10, picture, MakePicture(70, 2));
    history.Undo(picture);
    EXPECT_EQ(picture.width, 5);
    history.Undo(picture);
    EXPECT_EQ(picture.block, nullptr);
    history.Redo(picture);
    history.Redo(picture);
    EXPECT_EQ(picture.width, 70);
    EXPECT_EQ(budget.Held(), history.KeptBytes());
    FreePicture(picture);
}

TEST_F(HistoryTest, ALowerLimitGivesUpStepsAtOnce) {
    HistoryBudget budget(1 << 20);
    History history(budget);
    Picture picture = MakePicture(16, 16);
    for (int i = 0; i < 4; ++i) history.Apply(kCount, picture);
    const std::uint64_t block = GlobalSize(picture.block);
    budget.SetLimit(block * 2);
    EXPECT_LE(budget.Held(), block * 2);
    EXPECT_EQ(history.Steps(), 2u);
    FreePicture(picture);
}

TEST(HistoryLimit, AQuarterOfTheSmallerOfMemoryAndTheGroupsLimit) {
    struct Case {
        const char* group;
        std::uint64_t expected;
    };
    const std::uint64_t physical = std::uint64_t(16) << 30;
    const Case cases[] = {
        {"max", physical / 4},     {"", physical / 4},       {"4294967296", std::uint64_t(1) << 30},
        {"99999999999999999999", physical / 4}, {"junk", physical / 4},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryLimitFrom(physical, c.group), c.expected) << c.group;
    EXPECT_EQ(HistoryLimitSetting("512"), std::uint64_t(512) << 20);
    EXPECT_EQ(HistoryLimitSetting("0"), 0u);
    EXPECT_EQ(HistoryLimitSetting(""), DefaultHistoryLimit());
    EXPECT_EQ(HistoryLimitSetting("12x"), DefaultHistoryLimit());
    EXPECT_GT(DefaultHistoryLimit(), 0u);
}

}  // namespace
