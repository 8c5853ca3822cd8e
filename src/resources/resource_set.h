// The program's resource set, which each of its entry points hands to the platform as it starts.
#pragma once

#include "platform/afx/resources.h"

const ResourceSet& OrvanResources();
