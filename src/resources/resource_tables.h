// The tables that make up the program's resource set, each defined in its own file.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/afx/resources.h"
#include "resource_ids.h"

extern const StringResource kStrings[];
extern const std::size_t kStringCount;
