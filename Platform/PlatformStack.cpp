#include "Platform/PlatformStack.h"
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#define STACK_MAXFRAMES 256

__attribute__((noinline)) INDEX pltCollectStack(void **apvAddresses, INDEX ctMax, INDEX ctSkip) {
  if (apvAddresses == nullptr || ctMax <= 0) return 0;
  if (ctSkip < 0) ctSkip = 0;
  // Entry 0 is this function itself.
  // A sanitizer's wrapper around the system's walk adds frames of its own
  // first, so the walk starts at the frame that returns to our caller.
  const INDEX ctExtra = 4;
  const INDEX ctWanted = ctMax + ctSkip + 1 + ctExtra;
  void *apv[STACK_MAXFRAMES];
  const INDEX ctGot = backtrace(apv, ctWanted < STACK_MAXFRAMES ? ctWanted : STACK_MAXFRAMES);
  void *const pvCaller = __builtin_return_address(0);
  INDEX iFirst = 1;
  for (INDEX i = 0; i < ctGot && i <= ctExtra + 1; i++) {
    if (apv[i] == pvCaller) {
      iFirst = i;
      break;
    }
  }
  INDEX ct = 0;
  for (INDEX i = iFirst + ctSkip; i < ctGot && ct < ctMax; i++) apvAddresses[ct++] = apv[i];
  return ct;
}

namespace {
// The main program, whose name the system gives as the command typed
// (argv[0]) rather than as a path: its load address and its real path.
struct SMainProgram {
  const void *mp_pvBase = nullptr;
  char mp_achPath[4096] = "";

  SMainProgram() {
    // The first object listed is the main program; it starts at its lowest
    // loaded segment.
    dl_iterate_phdr([](dl_phdr_info *pdi, size_t, void *pvData) -> int {
      uintptr_t uiLowest = UINTPTR_MAX;
      for (int i = 0; i < pdi->dlpi_phnum; i++) {
        if (pdi->dlpi_phdr[i].p_type == PT_LOAD && pdi->dlpi_phdr[i].p_vaddr < uiLowest) {
          uiLowest = pdi->dlpi_phdr[i].p_vaddr;
        }
      }
      if (uiLowest != UINTPTR_MAX) *(const void **)pvData = (const void *)(pdi->dlpi_addr + uiLowest);
      return 1;
    }, &mp_pvBase);
    pltGetExecutablePath(mp_achPath, sizeof(mp_achPath));
  }
};
}  // namespace

static const SMainProgram &GetMainProgram(void) {
  static const SMainProgram mp;
  return mp;
}

BOOL pltDescribeCodeAddress(const void *pv, SCodeAddressInfo &cai) {
  cai = SCodeAddressInfo{nullptr, nullptr, nullptr, nullptr};
  Dl_info dli;
  if (pv == nullptr || dladdr(pv, &dli) == 0 || dli.dli_fbase == nullptr) return FALSE;
  cai.cai_strModule = dli.dli_fname;
  const SMainProgram &mp = GetMainProgram();
  if (dli.dli_fbase == mp.mp_pvBase && mp.mp_achPath[0] != 0) cai.cai_strModule = mp.mp_achPath;
  cai.cai_pvModule = dli.dli_fbase;
  if (dli.dli_sname != nullptr) {
    cai.cai_strSymbol = dli.dli_sname;
    cai.cai_pvSymbol = dli.dli_saddr;
  }
  return TRUE;
}

INDEX pltGetExecutablePath(char *strBuffer, INDEX ctSize) {
  if (strBuffer == nullptr || ctSize <= 0) return 0;
  strBuffer[0] = 0;
  const ssize_t ct = readlink("/proc/self/exe", strBuffer, (size_t)ctSize);
  if (ct <= 0 || ct >= ctSize) {
    strBuffer[0] = 0;
    return 0;
  }
  strBuffer[ct] = 0;
  return (INDEX)ct;
}

// The section header table of an ELF file: the index and start of the first
// section whose loaded range holds the address (relative to the load bias).
static BOOL FindSectionInElf(int iFile, uintptr_t uiAddress, ULONG &ulSection, ULONG &ulOffset) {
  Elf64_Ehdr eh;
  if (pread(iFile, &eh, sizeof(eh), 0) != (ssize_t)sizeof(eh)) return FALSE;
  if (memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return FALSE;
  if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shoff == 0) return FALSE;
  ulSection = 0;
  ulOffset = 0;
  // Index 0 is the null section, so the table's index is already the
  // section's number counted from 1.
  for (ULONG i = 1; i < eh.e_shnum; i++) {
    Elf64_Shdr sh;
    if (pread(iFile, &sh, sizeof(sh), (off_t)(eh.e_shoff + (UQUAD)i * sizeof(sh))) != (ssize_t)sizeof(sh)) {
      return FALSE;
    }
    if (!(sh.sh_flags & SHF_ALLOC) || sh.sh_size == 0) continue;
    if (uiAddress >= sh.sh_addr && uiAddress - sh.sh_addr < sh.sh_size) {
      ulSection = (ULONG)i;
      ulOffset = (ULONG)(uiAddress - sh.sh_addr);
      return TRUE;
    }
  }
  return TRUE;
}

BOOL pltFindCodeSection(const void *pv, SCodeSectionInfo &csi) {
  Dl_info dli;
  link_map *plm = nullptr;
  if (pv == nullptr || dladdr1(pv, &dli, (void **)&plm, RTLD_DL_LINKMAP) == 0 || plm == nullptr) return FALSE;
  const SMainProgram &mp = GetMainProgram();
  const char *strPath = dli.dli_fname;
  if (dli.dli_fbase == mp.mp_pvBase && mp.mp_achPath[0] != 0) strPath = mp.mp_achPath;
  if (strPath == nullptr || strPath[0] == 0) return FALSE;
  const int iFile = open(strPath, O_RDONLY | O_CLOEXEC);
  if (iFile < 0) return FALSE;
  ULONG ulSection = 0, ulOffset = 0;
  const BOOL bRead = FindSectionInElf(iFile, (uintptr_t)pv - (uintptr_t)plm->l_addr, ulSection, ulOffset);
  close(iFile);
  if (!bRead) return FALSE;
  snprintf(csi.csi_achModule, sizeof(csi.csi_achModule), "%s", strPath);
  csi.csi_ulSection = ulSection;
  csi.csi_ulOffset = ulOffset;
  return TRUE;
}
