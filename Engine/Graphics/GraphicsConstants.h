#pragma once
// Constants and string settings of the graphics devices.

#include "Engine/Core/Startup/StaticRegistration.h"

// Profiling counter of the occlusion queries a device made.
IDENT_CONSTANT(gfx_idCreatedOcclusionQueries, "created occlusion queries");

// The graphics adapter as the device in use reports it: its name and its PCI
// vendor and device identifiers (0 where the driver does not tell them).
extern CString sys_strGPUName;
extern INDEX sys_iGPUVendorID;
extern INDEX sys_iGPUDeviceID;
// A device fills them when it initialises.
void gfxPublishGpuIdentity(const char *strName, ULONG ulVendorID, ULONG ulDeviceID);
