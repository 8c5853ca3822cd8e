#include "resource_tables.h"

namespace {

constexpr BYTE V = FVIRTKEY;
constexpr BYTE C = FVIRTKEY | FCONTROL;
constexpr BYTE S = FVIRTKEY | FSHIFT;
constexpr BYTE A = FVIRTKEY | FALT;
constexpr BYTE CS = FVIRTKEY | FCONTROL | FSHIFT;

// The main frame's keys, in effect everywhere.
constexpr AccelEntryResource kMainKeys[] = {
    {C, 'N', ID_FILE_NEW},
    {C, 'O', ID_FILE_OPEN},
    {C, 'S', ID_FILE_SAVE},
    {C, 'P', ID_FILE_PRINT},
    {C, 'Z', ID_EDIT_UNDO},
    {C, 'X', ID_EDIT_CUT},
    {C, 'C', ID_EDIT_COPY},
    {C, 'V', ID_EDIT_PASTE},
    {A, VK_BACK, ID_EDIT_UNDO},
    {S, VK_DELETE, ID_EDIT_CUT},
    {C, VK_INSERT, ID_EDIT_COPY},
    {S, VK_INSERT, ID_EDIT_PASTE},
    {C | FSHIFT, 'V', ID_EDIT_PASTE_NEW},
    {V, VK_F6, ID_NEXT_PANE},
    {S, VK_F6, ID_PREV_PANE},
    {C, 'Y', ID_EDIT_REDO},
    {CS, 'Z', ID_EDIT_REDO},
};

// The document windows' keys, looked up before the main frame's; none highlights the menu bar.
constexpr BYTE N = FNOINVERT;
constexpr AccelEntryResource kDocumentKeys[] = {
    {C | N, 'C', ID_EDIT_COPY},
    {C | N, 'N', ID_FILE_NEW},
    {C | N, 'O', ID_FILE_OPEN},
    {C | N, 'P', ID_FILE_PRINT},
    {C | N, 'S', ID_FILE_SAVE},
    {C | N, 'V', ID_EDIT_PASTE},
    {C | S | N, 'V', ID_EDIT_PASTE_NEW},
    {C | N, 'R', ID_ROTATE90},
    {C | S | N, 'R', ID_ROTATE270},
    {C | A | N, 'I', ID_RESIZE},
    {C | N, 'A', ID_EDIT_SELECT_ALL},
    {C | S | N, 'X', ID_CROP},
    {S | N, VK_RIGHT, ID_SELECT_GROW_RIGHT},
    {S | N, VK_LEFT, ID_SELECT_SHRINK_RIGHT},
    {S | N, VK_DOWN, ID_SELECT_GROW_DOWN},
    {S | N, VK_UP, ID_SELECT_SHRINK_DOWN},
    {V | N, VK_ESCAPE, ID_SELECT_NONE},
    {A | N, VK_BACK, ID_EDIT_UNDO},
    {S | N, VK_DELETE, ID_EDIT_CUT},
    {V | N, VK_DOWN, ID_SCROLL_DOWN},
    {C | N, VK_DOWN, ID_SCROLL_DOWN_FAST},
    {V | N, VK_F6, ID_NEXT_PANE},
    {S | N, VK_F6, ID_PREV_PANE},
    {C | N, VK_INSERT, ID_EDIT_COPY},
    {S | N, VK_INSERT, ID_EDIT_PASTE},
    {V | N, VK_LEFT, ID_SCROLL_LEFT},
    {C | N, VK_LEFT, ID_SCROLL_LEFT_FAST},
    {V | N, VK_NEXT, ID_DARKER},
    {V | N, VK_PRIOR, ID_BRIGHTER},
    {V | N, VK_RIGHT, ID_SCROLL_RIGHT},
    {C | N, VK_RIGHT, ID_SCROLL_RIGHT_FAST},
    {V | N, VK_UP, ID_SCROLL_UP},
    {C | N, VK_UP, ID_SCROLL_UP_FAST},
    {C | N, 'X', ID_EDIT_CUT},
    {C | N, 'Z', ID_EDIT_UNDO},
    {C | N, 'Y', ID_EDIT_REDO},
    {CS | N, 'Z', ID_EDIT_REDO},
    // Zoom: Ctrl with the + key, shifted or not, or with the keypad's; Ctrl with - or 0; F.
    {C | N, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
    {C | S | N, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
    {C | N, VK_OEM_MINUS, ID_VIEW_ZOOM_OUT},
    {C | N, '0', ID_VIEW_ZOOM_ACTUAL},
    {V | N, 'F', ID_VIEW_ZOOM_FIT},
};

}  // namespace

const AcceleratorResource kAccelerators[] = {
    {IDR_MAINFRAME, kMainKeys},
    {IDR_ORVANTYPE, kDocumentKeys},
};
const std::size_t kAcceleratorCount = std::size(kAccelerators);
