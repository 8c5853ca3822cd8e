#include "resource_tables.h"

const IconResource kIcons[] = {
    {IDR_MAINFRAME, ":/orvan/icon128-32.png", ":/orvan/icon128-16.png"},
    {IDR_ORVANTYPE, ":/orvan/icon129-32.png", ":/orvan/icon129-16.png"},
};
const std::size_t kIconCount = std::size(kIcons);
