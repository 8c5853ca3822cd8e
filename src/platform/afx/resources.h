// The forms of the program's resources: strings, menus, accelerator tables, toolbars, dialogs,
// icons and the version block. The program hands its set over once, as it starts.
#pragma once

#include <span>

#include "platform/win/types.h"

struct StringResource {
    UINT id;
    const char* text;
};

// A menu is a flat list: a Popup entry opens a submenu, which an End entry closes.
enum class MenuEntryKind : unsigned char { Command, Separator, Popup, End };
struct MenuEntryResource {
    MenuEntryKind kind;
    UINT id;
    const char* text;
    bool grayed;
};
struct MenuResource {
    UINT id;
    std::span<const MenuEntryResource> entries;
};

struct AccelEntryResource {
    BYTE flags;  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
    WORD key;    // a virtual key
    WORD command;
};
struct AcceleratorResource {
    UINT id;
    std::span<const AccelEntryResource> entries;
};

struct ToolbarResource {
    UINT id;
    int buttonWidth;
    int buttonHeight;
    std::span<const UINT> items;  // command identifiers; 0 stands for a separator
    const char* bitmap;           // path of the image strip in the embedded resources
};

enum class DialogControlKind : unsigned char { Icon, Text, DefaultButton, Button };
struct DialogControlResource {
    DialogControlKind kind;
    UINT id;
    int x, y, cx, cy;  // dialog units
    const char* text;  // for an icon, unused
    UINT icon;         // icon resource of an Icon control
    DWORD style;
};
struct DialogResource {
    UINT id;
    const char* caption;
    const char* font;
    int pointSize;
    int x, y, cx, cy;  // dialog units
    DWORD style;
    std::span<const DialogControlResource> controls;
};

struct IconResource {
    UINT id;
    const char* large;  // 32 x 32, path in the embedded resources
    const char* small;  // 16 x 16
};

struct VersionResource {
    const char* fileVersion;
    const char* productVersion;
    WORD language;
    WORD codePage;
    const char* fileDescription;
    const char* internalName;
    const char* originalFilename;
    const char* productName;
    const char* companyName;
    const char* legalCopyright;
    const char* legalTrademarks;
};

struct ResourceSet {
    std::span<const StringResource> strings;
    std::span<const MenuResource> menus;
    std::span<const AcceleratorResource> accelerators;
    std::span<const ToolbarResource> toolbars;
    std::span<const DialogResource> dialogs;
    std::span<const IconResource> icons;
    VersionResource version;
};

// Makes `set`, which must live as long as the process, the one that every lookup reads. Until
// a set is handed over, lookups find nothing.
void AfxSetResourceSet(const ResourceSet& set);
const ResourceSet& AfxGetResourceSet();

const char* AfxFindString(UINT id);
const MenuResource* AfxFindMenu(UINT id);
const AcceleratorResource* AfxFindAccelerators(UINT id);
const ToolbarResource* AfxFindToolbar(UINT id);
const DialogResource* AfxFindDialog(UINT id);
const IconResource* AfxFindIcon(UINT id);
