#include "resource_set.h"

#include "resource_tables.h"

const ResourceSet& OrvanResources() {
    static const ResourceSet set{
        .strings = {kStrings, kStringCount},
        .menus = {kMenus, kMenuCount},
        .accelerators = {kAccelerators, kAcceleratorCount},
        .toolbars = {kToolbars, kToolbarCount},
        .dialogs = {kDialogs, kDialogCount},
        .icons = {kIcons, kIconCount},
        .version = kVersion,
    };
    return set;
}
