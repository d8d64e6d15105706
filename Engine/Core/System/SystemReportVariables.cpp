/*
 * Mirrors the report's figures in globals that the reflection block declares as constant console
 * variables. They hold the starting values below until sysPublishSystemInfo copies an SSystemInfo
 * over them. A further figure therefore needs a global, a record in the block and a line in that
 * copy.
 */
#include "Engine/Core/System/SystemReportVariables.h"
#include "Engine/Core/System/SystemReport.h"
#include "Engine/Reflection/Declare/Declare.h"

CString sys_strOSKernel = "(unknown)";
INDEX sys_iOSMajor = 0;
INDEX sys_iOSMinor = 0;
INDEX sys_iOSBuild = 0;
CString sys_strCPUVendor = "(not detected)";
INDEX sys_iCPUFamily = 0;
INDEX sys_iCPUMHz = 0;
INDEX sys_ctCPUCores = 0;
SLONG sys_slRAMPhysMB = 0;
SLONG sys_slRAMFreeMB = 0;
SLONG sys_slHDDSizeMB = 0;
SLONG sys_slHDDFreeMB = 0;
ULONG sys_ulHDDMisc = 0;

static constexpr ULONG ulReadOnly = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_CONSTANT;
static constexpr SDeclRecord _adrSystemReport[] = {
  MD_GLOBAL(sys_strOSKernel, "CString").Flags(ulReadOnly),
  MD_GLOBAL(sys_iOSMajor, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(sys_iOSMinor, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(sys_iOSBuild, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(sys_strCPUVendor, "CString").Flags(ulReadOnly),
  MD_GLOBAL(sys_iCPUFamily, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(sys_iCPUMHz, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(sys_ctCPUCores, "INDEX").Flags(ulReadOnly),
  MD_GLOBAL(sys_slRAMPhysMB, "SLONG").Flags(ulReadOnly),
  MD_GLOBAL(sys_slRAMFreeMB, "SLONG").Flags(ulReadOnly),
  MD_GLOBAL(sys_slHDDSizeMB, "SLONG").Flags(ulReadOnly),
  MD_GLOBAL(sys_slHDDFreeMB, "SLONG").Flags(ulReadOnly),
  MD_GLOBAL(sys_ulHDDMisc, "ULONG").Flags(ulReadOnly),
};
MD_DECLARE_BLOCK("Core", "Core/SystemReportVariables", _adrSystemReport);

// Brings a 64-bit count into the range 0 to 0x7FFFFFFF: 3000000000 becomes 2147483647 and -5
// becomes 0.
static SLONG Megabytes(SQUAD sqMB) { return sqMB > 0x7FFFFFFF ? 0x7FFFFFFF : (sqMB < 0 ? 0 : (SLONG)sqMB); }

void sysPublishSystemInfo(const SSystemInfo &si) {
  // An empty text leaves the present value standing, so a reader sees "(unknown)" and not a blank.
  if (si.si_achOSKernel[0] != 0) sys_strOSKernel = si.si_achOSKernel;
  sys_iOSMajor = si.si_iOSMajor;
  sys_iOSMinor = si.si_iOSMinor;
  sys_iOSBuild = si.si_iOSBuild;
  if (si.si_achCPUVendor[0] != 0) sys_strCPUVendor = si.si_achCPUVendor;
  // Numbers are copied without such a test, so one the report could not find shows as the 0 it has
  // in the structure.
  sys_iCPUFamily = si.si_iCPUFamily;
  sys_iCPUMHz = si.si_iCPUMHz;
  sys_ctCPUCores = si.si_ctProcessors;
  sys_slRAMPhysMB = Megabytes(si.si_sqTotalMemoryMB);
  sys_slRAMFreeMB = Megabytes(si.si_sqFreeMemoryMB);
  sys_slHDDSizeMB = Megabytes(si.si_sqDiskTotalMB);
  sys_slHDDFreeMB = Megabytes(si.si_sqDiskFreeMB);
  sys_ulHDDMisc = si.si_ulVolumeSerial;
}
