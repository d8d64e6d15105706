#pragma once
// The description of the machine that start-up writes into the log: the
// operating system, the processor and memory; and the figures behind it,
// kept for other parts of the engine.

#include "Engine/Base/Types.h"

#define SYS_INFO_TEXT 128

// What the report found. Written by sysReportOS; zero and empty until then
// and for anything the system would not tell.
struct SSystemInfo {
  // Operating system.
  INDEX si_iOSMajor;
  INDEX si_iOSMinor;
  INDEX si_iOSBuild;                        // 16 bits of the build number
  BOOL si_bOS64Bit;
  char si_achOSKernel[SYS_INFO_TEXT];       // the kernel family
  char si_achOSProduct[SYS_INFO_TEXT];      // the product name; may be empty
  char si_achOSServicePack[SYS_INFO_TEXT];  // further version text; may be empty
  // Processor.
  char si_achCPUVendor[13];
  INDEX si_iCPUType;
  INDEX si_iCPUFamily;
  INDEX si_iCPUModel;
  INDEX si_iCPUStepping;
  BOOL si_bCPUHasCMOV;
  BOOL si_bCPUHasSSE;
  INDEX si_iCPUMHz;
  INDEX si_ctProcessors;
  // Physical memory in megabytes.
  SQUAD si_sqTotalMemoryMB;
  SQUAD si_sqFreeMemoryMB;
  // The program's volume, in megabytes.
  SQUAD si_sqDiskFreeMB;
  SQUAD si_sqDiskTotalMB;
  ULONG si_ulVolumeSerial;
};

extern SSystemInfo sys_siInfo;

// Writes the report: the operating system, sysReportCPU, memory; then reads
// the program's volume (not logged). Called once by the core main.
void sysReportOS(void);
// Writes the processor part (measuring the processor clock).
void sysReportCPU(void);

// Processors the process may run on (the first 32 of its affinity mask).
INDEX sysGetProcessorCount(void);
// Physical memory in bytes; 0 when the system will not say.
SQUAD sysGetFreePhysicalMemory(void);
SQUAD sysGetTotalPhysicalMemory(void);

// The report's parts, each from the figures given.
void sysWriteOSLines(const SSystemInfo &si);
void sysWriteCPULines(const SSystemInfo &si);
void sysWriteMemoryLines(const SSystemInfo &si);
