/*
 * Gathers the machine's figures from the platform layer into sys_siInfo and logs them. sysReportOS
 * drives the run: system version, processor, memory, then the disk, and last the copy to the
 * console variables. On the way texts are cut to their buffers, wide numbers are narrowed and
 * bytes become megabytes. The sysGet functions ask the platform afresh and do not touch
 * sys_siInfo.
 */
#include "Engine/Core/System/SystemReport.h"
#include "Engine/Core/System/SystemReportVariables.h"
#include "Engine/Core/System/ClockCalibration.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Platform/PlatformSystemInfo.h"
#include <cstring>

SSystemInfo sys_siInfo = {};

namespace {

// Cuts the source to fit and ends it with a zero: a 13-byte target takes at most 12 characters.
// ctTargetSize must be at least 1, as 0 would wrap round in the subtraction.
void CopyText(char *pchTarget, size_t ctTargetSize, const char *strSource) {
  const size_t ct = strnlen(strSource, ctTargetSize - 1);
  memcpy(pchTarget, strSource, ct);
  pchTarget[ct] = 0;
}

// A value above 0x7FFFFFFF would not fit the signed INDEX, so it stops there.
INDEX ClampToIndex(ULONG ul) { return ul > 0x7FFFFFFFUL ? 0x7FFFFFFF : (INDEX)ul; }

// Rounds down: 1572864 bytes, one and a half megabytes, give 1.
SQUAD BytesToMegabytes(UQUAD uqBytes) { return (SQUAD)(uqBytes / 1024 / 1024); }

const char *YesNo(BOOL b) { return b ? "Yes" : "No"; }

// The program's volume; the root volume when that cannot be read.
void ReadDisk(SSystemInfo &si) {
  // Stands until the volume can be read.
  si.si_ulVolumeSerial = (ULONG)(timGetSystemTime().value >> 32) & 0xFFFF;
  si.si_sqDiskFreeMB = 0;
  si.si_sqDiskTotalMB = 0;
  SPlatformDiskInfo di;
  const CString strAppDir = filGetSystemPath("");
  // The root is asked only when the first call fails. When both fail, the sizes stay 0 and the
  // serial stays the one made from the time.
  if (!pltGetDiskInfo(strAppDir, di) && !pltGetDiskInfo("/", di)) return;
  si.si_sqDiskFreeMB = BytesToMegabytes(di.di_uqFreeBytes);
  si.si_sqDiskTotalMB = BytesToMegabytes(di.di_uqTotalBytes);
  si.si_ulVolumeSerial = di.di_ulSerial;
}

}  // namespace

INDEX sysGetProcessorCount(void) { return pltGetProcessorCount(); }

SQUAD sysGetFreePhysicalMemory(void) {
  SPlatformMemoryInfo mi;
  if (!pltGetMemoryInfo(mi, nullptr)) return 0;
  // The count is unsigned, so it is capped before the cast; a huge one would otherwise come out
  // negative.
  return mi.mi_uqFreeBytes > (UQUAD)INT64_MAX ? INT64_MAX : (SQUAD)mi.mi_uqFreeBytes;
}

SQUAD sysGetTotalPhysicalMemory(void) {
  SPlatformMemoryInfo mi;
  if (!pltGetMemoryInfo(mi, nullptr)) return 0;
  return mi.mi_uqTotalBytes > (UQUAD)INT64_MAX ? INT64_MAX : (SQUAD)mi.mi_uqTotalBytes;
}

void sysWriteOSLines(const SSystemInfo &si) {
  if (si.si_achOSProduct[0] != 0) conLog("Name: %1\n", si.si_achOSProduct);
  conLog("Kernel: %1 (%2-bit)\n", si.si_achOSKernel, si.si_bOS64Bit ? 64 : 32);
  conLog("Version: %1.%2, build %3\n", si.si_iOSMajor, si.si_iOSMinor, si.si_iOSBuild);
  if (si.si_achOSServicePack[0] != 0) conLog("Misc: %1\n", si.si_achOSServicePack);
  conLog("\n");
}

void sysWriteCPULines(const SSystemInfo &si) {
  conLog("* CPU...\n");
  conLog("Vendor: %1\n", si.si_achCPUVendor);
  conLog("Type: %1, Family: %2, Model: %3, Stepping: %4\n", si.si_iCPUType, si.si_iCPUFamily, si.si_iCPUModel,
         si.si_iCPUStepping);
  const FLOAT fGHz = (FLOAT)si.si_iCPUMHz / 1000.0f;
  conLog("Clock: %1 GHz\n", fmtOption(fGHz, ".2f"));
  conLog("Cores: %1\n", si.si_ctProcessors);
  conLog("CMOV: %1\n", YesNo(si.si_bCPUHasCMOV));
  conLog("SSE: %1\n", YesNo(si.si_bCPUHasSSE));
  conLog("\n");
}

void sysWriteMemoryLines(const SSystemInfo &si) {
  conLog("* Memory...\n");
  conLog("Total physical memory: %1 MB\n", si.si_sqTotalMemoryMB);
  conLog("Free physical memory: %1 MB\n", si.si_sqFreeMemoryMB);
  conLog("\n");
}

void sysReportCPU(void) {
  SSystemInfo &si = sys_siInfo;
  SPlatformProcessorInfo pi;
  pltGetProcessorInfo(pi, nullptr);
  CopyText(si.si_achCPUVendor, sizeof(si.si_achCPUVendor), pi.pi_achVendor);
  si.si_iCPUType = ClampToIndex(pi.pi_ulType);
  si.si_iCPUFamily = ClampToIndex(pi.pi_ulFamily);
  si.si_iCPUModel = ClampToIndex(pi.pi_ulModel);
  si.si_iCPUStepping = ClampToIndex(pi.pi_ulStepping);
  si.si_bCPUHasCMOV = pi.pi_bCMOV;
  si.si_bCPUHasSSE = pi.pi_bSSE;
  // Divided down to whole megahertz before the cap: 2400000000 gives 2400, which sysWriteCPULines
  // prints as 2.40 GHz.
  const SQUAD sqMHz = sysMeasureCPUSpeed() / 1000000;
  si.si_iCPUMHz = sqMHz > 0x7FFFFFFF ? 0x7FFFFFFF : (INDEX)sqMHz;
  si.si_ctProcessors = sysGetProcessorCount();
  sysWriteCPULines(si);
}

void sysReportOS(void) {
  SSystemInfo &si = sys_siInfo;
  conLog("* OS...\n");
  SPlatformOSVersion ov;
  // A failure here costs only the system's own lines: its fields keep what they held, and the
  // processor, memory and disk are still reported.
  if (!pltGetOSVersion(ov, nullptr)) {
    conError("Error getting OS info: %1\n", ov.ov_achError);
  } else {
    si.si_iOSMajor = ClampToIndex(ov.ov_ulMajor);
    si.si_iOSMinor = ClampToIndex(ov.ov_ulMinor);
    // Keeps the low 16 bits instead of capping like the two lines above: 65537 would be stored as
    // 1.
    si.si_iOSBuild = (INDEX)(ov.ov_ulBuild & 0xFFFF);
    si.si_bOS64Bit = ov.ov_b64Bit;
    CopyText(si.si_achOSKernel, sizeof(si.si_achOSKernel), ov.ov_achKernel[0] != 0 ? ov.ov_achKernel : "(unknown)");
    CopyText(si.si_achOSProduct, sizeof(si.si_achOSProduct), ov.ov_achProduct);
    CopyText(si.si_achOSServicePack, sizeof(si.si_achOSServicePack), ov.ov_achMisc);
    sysWriteOSLines(si);
  }

  sysReportCPU();

  SPlatformMemoryInfo mi;
  pltGetMemoryInfo(mi, nullptr);
  si.si_sqTotalMemoryMB = BytesToMegabytes(mi.mi_uqTotalBytes);
  si.si_sqFreeMemoryMB = BytesToMegabytes(mi.mi_uqFreeBytes);
  sysWriteMemoryLines(si);

  ReadDisk(si);
  // Comes last because it copies values: a figure set after this call would not reach the console
  // variables.
  sysPublishSystemInfo(si);
}
