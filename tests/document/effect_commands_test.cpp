#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/image_commands.h"
#include "effects/effects.h"
#include "platform/win/seams.h"
#include "platform/win/window.h"
#include "resources/resource_ids.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace {

// A window that only counts the repaints asked of it.
class CountingWindow : public WindowImpl {
public:
    void Invalidate(const RECT* rect, bool erase) override {
        ++invalidations;
        wholeArea = rect == nullptr;
        erased = erase;
    }
    RECT ClientRect() const override { return {0, 0, 10, 10}; }
    void SetScrollInfo(int, const SCROLLINFO&, bool) override {}
    bool GetScrollInfo(int, SCROLLINFO&) const override { return false; }
    void Show(int) override {}
    void Update() override {}
    int invalidations = 0;
    bool wholeArea = false;
    bool erased = true;
};

using Block = std::vector<std::uint8_t>;

// What each command must do to a block, from the routines themselves.
struct Expected {
    UINT id;
    bool newBlock;
    std::function<void(const Block& in, Block& out, std::uint32_t w, std::uint32_t h)> apply;
};

std::vector<Expected> ExpectedEffects() {
    auto inPlace = [](void (*f)(std::uint8_t*, std::uint32_t, std::uint32_t)) {
        return [f](const Block&, Block& out, std::uint32_t w, std::uint32_t h) { f(out.data(), w, h); };
    };
    auto newBlock = [](void (*f)(const std::uint8_t*, std::uint8_t*, std::uint32_t, std::uint32_t)) {
        return [f](const Block& in, Block& out, std::uint32_t w, std::uint32_t h) {
            std::fill(out.begin(), out.end(), 0);
            f(in.data(), out.data(), w, h);
        };
    };
    return {
        {ID_MOSAIC, false, [](const Block&, Block& out, auto w, auto h) { MosaicBits(out.data(), w, h, 10); }},
        {ID_NEGATIVE, false, inPlace(NegativeBits)},
        {ID_BLUR, true, newBlock(BlurBits)},
        {ID_SHARPEN, true, newBlock(SharpenBits)},
        {ID_EMBOSS, true,
         [](const Block& in, Block& out, auto w, auto h) {
             std::fill(out.begin(), out.end(), 0);
             EmbossBits(in.data(), out.data(), w, h, 3, 3);
         }},
        {ID_GRAYSCALE, false, inPlace(GrayScaleBits)},
        {ID_THRESHOLD, false, [](const Block&, Block& out, auto w, auto h) { ThresholdBits(out.data(), w, h, 128); }},
        {ID_DITHER, false, inPlace(DitherBits)},
        {ID_FOURWAY, true, newBlock(FourWayBits)},
        {ID_MIRROR, false, inPlace(MirrorBits)},
        {ID_FLIP, false, inPlace(FlipBits)},
        {ID_ROTATE180, false,
         [](const Block&, Block& out, auto w, auto h) {
             MirrorBits(out.data(), w, h);
             FlipBits(out.data(), w, h);
         }},
        {ID_BRIGHTER, false, inPlace(BrightenBits)},
        {ID_DARKER, false, inPlace(DarkenBits)},
    };
}

class EffectCommands : public testing::Test {
protected:
    void SetUp() override {
        seams::ClearMessageLog();
        seams::ResetFaults();
        hwnd_ = RegisterWindow(&window_);
    }
    void TearDown() override {
        UnregisterWindow(hwnd_);
        seams::ResetFaults();
    }
    CountingWindow window_;
    HWND hwnd_ = nullptr;
};

TEST_F(EffectCommands, EachCommandRunsItsRoutineAndRepaintsWithoutErasing) {
    const std::uint32_t w = 13, h = 11;
    const Block source = testpix::RandomBlock(w, h, 42, 0x5A);
    for (const Expected& e : ExpectedEffects()) {
        SCOPED_TRACE(e.id);
        COrvanDoc doc;
        doc.m_hWndView = hwnd_;
        testbmp::Fill(doc, w, h, source);
        window_.invalidations = 0;
        const HGLOBAL oldHandle = doc.m_hBits;
        const seams::Live before = seams::LiveObjects();

        ASSERT_TRUE(doc.OnCmdMsg(e.id, nullptr));

        Block expected = source;
        e.apply(source, expected, w, h);
        EXPECT_TRUE(testpix::SameBlock(expected.data(), doc.m_pBits, w, h));
        EXPECT_EQ(doc.m_hBits != oldHandle, e.newBlock);
        // The table tells the command-line tool and the history the same.
        ASSERT_NE(FindCommand(e.id), nullptr);
        EXPECT_EQ(FindCommand(e.id)->kind == CommandKind::NewBlock, e.newBlock) << FindCommand(e.id)->name;
        EXPECT_EQ(seams::LiveObjects(), before);
        EXPECT_EQ(window_.invalidations, 1);
        EXPECT_TRUE(window_.wholeArea);
        EXPECT_FALSE(window_.erased);
        EXPECT_EQ(doc.m_nWidth, LONG(w));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(seams::MessageLog().empty());
    }
}

// The table holds the commands above and no other; a self-inverse one, run twice, gives the block
// back, which is all that an undo of it keeps.
TEST_F(EffectCommands, TheTableHoldsEachCommandOnceWithItsKind) {
    std::vector<UINT> ids;
    for (const Expected& e : ExpectedEffects()) ids.push_back(e.id);
    std::vector<UINT> rows;
    for (const ImageCommand& command : ImageCommands()) {
        rows.push_back(command.id);
        EXPECT_EQ(FindCommand(std::string_view(command.name)), &command);
        EXPECT_EQ(command.kind == CommandKind::NewBlock, command.newBlock != nullptr) << command.name;
        EXPECT_EQ(command.kind == CommandKind::NewBlock, command.inPlace == nullptr) << command.name;
        if (command.kind != CommandKind::SelfInverse) continue;
        const std::uint32_t w = 9, h = 7;
        const Block source = testpix::RandomBlock(w, h, 3, 0x11);
        Block block = source;
        command.inPlace(block.data(), w, h, command.args);
        EXPECT_NE(block, source) << command.name;
        command.inPlace(block.data(), w, h, command.args);
        EXPECT_EQ(block, source) << command.name;
    }
    EXPECT_EQ(rows, ids);
}

TEST_F(EffectCommands, AWordOfTheCommandLineNamesACommand) {
    CommandCall call{};
    ASSERT_TRUE(ParseCommandCall("emboss", call));
    EXPECT_EQ(call.command, FindCommand(ID_EMBOSS));
    EXPECT_EQ(call.args, (CommandArgs{3, 3, 0, 0}));
    for (const char* word : {"", "sepia", "Blur", "blur=3", "blur ", "=blur"})
        EXPECT_FALSE(ParseCommandCall(word, call)) << word;
}

TEST_F(EffectCommands, OnAnEmptyDocumentNothingHappens) {
    for (const ImageCommand& effect : ImageCommands()) {
        COrvanDoc doc;
        doc.m_hWndView = hwnd_;
        window_.invalidations = 0;
        seams::ResetFaults();
        EXPECT_TRUE(doc.Run(effect).Ok());
        EXPECT_EQ(seams::CallsAny(), 0u) << effect.name;
        EXPECT_EQ(doc.m_hBits, nullptr);
        EXPECT_EQ(window_.invalidations, 0) << effect.name;
    }
}

TEST_F(EffectCommands, WithoutANewBlockTheImageStaysAndTheUserIsTold) {
    const Block source = testpix::RandomBlock(6, 5, 7, 0x33);
    for (const Expected& e : ExpectedEffects()) {
        if (!e.newBlock) continue;
        for (seams::Site site : {seams::Site::GlobalAlloc, seams::Site::GlobalLock}) {
            SCOPED_TRACE(std::to_string(e.id) + " " + seams::SiteName(site));
            seams::ClearMessageLog();
            COrvanDoc doc;
            doc.m_hWndView = hwnd_;
            testbmp::Fill(doc, 6, 5, source);
            const HGLOBAL handle = doc.m_hBits;
            const seams::Live before = seams::LiveObjects();
            window_.invalidations = 0;
            seams::ResetFaults();
            seams::FailNth(site, 1);
            const Result result = doc.Run(*FindCommand(e.id));
            EXPECT_EQ(result.failure, Result::Failure::NoMemory);
            EXPECT_EQ(doc.m_hBits, handle);
            EXPECT_TRUE(seams::MessageLog().empty());
            // The editor's command tells the user, with the error report's beep and box.
            seams::FailNth(site, 1);
            ASSERT_TRUE(doc.OnCmdMsg(e.id, nullptr));
            EXPECT_EQ(doc.m_hBits, handle);
            EXPECT_TRUE(testpix::SameBlock(source.data(), doc.m_pBits, 6, 5));
            EXPECT_EQ(seams::LiveObjects(), before);
            EXPECT_EQ(window_.invalidations, 0);
            ASSERT_EQ(seams::MessageLog().size(), 2u);
            EXPECT_EQ(seams::MessageLog()[1].text, "メモリーが足りません");
        }
    }
}

TEST_F(EffectCommands, AreEnabledWhetherOrNotThereIsAnImage) {
    COrvanDoc doc;
    for (const ImageCommand& effect : ImageCommands()) {
        CCmdUI ui;
        ui.m_nID = effect.id;
        ui.m_bEnabled = FALSE;
        EXPECT_TRUE(ui.DoUpdate(&doc, TRUE));
        EXPECT_TRUE(ui.m_bEnabled) << effect.name;
    }
}

TEST_F(EffectCommands, SavingIsDisabledWhileThereIsNoImage) {
    for (UINT id : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        COrvanDoc doc;
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(&doc, TRUE);
        EXPECT_FALSE(ui.m_bEnabled);
        testbmp::Fill(doc, 1, 1, {});
        ui.DoUpdate(&doc, TRUE);
        EXPECT_TRUE(ui.m_bEnabled);
        EXPECT_FALSE(doc.OnCmdMsg(id, nullptr));  // the framework carries the command out
    }
}

}  // namespace
