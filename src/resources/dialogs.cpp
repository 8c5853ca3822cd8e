#include "resource_tables.h"

namespace {

using K = DialogControlKind;

constexpr DialogControlResource kAboutControls[] = {
    {K::Icon, IDC_STATIC, 11, 17, 20, 20, nullptr, IDR_MAINFRAME, 0},
    {K::Text, IDC_STATIC, 40, 10, 119, 8, "Orvan Version 1.0", 0, SS_NOPREFIX | WS_GROUP},
    {K::Text, IDC_STATIC, 40, 25, 119, 8, kMakersNotice, 0, WS_GROUP},
    {K::DefaultButton, IDOK, 178, 7, 50, 14, "OK", 0, WS_TABSTOP | WS_GROUP},
};

}  // namespace

const DialogResource kDialogs[] = {
    {IDD_ABOUTBOX, "orvanのﾊﾞｰｼﾞｮﾝ情報", "ＭＳ Ｐゴシック", 9, 0, 0, 235, 55,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, kAboutControls},
};
const std::size_t kDialogCount = std::size(kDialogs);
