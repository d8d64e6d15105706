#pragma once
// The running program's code as reports see it: return addresses on the
// calling thread's stack, the module and symbol that hold a code address,
// and the executable's own path.

#include "Engine/Base/Types.h"

// Fills up to ctMax return addresses, innermost first, starting with the
// caller of this function after skipping ctSkip further frames. Returns how
// many were filled; the rest of the array is not touched. Negative counts
// count as 0.
INDEX pltCollectStack(void **apvAddresses, INDEX ctMax, INDEX ctSkip);

// What the system knows about a code address. Texts stay valid while the
// module stays loaded; a part that is unknown is null.
struct SCodeAddressInfo {
  const char *cai_strModule;   // path of the module that holds the address
  const void *cai_pvModule;    // where the module is loaded
  const char *cai_strSymbol;   // nearest symbol below the address (not demangled)
  const void *cai_pvSymbol;    // its address
};
// False (and everything null) when the address lies in no loaded module.
BOOL pltDescribeCodeAddress(const void *pv, SCodeAddressInfo &cai);

// The executable's path as the system gives it; empty when unknown. Writes at
// most ctSize bytes with the terminator and returns the length (cut paths are
// reported as empty).
INDEX pltGetExecutablePath(char *strBuffer, INDEX ctSize);

// Where a code address lies in its module's file: the module's path and the
// 1-based number of the first section of the module's ELF file that holds
// the address, with the address's offset from that section's start. False,
// with the outputs untouched, when no loaded module holds the address or its
// file cannot be read; a module that holds it in no section gives section 0
// and offset 0 with its path. Reads only the file's headers.
struct SCodeSectionInfo {
  char csi_achModule[4096];
  ULONG csi_ulSection;
  ULONG csi_ulOffset;
};
BOOL pltFindCodeSection(const void *pv, SCodeSectionInfo &csi);
