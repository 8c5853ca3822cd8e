#include "resource_tables.h"

const ResourceSet& AfxGetResourceSet() {
    static const ResourceSet set{
        .strings = {kStrings, kStringCount},
        .menus = {},
        .accelerators = {},
        .toolbars = {},
        .dialogs = {},
        .icons = {},
        .version = {},
    };
    return set;
}
