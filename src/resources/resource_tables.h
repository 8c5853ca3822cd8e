// The tables that make up the program's resource set, each defined in its own file.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/afx/resources.h"
#include "resource_ids.h"

extern const StringResource kStrings[];
extern const std::size_t kStringCount;
extern const MenuResource kMenus[];
extern const std::size_t kMenuCount;
extern const AcceleratorResource kAccelerators[];
extern const std::size_t kAcceleratorCount;
extern const ToolbarResource kToolbars[];
extern const std::size_t kToolbarCount;
extern const DialogResource kDialogs[];
extern const std::size_t kDialogCount;
extern const IconResource kIcons[];
extern const std::size_t kIconCount;
extern const VersionResource kVersion;

// The maker's notice, shown in the about box and carried by the version block.
inline constexpr char kMakersNotice[] = "Copyright (C) 2026 Vix SoftWare";
