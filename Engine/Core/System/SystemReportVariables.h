#pragma once
// The system report's figures as console variables, for the console and for
// scripts (the quality auto-detection reads them). Read-only: the report
// writes them. The graphics adapter's figures belong to the graphics device.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

struct SSystemInfo;

extern CString sys_strOSKernel;   // "(unknown)" until reported
extern INDEX sys_iOSMajor;
extern INDEX sys_iOSMinor;
extern INDEX sys_iOSBuild;
extern CString sys_strCPUVendor;  // "(not detected)" until reported
extern INDEX sys_iCPUFamily;
extern INDEX sys_iCPUMHz;
extern INDEX sys_ctCPUCores;
extern SLONG sys_slRAMPhysMB;
extern SLONG sys_slRAMFreeMB;
extern SLONG sys_slHDDSizeMB;
extern SLONG sys_slHDDFreeMB;
extern ULONG sys_ulHDDMisc;       // the volume's serial number

// Copies the report's figures into the variables (megabytes capped at the
// largest SLONG). sysReportOS calls it when it has read everything.
void sysPublishSystemInfo(const SSystemInfo &si);
