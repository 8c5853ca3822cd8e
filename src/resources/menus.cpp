#include "resource_tables.h"

namespace {

using K = MenuEntryKind;

constexpr MenuEntryResource Popup(const char* text) { return {K::Popup, 0, text, false}; }
constexpr MenuEntryResource Item(const char* text, UINT id) { return {K::Command, id, text, false}; }
constexpr MenuEntryResource kSeparator{K::Separator, 0, nullptr, false};
constexpr MenuEntryResource kEnd{K::End, 0, nullptr, false};
// The framework replaces this item by the recent-file entries.
constexpr MenuEntryResource kRecentFiles{K::Command, ID_FILE_MRU_FILE1, "最近使ったﾌｧｲﾙ", true};

// Shown while no document window is active.
constexpr MenuEntryResource kMainMenu[] = {
    Popup("ﾌｧｲﾙ(&F)"),
    Item("新規作成(&N)\tCtrl+N", ID_FILE_NEW),
    Item("開く(&O)...\tCtrl+O", ID_FILE_OPEN),
    kSeparator,
    Item("ﾌﾟﾘﾝﾀの設定(&R)...", ID_FILE_PRINT_SETUP),
    kSeparator,
    kRecentFiles,
    kSeparator,
    Item("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", ID_APP_EXIT),
    kEnd,
    Popup("表示(&V)"),
    Item("ﾂｰﾙ ﾊﾞｰ(&T)", ID_VIEW_TOOLBAR),
    Item("ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR),
    kEnd,
    Popup("ﾍﾙﾌﾟ(&H)"),
    Item("orvan のﾊﾞｰｼﾞｮﾝ情報(&A)...", ID_APP_ABOUT),
    kEnd,
};

// Shown while a document window is active.
constexpr MenuEntryResource kDocumentMenu[] = {
    Popup("ﾌｧｲﾙ(&F)"),
    Item("新規作成(&N)\tCtrl+N", ID_FILE_NEW),
    Item("開く(&O)...\tCtrl+O", ID_FILE_OPEN),
    Item("閉じる(&C)", ID_FILE_CLOSE),
    Item("上書き保存(&S)\tCtrl+S", ID_FILE_SAVE),
    Item("名前を付けて保存(&A)...", ID_FILE_SAVE_AS),
    kSeparator,
    Item("印刷(&P)...\tCtrl+P", ID_FILE_PRINT),
    Item("印刷ﾌﾟﾚﾋﾞｭｰ(&V)", ID_FILE_PRINT_PREVIEW),
    Item("ﾌﾟﾘﾝﾀの設定(&R)...", ID_FILE_PRINT_SETUP),
    kSeparator,
    kRecentFiles,
    kSeparator,
    Item("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", ID_APP_EXIT),
    kEnd,
    Popup("編集(&E)"),
    Item("元に戻す(&U)\tCtrl+Z", ID_EDIT_UNDO),
    Item("やり直し(&R)\tCtrl+Y", ID_EDIT_REDO),
    kSeparator,
    Item("切り取り(&T)\tCtrl+X", ID_EDIT_CUT),
    Item("ｺﾋﾟｰ(&C)\tCtrl+C", ID_EDIT_COPY),
    Item("貼り付け(&P)\tCtrl+V", ID_EDIT_PASTE),
    Item("新しいｳｨﾝﾄﾞｳに貼り付け(&W)\tCtrl+Shift+V", ID_EDIT_PASTE_NEW),
    kSeparator,
    Item("すべて選択(&A)\tCtrl+A", ID_EDIT_SELECT_ALL),
    Item("切り抜き(&K)\tCtrl+Shift+X", ID_CROP),
    kEnd,
    Popup("画像効果"),
    Item("モザイク(&M)", ID_MOSAIC),
    Item("ネガポジ反転(&R)", ID_NEGATIVE),
    Item("ぼかし(&N)", ID_BLUR),
    Item("シャープ(&S)", ID_SHARPEN),
    Item("エンボス(&E)", ID_EMBOSS),
    kSeparator,
    Item("グレースケール(&G)", ID_GRAYSCALE),
    Item("二値化(&H)", ID_THRESHOLD),
    Item("ディザ拡散(&D)", ID_DITHER),
    kSeparator,
    Item("4分割(&4)", ID_FOURWAY),
    Item("サイズ変更(&Z)...\tCtrl+Alt+I", ID_RESIZE),
    kEnd,
    Popup("回転(&R)"),
    Item("左右反転(&V)", ID_MIRROR),
    Item("上下反転(&H)", ID_FLIP),
    kSeparator,
    Item("180°回転(&R)", ID_ROTATE180),
    Item("右に90°回転(&T)\tCtrl+R", ID_ROTATE90),
    Item("左に90°回転(&L)\tCtrl+Shift+R", ID_ROTATE270),
    kEnd,
    Popup("明るさ"),
    Item("明るく", ID_BRIGHTER),
    Item("暗く", ID_DARKER),
    kEnd,
    Popup("表示(&V)"),
    Item("ﾂｰﾙ ﾊﾞｰ(&T)", ID_VIEW_TOOLBAR),
    Item("ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR),
    kSeparator,
    Item("拡大(&I)\tCtrl++", ID_VIEW_ZOOM_IN),
    Item("縮小(&O)\tCtrl+-", ID_VIEW_ZOOM_OUT),
    Item("等倍表示(&A)\tCtrl+0", ID_VIEW_ZOOM_ACTUAL),
    Item("ｳｨﾝﾄﾞｳに合わせる(&F)\tF", ID_VIEW_ZOOM_FIT),
    kEnd,
    // The framework appends the open document windows to this popup.
    Popup("ｳｨﾝﾄﾞｳ(&W)"),
    Item("新しいｳｨﾝﾄﾞｳを開く(&N)", ID_WINDOW_NEW),
    Item("重ねて表示(&C)", ID_WINDOW_CASCADE),
    Item("並べて表示(&T)", ID_WINDOW_TILE_HORZ),
    Item("ｱｲｺﾝの整列(&A)", ID_WINDOW_ARRANGE),
    kEnd,
    Popup("ﾍﾙﾌﾟ(&H)"),
    Item("orvan のﾊﾞｰｼﾞｮﾝ情報(&A)...", ID_APP_ABOUT),
    kEnd,
};

}  // namespace

const MenuResource kMenus[] = {
    {IDR_MAINFRAME, kMainMenu},
    {IDR_ORVANTYPE, kDocumentMenu},
};
const std::size_t kMenuCount = std::size(kMenus);
