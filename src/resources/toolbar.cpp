#include "resource_tables.h"

namespace {

// The strip holds one image per button, in button order; separators take none.
constexpr UINT kMainButtons[] = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY,
    ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT,
};

}  // namespace

const ToolbarResource kToolbars[] = {
    {IDR_MAINFRAME, 16, 15, kMainButtons, ":/orvan/toolbar.png"},
};
const std::size_t kToolbarCount = std::size(kToolbars);
