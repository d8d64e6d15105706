#pragma once
// Constants and string settings of the graphics devices.

#include "Engine/Core/Startup/StaticRegistration.h"

// Profiling counter of the occlusion queries a device made.
IDENT_CONSTANT(gfx_idCreatedOcclusionQueries, "created occlusion queries");

// The graphics adapter's name, as the device information reports it.
extern CString sys_strGPUName;
