#pragma once
// What the system says about the machine: the operating system's version,
// the processor, physical memory, the processors the process may run on and
// the free space of a volume. Every reader that takes a file path or a text
// does so to let a caller point it at another source; a missing, unreadable
// or malformed source never crashes a reader, it only leaves fields unknown.

#include "Engine/Base/Types.h"

#define PLT_SYSINFO_TEXT 128

struct SPlatformOSVersion {
  ULONG ov_ulMajor = 0;
  ULONG ov_ulMinor = 0;
  ULONG ov_ulBuild = 0;                       // the kernel's patch level
  BOOL ov_b64Bit = FALSE;                     // the system's architecture
  char ov_achKernel[PLT_SYSINFO_TEXT] = {};   // "Linux"
  char ov_achProduct[PLT_SYSINFO_TEXT] = {};  // the distribution's name; may be empty
  char ov_achMisc[PLT_SYSINFO_TEXT] = {};     // the kernel's build description; may be empty
  char ov_achError[PLT_SYSINFO_TEXT] = {};    // why the query failed
};

// Fills the version from the kernel and the product name from an os-release
// file (the system's own when the path is null). False, with the error text
// set, when the kernel cannot be asked; a missing os-release file only leaves
// the product empty.
BOOL pltGetOSVersion(SPlatformOSVersion &ov, const char *strOSReleasePath);
// Major, minor and patch numbers of a kernel release text such as
// "6.1.0-18-amd64"; numbers that are missing or not digits read as 0.
void pltParseKernelRelease(const char *strRelease, ULONG &ulMajor, ULONG &ulMinor, ULONG &ulBuild);
// The distribution's name from os-release text (PRETTY_NAME, else NAME), its
// quotes and escapes removed and cut to the buffer. False, with an empty
// buffer, when the text names none.
BOOL pltParseOSRelease(const char *strText, char *pchName, size_t ctNameSize);

struct SPlatformProcessorInfo {
  char pi_achVendor[13] = {};  // 12 characters and the terminator
  ULONG pi_ulType = 0;
  ULONG pi_ulFamily = 0;
  ULONG pi_ulModel = 0;
  ULONG pi_ulStepping = 0;
  BOOL pi_bCMOV = FALSE;
  BOOL pi_bSSE = FALSE;
};

// The processor's identification: from the processor itself where it can be
// asked, else from cpuinfo text read from the path (the system's own when
// null). False when neither source gives it; the fields are then zero.
BOOL pltGetProcessorInfo(SPlatformProcessorInfo &pi, const char *strCPUInfoPath);
// Decodes the registers of the identification leaves 0 (vendor in EBX, EDX,
// ECX) and 1 (signature in EAX, features in EDX).
void pltDecodeProcessorID(ULONG ulEBX0, ULONG ulEDX0, ULONG ulECX0, ULONG ulEAX1, ULONG ulEDX1,
                          SPlatformProcessorInfo &pi);
// Reads the first processor's block of cpuinfo text ("vendor_id", "cpu
// family", "model", "stepping", "flags"). False when the text has no vendor.
BOOL pltParseCPUInfo(const char *strText, SPlatformProcessorInfo &pi);

struct SPlatformMemoryInfo {
  UQUAD mi_uqTotalBytes = 0;
  UQUAD mi_uqFreeBytes = 0;  // available to programs without swapping
};

// Physical memory from meminfo text read from the path (the system's own when
// null), else from the kernel's statistics call. False when neither answers.
BOOL pltGetMemoryInfo(SPlatformMemoryInfo &mi, const char *strMemInfoPath);
// "MemTotal" and "MemAvailable" (else "MemFree") of meminfo text. False unless
// both a total and a free amount were read.
BOOL pltParseMemInfo(const char *strText, SPlatformMemoryInfo &mi);

// Processors the process may run on: the set bits among the first 32 of its
// affinity mask; at least 1.
INDEX pltGetProcessorCount(void);

struct SPlatformDiskInfo {
  UQUAD di_uqFreeBytes = 0;   // free to an unprivileged user
  UQUAD di_uqTotalBytes = 0;
  ULONG di_ulSerial = 0;      // the low 32 bits of the volume's identifier
};

// The volume that holds the path. False when it cannot be asked.
BOOL pltGetDiskInfo(const char *strPath, SPlatformDiskInfo &di);

// Reads a small text file (files under /proc report no size, so it reads
// until the end) into the buffer, at most ctBufferSize - 1 bytes, and ends it
// with a terminator. Zero bytes in the file end the text there. False, with
// an empty buffer, when the file cannot be opened or read.
BOOL pltReadSmallTextFile(const char *strPath, char *pchBuffer, size_t ctBufferSize);
