// The program's resource set: menus, keys, toolbar, about box and pictures, checked against each
// other and against the strings that the framework shows for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "resources/resource_set.h"
#include "resources/resource_tables.h"

namespace {

bool IsScrollCommand(UINT id) { return id >= ID_SCROLL_UP && id <= ID_SCROLL_RIGHT; }

std::vector<std::string> TopLevelPopups(const MenuResource& menu) {
    std::vector<std::string> popups;
    int depth = 0;
    for (const MenuEntryResource& e : menu.entries) {
        if (e.kind == MenuEntryKind::Popup && depth++ == 0) popups.emplace_back(e.text);
        if (e.kind == MenuEntryKind::End) --depth;
    }
    return popups;
}

std::vector<UINT> MenuCommands(const MenuResource& menu) {
    std::vector<UINT> ids;
    for (const MenuEntryResource& e : menu.entries)
        if (e.kind == MenuEntryKind::Command) ids.push_back(e.id);
    return ids;
}

const AccelEntryResource* FindKey(const AcceleratorResource& table, BYTE modifiers, WORD key) {
    for (const AccelEntryResource& e : table.entries)
        if ((e.flags & (FSHIFT | FCONTROL | FALT)) == modifiers && e.key == key) return &e;
    return nullptr;
}

// Every command that the user can send from the menus, the keys or the toolbar.
std::set<UINT> ReachableCommands() {
    std::set<UINT> ids;
    for (const MenuResource& menu : AfxGetResourceSet().menus)
        for (UINT id : MenuCommands(menu)) ids.insert(id);
    for (const AcceleratorResource& table : AfxGetResourceSet().accelerators)
        for (const AccelEntryResource& e : table.entries) ids.insert(e.command);
    for (const ToolbarResource& bar : AfxGetResourceSet().toolbars)
        for (UINT id : bar.items)
            if (id != ID_SEPARATOR) ids.insert(id);
    return ids;
}

TEST(ResourceStrings, EveryReachableCommandHasItsPromptButTheScrollCommands) {
    for (UINT id : ReachableCommands()) {
        SCOPED_TRACE(id);
        if (IsScrollCommand(id))
            EXPECT_EQ(AfxFindString(id), nullptr);
        else
            EXPECT_NE(AfxFindString(id), nullptr);
    }
    EXPECT_EQ(AfxFindString(ID_EMBOSS), std::string("エンボス加工を施します"));
}

TEST(ResourceMenus, PopupsOfBothMenusInOrder) {
    ASSERT_NE(AfxFindMenu(IDR_MAINFRAME), nullptr);
    ASSERT_NE(AfxFindMenu(IDR_ORVANTYPE), nullptr);
    EXPECT_EQ(TopLevelPopups(*AfxFindMenu(IDR_MAINFRAME)),
              (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
    EXPECT_EQ(TopLevelPopups(*AfxFindMenu(IDR_ORVANTYPE)),
              (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "編集(&E)", "画像効果", "回転(&R)", "明るさ", "表示(&V)",
                                        "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"}));
}

TEST(ResourceMenus, EveryEntrySitsInABalancedPopup) {
    for (const MenuResource& menu : AfxGetResourceSet().menus) {
        SCOPED_TRACE(menu.id);
        int depth = 0;
        for (const MenuEntryResource& e : menu.entries) {
            if (e.kind == MenuEntryKind::End) {
                --depth;
                ASSERT_GE(depth, 0);
            } else {
                EXPECT_TRUE(e.kind == MenuEntryKind::Popup || depth > 0) << "entry outside any popup";
                EXPECT_EQ(e.text == nullptr, e.kind == MenuEntryKind::Separator);
                if (e.kind == MenuEntryKind::Popup) ++depth;
            }
        }
        EXPECT_EQ(depth, 0);
    }
}

TEST(ResourceMenus, OnlyTheRecentFilePlaceholderIsGreyed) {
    for (const MenuResource& menu : AfxGetResourceSet().menus) {
        SCOPED_TRACE(menu.id);
        int greyed = 0;
        for (const MenuEntryResource& e : menu.entries)
            if (e.grayed) {
                ++greyed;
                EXPECT_EQ(e.id, ID_FILE_MRU_FILE1);
                EXPECT_STREQ(e.text, "最近使ったﾌｧｲﾙ");
            }
        EXPECT_EQ(greyed, 1);
    }
}

TEST(ResourceMenus, DocumentMenuOffersEveryEffectOnceAndTheMainMenuNone) {
    const std::vector<UINT> doc = MenuCommands(*AfxFindMenu(IDR_ORVANTYPE));
    const std::vector<UINT> main = MenuCommands(*AfxFindMenu(IDR_MAINFRAME));
    for (UINT id : {ID_MOSAIC, ID_BRIGHTER, ID_DARKER, ID_MIRROR, ID_FLIP, ID_ROTATE180, ID_GRAYSCALE, ID_THRESHOLD,
                    ID_DITHER, ID_NEGATIVE, ID_BLUR, ID_SHARPEN, ID_EMBOSS, ID_FOURWAY}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(std::count(doc.begin(), doc.end(), id), 1);
        EXPECT_EQ(std::count(main.begin(), main.end(), id), 0);
    }
    for (const MenuEntryResource& e : AfxFindMenu(IDR_ORVANTYPE)->entries)
        if (e.id == ID_EMBOSS) {
            EXPECT_STREQ(e.text, "エンボス(&E)");
        }
}

// A shortcut named after a tab in an item's text must be a key of the same set that sends the
// item's command.
TEST(ResourceMenus, ShortcutsShownInItemsAreKeysOfTheirSet) {
    int shortcuts = 0;
    for (const MenuResource& menu : AfxGetResourceSet().menus) {
        const AcceleratorResource* keys = AfxFindAccelerators(menu.id);
        ASSERT_NE(keys, nullptr);
        for (const MenuEntryResource& e : menu.entries) {
            const char* tab = e.text == nullptr ? nullptr : std::strchr(e.text, '\t');
            if (tab == nullptr) continue;
            SCOPED_TRACE(e.text);
            ++shortcuts;
            // Modifiers, each followed by a plus, then one key or a key alone; + and - stand for
            // their keys.
            std::string rest = tab + 1;
            BYTE modifiers = 0;
            for (const auto& [name, flag] : {std::pair<std::string, BYTE>{"Ctrl+", FCONTROL}, {"Shift+", FSHIFT},
                                             {"Alt+", FALT}})
                if (rest.size() > name.size() && rest.starts_with(name)) {
                    modifiers |= flag;
                    rest.erase(0, name.size());
                }
            ASSERT_EQ(rest.size(), 1u);
            const WORD vk = rest == "+" ? VK_OEM_PLUS : rest == "-" ? VK_OEM_MINUS : WORD(rest[0]);
            const AccelEntryResource* key = FindKey(*keys, modifiers, vk);
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->command, e.id);
        }
    }
    // The main frame's two; the document's nine, the zoom's four, paste as new, the quarter
    // turns, the resize, select all and crop.
    EXPECT_EQ(shortcuts, 2 + 9 + 4 + 1 + 2 + 1 + 2);
}

TEST(ResourceAccelerators, TablesHoldExactlyTheirKeys) {
    const AcceleratorResource* main = AfxFindAccelerators(IDR_MAINFRAME);
    const AcceleratorResource* doc = AfxFindAccelerators(IDR_ORVANTYPE);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(main->entries.size(), 17u);
    EXPECT_EQ(doc->entries.size(), 42u);
    for (const AcceleratorResource* table : {main, doc}) {
        std::set<std::pair<int, WORD>> seen;
        for (const AccelEntryResource& e : table->entries)
            EXPECT_TRUE(seen.insert({e.flags & (FSHIFT | FCONTROL | FALT), e.key}).second)
                << "key " << e.key << " twice in table " << table->id;
    }
    for (const AccelEntryResource& e : main->entries) EXPECT_EQ(e.flags & (FVIRTKEY | FNOINVERT), FVIRTKEY);
    for (const AccelEntryResource& e : doc->entries)
        EXPECT_EQ(e.flags & (FVIRTKEY | FNOINVERT), FVIRTKEY | FNOINVERT);

    struct Key {
        const AcceleratorResource* table;
        BYTE modifiers;
        WORD key;
        UINT command;
    };
    const Key keys[] = {
        {main, FALT, VK_BACK, ID_EDIT_UNDO},
        {main, FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {main, FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {main, FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {main, 0, VK_F6, ID_NEXT_PANE},
        {main, FSHIFT, VK_F6, ID_PREV_PANE},
        {doc, 0, VK_UP, ID_SCROLL_UP},
        {doc, FCONTROL, VK_UP, ID_SCROLL_UP_FAST},
        {doc, 0, VK_DOWN, ID_SCROLL_DOWN},
        {doc, FCONTROL, VK_DOWN, ID_SCROLL_DOWN_FAST},
        {doc, 0, VK_LEFT, ID_SCROLL_LEFT},
        {doc, FCONTROL, VK_LEFT, ID_SCROLL_LEFT_FAST},
        {doc, 0, VK_RIGHT, ID_SCROLL_RIGHT},
        {doc, FCONTROL, VK_RIGHT, ID_SCROLL_RIGHT_FAST},
        {doc, 0, VK_PRIOR, ID_BRIGHTER},
        {doc, 0, VK_NEXT, ID_DARKER},
        {doc, FALT, VK_BACK, ID_EDIT_UNDO},
        {doc, FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {main, FCONTROL, 'Y', ID_EDIT_REDO},
        {main, FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
        {doc, FCONTROL, 'Y', ID_EDIT_REDO},
        {doc, FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
        {doc, FCONTROL, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
        {doc, FCONTROL | FSHIFT, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
        {doc, FCONTROL, VK_OEM_MINUS, ID_VIEW_ZOOM_OUT},
        {doc, FCONTROL, '0', ID_VIEW_ZOOM_ACTUAL},
        {doc, 0, 'F', ID_VIEW_ZOOM_FIT},
        {main, FCONTROL | FSHIFT, 'V', ID_EDIT_PASTE_NEW},
        {doc, FCONTROL | FSHIFT, 'V', ID_EDIT_PASTE_NEW},
        {doc, FCONTROL, 'R', ID_ROTATE90},
        {doc, FCONTROL | FSHIFT, 'R', ID_ROTATE270},
        {doc, FCONTROL | FALT, 'I', ID_RESIZE},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(testing::Message() << "table " << k.table->id << " key " << k.key);
        const AccelEntryResource* e = FindKey(*k.table, k.modifiers, k.key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->command, k.command);
    }
    // The main frame's table has none of the document's keys.
    for (WORD key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT}) {
        EXPECT_EQ(FindKey(*main, 0, key), nullptr);
        EXPECT_EQ(FindKey(*main, FCONTROL, key), nullptr);
    }
}

TEST(ResourceToolbar, ElevenItemsWithThreeSeparatorsAndAStrip) {
    const ToolbarResource* bar = AfxFindToolbar(IDR_MAINFRAME);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->buttonWidth, 16);
    EXPECT_EQ(bar->buttonHeight, 15);
    EXPECT_EQ(std::vector<UINT>(bar->items.begin(), bar->items.end()),
              (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY,
                                 ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT}));
    ASSERT_NE(bar->bitmap, nullptr);
    EXPECT_STREQ(bar->bitmap, ":/orvan/toolbar.png");
    // A button's tooltip is its prompt's second line.
    for (UINT id : bar->items)
        if (id != ID_SEPARATOR) {
            EXPECT_NE(std::strchr(AfxFindString(id), '\n'), nullptr) << id;
        }
}

TEST(ResourceDialogs, AboutBoxLayout) {
    const DialogResource* about = AfxFindDialog(IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->caption, "orvanのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_STREQ(about->font, "ＭＳ Ｐゴシック");
    EXPECT_EQ(about->pointSize, 9);
    EXPECT_EQ(std::tie(about->x, about->y, about->cx, about->cy), std::make_tuple(0, 0, 235, 55));
    EXPECT_EQ(about->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);

    struct Control {
        DialogControlKind kind;
        UINT id;
        int x, y, cx, cy;
        const char* text;
        DWORD style;
    };
    const Control expected[] = {
        {DialogControlKind::Icon, IDC_STATIC, 11, 17, 20, 20, nullptr, 0},
        {DialogControlKind::Text, IDC_STATIC, 40, 10, 119, 8, "Orvan Version 1.0", SS_NOPREFIX | WS_GROUP},
        {DialogControlKind::Text, IDC_STATIC, 40, 25, 119, 8, "Copyright (C) 2026 Vix SoftWare", WS_GROUP},
        {DialogControlKind::DefaultButton, UINT(IDOK), 178, 7, 50, 14, "OK", WS_TABSTOP | WS_GROUP},
    };
    ASSERT_EQ(about->controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const DialogControlResource& c = about->controls[i];
        const Control& e = expected[i];
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(std::tie(c.x, c.y, c.cx, c.cy), std::tie(e.x, e.y, e.cx, e.cy));
        if (e.text != nullptr) {
            EXPECT_STREQ(c.text, e.text);
        }
        EXPECT_EQ(c.style, e.style);
    }
    EXPECT_EQ(about->controls[0].icon, IDR_MAINFRAME);
    EXPECT_NE(AfxFindIcon(about->controls[0].icon), nullptr);
}

TEST(ResourceVersion, JapaneseUnicodeBlockCarryingTheAboutBoxNotice) {
    const VersionResource& v = AfxGetResourceSet().version;
    EXPECT_STREQ(v.fileVersion, "1, 0, 0, 1");
    EXPECT_STREQ(v.productVersion, "1, 0, 0, 1");
    EXPECT_EQ(v.language, 0x0411);
    EXPECT_EQ(v.codePage, 1200);
    EXPECT_STREQ(v.fileDescription, "orvan MFC ｱﾌﾟﾘｹｰｼｮﾝ");
    EXPECT_STREQ(v.originalFilename, "orvan.EXE");
    EXPECT_STREQ(v.companyName, "");
    EXPECT_STREQ(v.legalTrademarks, "");
    EXPECT_STREQ(v.legalCopyright, AfxFindDialog(IDD_ABOUTBOX)->controls[2].text);
}

// Width, height, bit depth and colour type from the header of an embedded picture's source file.
struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0;
};
PngHeader ReadPngHeader(const char* resourcePath) {
    // The embedded resources are the files of the images folder under the prefix /orvan.
    const std::string prefix = ":/orvan/";
    PngHeader h;
    if (std::string(resourcePath).rfind(prefix, 0) != 0) {
        ADD_FAILURE() << resourcePath << " is not an embedded picture";
        return h;
    }
    const std::string file = std::string(ORVAN_SOURCE_DIR) + "/src/resources/images/" + (resourcePath + prefix.size());
    std::ifstream in(file, std::ios::binary);
    unsigned char b[26] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    if (!in || std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) {
        ADD_FAILURE() << file << " is not a PNG file";
        return h;
    }
    auto be32 = [&](int at) { return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]; };
    h.width = be32(16);
    h.height = be32(20);
    h.depth = b[24];
    h.colourType = b[25];
    return h;
}

// Every picture is drawn in 16 colours: four-bit palette images.
void ExpectPicture(const char* path, std::uint32_t width, std::uint32_t height) {
    SCOPED_TRACE(path);
    const PngHeader h = ReadPngHeader(path);
    EXPECT_EQ(h.width, width);
    EXPECT_EQ(h.height, height);
    EXPECT_EQ(h.depth, 4);
    EXPECT_EQ(h.colourType, 3);
}

TEST(ResourcePictures, IconsAndStripExistWithTheirSizes) {
    for (UINT id : {IDR_MAINFRAME, IDR_ORVANTYPE}) {
        const IconResource* icon = AfxFindIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        ExpectPicture(icon->large, 32, 32);
        ExpectPicture(icon->small, 16, 16);
    }
    const ToolbarResource* bar = AfxFindToolbar(IDR_MAINFRAME);
    ASSERT_NE(bar, nullptr);
    const auto buttons = std::count_if(bar->items.begin(), bar->items.end(), [](UINT id) { return id != 0; });
    ExpectPicture(bar->bitmap, std::uint32_t(buttons * bar->buttonWidth), std::uint32_t(bar->buttonHeight));
}

}  // namespace

// The platform reads whichever set it was handed, and nothing of the program's own otherwise.
TEST(ResourceSet, LookupsReadTheSetHandedOver) {
    static const StringResource strings[] = {{7, "seven"}};
    ResourceSet small{};
    small.strings = strings;
    struct Restore {
        ~Restore() { AfxSetResourceSet(OrvanResources()); }
    } restore;
    AfxSetResourceSet(small);
    EXPECT_STREQ(AfxFindString(7), "seven");
    EXPECT_EQ(AfxFindString(AFX_IDS_APP_TITLE), nullptr);
    EXPECT_EQ(AfxFindMenu(IDR_MAINFRAME), nullptr);
    AfxSetResourceSet(OrvanResources());
    EXPECT_STREQ(AfxFindString(AFX_IDS_APP_TITLE), "orvan");
}
