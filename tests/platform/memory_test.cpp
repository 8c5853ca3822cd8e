#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/memory.h"
#include "platform/win/seams.h"

namespace {

TEST(GlobalMemory, BlocksAreZeroFilledAndCounted) {
    const seams::Live before = seams::LiveObjects();
    for (SIZE_T size : {SIZE_T(1), SIZE_T(4096), SIZE_T(3) << 20}) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        ASSERT_NE(h, nullptr);
        auto* p = static_cast<BYTE*>(GlobalLock(h));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0] | p[size / 2] | p[size - 1], 0);
        std::memset(p, 0xAB, size);
        EXPECT_EQ(GlobalSize(h), size);
        EXPECT_EQ(seams::LiveObjects().blocks, before.blocks + 1);
        EXPECT_EQ(seams::LiveObjects().lockedBlocks, before.lockedBlocks + 1);
        GlobalUnlock(h);
        EXPECT_EQ(GlobalFree(h), nullptr);
        EXPECT_EQ(seams::LiveObjects(), before);
    }
}

TEST(GlobalMemory, NullZeroSizedAndStaleHandlesAreHarmless) {
    const seams::Live before = seams::LiveObjects();
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_FALSE(GlobalUnlock(nullptr));
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    GlobalFree(empty);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalFree(empty), empty);
    EXPECT_EQ(seams::LiveObjects(), before);
}

TEST(GlobalMemory, MoreThanTheMachineHasIsRefusedAtOnce) {
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(1) << 50), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, ~SIZE_T(0)), nullptr);
}

TEST(FaultInjection, TheNthCallOfASiteOrOfAnySiteFails) {
    seams::ResetFaults();
    seams::FailNth(seams::Site::GlobalLock, 2);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_NE(GlobalLock(h), nullptr);
    EXPECT_EQ(seams::Calls(seams::Site::GlobalLock), 3u);
    GlobalUnlock(h);
    GlobalUnlock(h);
    GlobalFree(h);

    seams::ResetFaults();
    seams::FailNthAny(2);
    h = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(seams::CallsAny(), 2u);
    GlobalFree(h);
    seams::ResetFaults();
}

}  // namespace
