/*
 * Describes the running Linux machine: system release, processor, memory, usable processor count
 * and disk space. The getters fetch raw data through system calls, CPUID or small text files and
 * pass it to parsers that work on plain strings or register values, so those parsers can run
 * without the real system. Text goes through ForEachLine and SplitLine, which hand out pointer and
 * length pairs into the caller's buffer, and the result is copied out before that buffer goes
 * away. No state is kept between calls; the output structures are reset before they are filled.
 */
#include "Platform/PlatformSystemInfo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

// Enough for the first processor's block of cpuinfo and all of meminfo.
#define PLT_PROCFILE_BUFFER 16384

namespace {

// Cuts the source to fit and terminates the target whenever it has any room. The source needs no
// terminator of its own, which lets slices of a larger text be passed; the two ranges must not
// overlap.
void CopyText(char *pchTarget, size_t ctTargetSize, const char *pchSource, size_t ctSource) {
  if (ctTargetSize == 0) return;
  const size_t ctCopy = ctSource < ctTargetSize - 1 ? ctSource : ctTargetSize - 1;
  memcpy(pchTarget, pchSource, ctCopy);
  pchTarget[ctCopy] = 0;
}

// The carriage return counts as blank so that lines ending in CR LF are trimmed properly. The
// newline is absent because ForEachLine has already taken it off.
BOOL IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }
BOOL IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads a decimal number at the pointer and moves past it. False when there
// is no digit or the number does not fit in 64 bits.
BOOL ReadDecimal(const char *&pch, UQUAD &uqValue) {
  if (!IsDigit(*pch)) return FALSE;
  UQUAD uq = 0;
  for (; IsDigit(*pch); pch++) {
    const UQUAD uqDigit = (UQUAD)(*pch - '0');
    // Tests before multiplying, since the product could wrap. With uq at 1844674407370955161 a
    // digit 5 still passes and gives the largest 64-bit value, while a digit 6 lowers the limit to
    // 1844674407370955160 and fails. On that failure uqValue is untouched and the pointer stays at
    // the offending digit.
    if (uq > (~0ULL - uqDigit) / 10) return FALSE;
    uq = uq * 10 + uqDigit;
  }
  uqValue = uq;
  return TRUE;
}

// A number as a 32-bit value, saturated; 0 when there is no digit.
ULONG ReadSmallNumber(const char *&pch) {
  UQUAD uq = 0;
  for (; IsDigit(*pch); pch++) {
    // Growth stops once the value has passed 32 bits, so uq cannot wrap however many digits
    // follow. The loop still consumes them, leaving the pointer behind the whole number.
    if (uq <= 0xFFFFFFFFULL) uq = uq * 10 + (UQUAD)(*pch - '0');
  }
  return uq > 0xFFFFFFFFULL ? 0xFFFFFFFFUL : (ULONG)uq;
}

// One "key: value" line of a /proc text. The key and the value are trimmed;
// false for a line without a colon.
struct SKeyValue {
  // Both pointers lead into the parsed text and are not terminated, so they must be used with
  // their lengths and only while that text exists.
  const char *kv_pchKey;
  size_t kv_ctKey;
  const char *kv_pchValue;
  size_t kv_ctValue;
};

BOOL SplitLine(const char *pchLine, size_t ctLine, char chSeparator, SKeyValue &kv) {
  // Splits at the first separator only; later ones stay in the value, so "A=b=c" gives the key "A"
  // and the value "b=c".
  const char *pchSeparator = (const char *)memchr(pchLine, chSeparator, ctLine);
  if (pchSeparator == nullptr) return FALSE;
  const char *pchKeyEnd = pchSeparator;
  while (pchKeyEnd > pchLine && IsBlank(pchKeyEnd[-1])) pchKeyEnd--;
  const char *pchKey = pchLine;
  while (pchKey < pchKeyEnd && IsBlank(*pchKey)) pchKey++;
  const char *pchValue = pchSeparator + 1;
  const char *pchEnd = pchLine + ctLine;
  while (pchValue < pchEnd && IsBlank(*pchValue)) pchValue++;
  while (pchEnd > pchValue && IsBlank(pchEnd[-1])) pchEnd--;
  kv = {pchKey, (size_t)(pchKeyEnd - pchKey), pchValue, (size_t)(pchEnd - pchValue)};
  return TRUE;
}

BOOL KeyIs(const SKeyValue &kv, const char *strKey) {
  // Compares the whole key, so "model" does not match the line "model name".
  return kv.kv_ctKey == strlen(strKey) && memcmp(kv.kv_pchKey, strKey, kv.kv_ctKey) == 0;
}

// Calls the function for every line of the text until it returns false.
template<class F> void ForEachLine(const char *strText, F fLine) {
  if (strText == nullptr) return;
  const char *pch = strText;
  // A newline at the very end of the text yields no extra empty line, but empty lines in between
  // are passed on with length 0. The CPU parser relies on those to see where a block ends.
  while (*pch != 0) {
    const char *pchEnd = strchr(pch, '\n');
    const size_t ct = pchEnd != nullptr ? (size_t)(pchEnd - pch) : strlen(pch);
    if (!fLine(pch, ct)) return;
    if (pchEnd == nullptr) return;
    pch = pchEnd + 1;
  }
}

// A value as a terminated text, for the number readers.
ULONG ValueNumber(const SKeyValue &kv) {
  char ach[32];
  CopyText(ach, sizeof(ach), kv.kv_pchValue, kv.kv_ctValue);
  const char *pch = ach;
  // Reading stops at the first character that is not a digit, and a value without a leading digit
  // counts as 0.
  return ReadSmallNumber(pch);
}

// Whether a space-separated list holds the word.
BOOL HasWord(const char *pchList, size_t ctList, const char *strWord) {
  const size_t ctWord = strlen(strWord);
  size_t i = 0;
  while (i < ctList) {
    while (i < ctList && IsBlank(pchList[i])) i++;
    const size_t iStart = i;
    while (i < ctList && !IsBlank(pchList[i])) i++;
    // Compares complete words, so "sse" is not found in a list that holds only "sse2" or "ssse3".
    if (i - iStart == ctWord && memcmp(pchList + iStart, strWord, ctWord) == 0) return TRUE;
  }
  return FALSE;
}

// A meminfo amount in bytes ("16318424 kB"). False when it is not a number or
// does not fit in 64 bits.
BOOL ReadMemoryAmount(const SKeyValue &kv, UQUAD &uqBytes) {
  char ach[64];
  CopyText(ach, sizeof(ach), kv.kv_pchValue, kv.kv_ctValue);
  const char *pch = ach;
  UQUAD uq = 0;
  if (!ReadDecimal(pch, uq)) return FALSE;
  while (IsBlank(*pch)) pch++;
  // A bare number is taken as bytes. "16318424 kB" becomes 16318424 * 1024 = 16710066176; any
  // other unit is refused rather than misread.
  UQUAD uqUnit = 1;
  if (strcmp(pch, "kB") == 0) {
    uqUnit = 1024;
  } else if (*pch != 0) {
    return FALSE;
  }
  if (uq > ~0ULL / uqUnit) return FALSE;
  uqBytes = uq * uqUnit;
  return TRUE;
}

// The os-release value with its quotes and escapes removed.
void UnquoteValue(const SKeyValue &kv, char *pchName, size_t ctNameSize) {
  // Needs a target of at least one byte, because the terminator is written in every case.
  const char *pch = kv.kv_pchValue;
  size_t ct = kv.kv_ctValue;
  char chQuote = 0;
  if (ct > 0 && (pch[0] == '"' || pch[0] == '\'')) {
    chQuote = pch[0];
    pch++;
    ct--;
  }
  size_t iOut = 0;
  for (size_t i = 0; i < ct && iOut + 1 < ctNameSize; i++) {
    char ch = pch[i];
    // The matching closing quote ends the value, and whatever follows it is dropped.
    if (chQuote != 0 && ch == chQuote) break;
    // A backslash makes the next character literal, so an escaped quote does not end the value:
    // "A\"B" gives A"B. Inside single quotes the backslash is an ordinary character, as in the
    // shell.
    if (ch == '\\' && chQuote != '\'' && i + 1 < ct) ch = pch[++i];
    pchName[iOut++] = ch;
  }
  pchName[iOut] = 0;
}

UQUAD SaturatedProduct(UQUAD uqA, UQUAD uqB) {
  // The 128-bit product cannot overflow. 2^60 blocks of 4096 bytes would be 2^72, which is
  // returned as the largest 64-bit value instead of a wrapped small one.
  const unsigned __int128 uq = (unsigned __int128)uqA * uqB;
  return uq > (unsigned __int128)~0ULL ? ~0ULL : (UQUAD)uq;
}

}  // namespace

BOOL pltReadSmallTextFile(const char *strPath, char *pchBuffer, size_t ctBufferSize) {
  if (pchBuffer == nullptr || ctBufferSize == 0) return FALSE;
  pchBuffer[0] = 0;
  if (strPath == nullptr) return FALSE;
  const int iFile = open(strPath, O_RDONLY | O_CLOEXEC);
  if (iFile < 0) return FALSE;
  size_t ctRead = 0;
  BOOL bOK = TRUE;
  // Files under /proc may deliver their text in several short reads, so reading goes on until the
  // end of file or a full buffer. A longer file is cut without an error; one byte is kept for the
  // terminator.
  while (ctRead < ctBufferSize - 1) {
    const ssize_t ct = read(iFile, pchBuffer + ctRead, ctBufferSize - 1 - ctRead);
    if (ct < 0) {
      if (errno == EINTR) continue;
      bOK = FALSE;
      break;
    }
    if (ct == 0) break;
    ctRead += (size_t)ct;
  }
  close(iFile);
  // A failed read leaves an empty text, never a partial one.
  pchBuffer[bOK ? ctRead : 0] = 0;
  return bOK;
}

void pltParseKernelRelease(const char *strRelease, ULONG &ulMajor, ULONG &ulMinor, ULONG &ulBuild) {
  ulMajor = ulMinor = ulBuild = 0;
  if (strRelease == nullptr) return;
  ULONG *apul[3] = {&ulMajor, &ulMinor, &ulBuild};
  const char *pch = strRelease;
  // "6.8.0-45-generic" gives 6, 8 and 0, ending at the hyphen. "5.15" gives 5 and 15, and the
  // build keeps the 0 set at the start.
  for (INDEX i = 0; i < 3; i++) {
    if (!IsDigit(*pch)) return;
    *apul[i] = ReadSmallNumber(pch);
    if (*pch != '.') return;
    pch++;
  }
}

BOOL pltParseOSRelease(const char *strText, char *pchName, size_t ctNameSize) {
  if (pchName == nullptr || ctNameSize == 0) return FALSE;
  pchName[0] = 0;
  char achPretty[PLT_SYSINFO_TEXT] = {};
  char achName[PLT_SYSINFO_TEXT] = {};
  ForEachLine(strText, [&](const char *pchLine, size_t ctLine) -> BOOL {
    SKeyValue kv;
    if (!SplitLine(pchLine, ctLine, '=', kv)) return TRUE;
    // A repeated key overwrites the earlier value, so the last one counts.
    if (KeyIs(kv, "PRETTY_NAME")) UnquoteValue(kv, achPretty, sizeof(achPretty));
    if (KeyIs(kv, "NAME")) UnquoteValue(kv, achName, sizeof(achName));
    return TRUE;
  });
  // NAME is the fallback when PRETTY_NAME is absent or empty, wherever the two lines stand in the
  // file.
  const char *strChosen = achPretty[0] != 0 ? achPretty : achName;
  CopyText(pchName, ctNameSize, strChosen, strlen(strChosen));
  return pchName[0] != 0;
}

BOOL pltGetOSVersion(SPlatformOSVersion &ov, const char *strOSReleasePath) {
  ov = SPlatformOSVersion();
  struct utsname uts;
  if (uname(&uts) != 0) {
    // The error text is fetched first, before another call can change errno.
    const char *strError = strerror(errno);
    CopyText(ov.ov_achError, sizeof(ov.ov_achError), strError, strlen(strError));
    return FALSE;
  }
  CopyText(ov.ov_achKernel, sizeof(ov.ov_achKernel), uts.sysname, strlen(uts.sysname));
  CopyText(ov.ov_achMisc, sizeof(ov.ov_achMisc), uts.version, strlen(uts.version));
  pltParseKernelRelease(uts.release, ov.ov_ulMajor, ov.ov_ulMinor, ov.ov_ulBuild);
  // A 64-bit program runs only on a 64-bit system.
  ov.ov_b64Bit = strstr(uts.machine, "64") != nullptr || sizeof(void *) == 8;

  char achText[PLT_PROCFILE_BUFFER];
  BOOL bRead;
  if (strOSReleasePath != nullptr) {
    bRead = pltReadSmallTextFile(strOSReleasePath, achText, sizeof(achText));
  } else {
    // The second path is tried only when the first cannot be read. A path given by the caller has
    // no such fallback.
    bRead = pltReadSmallTextFile("/etc/os-release", achText, sizeof(achText)) ||
            pltReadSmallTextFile("/usr/lib/os-release", achText, sizeof(achText));
  }
  // The product name is optional: without a readable file the function still succeeds with the
  // kernel's data.
  if (bRead) pltParseOSRelease(achText, ov.ov_achProduct, sizeof(ov.ov_achProduct));
  return TRUE;
}

void pltDecodeProcessorID(ULONG ulEBX0, ULONG ulEDX0, ULONG ulECX0, ULONG ulEAX1, ULONG ulEDX1,
                          SPlatformProcessorInfo &pi) {
  const ULONG aulVendor[3] = {ulEBX0, ulEDX0, ulECX0};
  // The vendor text is spread over EBX, EDX and ECX in that order, four characters each, lowest
  // byte first. Character 5, for example, is bits 8 to 15 of EDX.
  for (INDEX i = 0; i < 12; i++) pi.pi_achVendor[i] = (char)(aulVendor[i / 4] >> (8 * (i % 4)));
  pi.pi_achVendor[12] = 0;
  // Takes the signature apart by bit fields: 0x306A9 gives type 0, family 6, model 10 and stepping
  // 9.
  pi.pi_ulType = (ulEAX1 >> 12) & 0x3;
  pi.pi_ulFamily = (ulEAX1 >> 8) & 0xF;
  pi.pi_ulModel = (ulEAX1 >> 4) & 0xF;
  pi.pi_ulStepping = ulEAX1 & 0xF;
  pi.pi_bCMOV = (ulEDX1 >> 15) & 1;
  pi.pi_bSSE = (ulEDX1 >> 25) & 1;
}

BOOL pltParseCPUInfo(const char *strText, SPlatformProcessorInfo &pi) {
  pi = SPlatformProcessorInfo();
  BOOL bInBlock = FALSE;
  ForEachLine(strText, [&](const char *pchLine, size_t ctLine) -> BOOL {
    SKeyValue kv;
    if (!SplitLine(pchLine, ctLine, ':', kv)) {
      // A blank line ends the first processor's block.
      size_t i = 0;
      while (i < ctLine && IsBlank(pchLine[i])) i++;
      // Returning FALSE stops the walk. Blank lines before the first key are skipped, and a
      // non-blank line without a colon is ignored.
      return !(i == ctLine && bInBlock);
    }
    bInBlock = TRUE;
    if (KeyIs(kv, "vendor_id")) {
      CopyText(pi.pi_achVendor, sizeof(pi.pi_achVendor), kv.kv_pchValue, kv.kv_ctValue);
    } else if (KeyIs(kv, "cpu family")) {
      pi.pi_ulFamily = ValueNumber(kv);
    } else if (KeyIs(kv, "model")) {
      pi.pi_ulModel = ValueNumber(kv);
    } else if (KeyIs(kv, "stepping")) {
      pi.pi_ulStepping = ValueNumber(kv);
    } else if (KeyIs(kv, "flags")) {
      pi.pi_bCMOV = HasWord(kv.kv_pchValue, kv.kv_ctValue, "cmov");
      pi.pi_bSSE = HasWord(kv.kv_pchValue, kv.kv_ctValue, "sse");
    }
    return TRUE;
  });
  // A text without a vendor line counts as failure, although other fields may already be filled.
  return pi.pi_achVendor[0] != 0;
}

BOOL pltGetProcessorInfo(SPlatformProcessorInfo &pi, const char *strCPUInfoPath) {
  pi = SPlatformProcessorInfo();
#if defined(__x86_64__) || defined(__i386__)
  unsigned int uiEAX = 0, uiEBX = 0, uiECX = 0, uiEDX = 0;
  if (__get_cpuid(0, &uiEAX, &uiEBX, &uiECX, &uiEDX)) {
    const ULONG ulMaxLeaf = uiEAX;
    // Leaf 0 is saved here because the next query overwrites the same variables.
    const ULONG ulEBX0 = uiEBX, ulEDX0 = uiEDX, ulECX0 = uiECX;
    ULONG ulEAX1 = 0, ulEDX1 = 0;
    // Without leaf 1 the signature and feature bits stay 0, yet the vendor is still reported and
    // the call succeeds.
    if (ulMaxLeaf >= 1 && __get_cpuid(1, &uiEAX, &uiEBX, &uiECX, &uiEDX)) {
      ulEAX1 = uiEAX;
      ulEDX1 = uiEDX;
    }
    pltDecodeProcessorID(ulEBX0, ulEDX0, ulECX0, ulEAX1, ulEDX1, pi);
    return TRUE;
  }
#endif
  char achText[PLT_PROCFILE_BUFFER];
  // Reached only where CPUID is not available, so on x86 processors that have it the given path is
  // not used.
  if (!pltReadSmallTextFile(strCPUInfoPath != nullptr ? strCPUInfoPath : "/proc/cpuinfo", achText, sizeof(achText))) {
    return FALSE;
  }
  return pltParseCPUInfo(achText, pi);
}

BOOL pltParseMemInfo(const char *strText, SPlatformMemoryInfo &mi) {
  mi = SPlatformMemoryInfo();
  BOOL bTotal = FALSE, bAvailable = FALSE, bFree = FALSE;
  UQUAD uqFree = 0;
  ForEachLine(strText, [&](const char *pchLine, size_t ctLine) -> BOOL {
    SKeyValue kv;
    if (!SplitLine(pchLine, ctLine, ':', kv)) return TRUE;
    UQUAD uq = 0;
    if (KeyIs(kv, "MemTotal")) {
      if (ReadMemoryAmount(kv, uq)) {
        mi.mi_uqTotalBytes = uq;
        bTotal = TRUE;
      }
    } else if (KeyIs(kv, "MemAvailable")) {
      if (ReadMemoryAmount(kv, uq)) {
        mi.mi_uqFreeBytes = uq;
        bAvailable = TRUE;
      }
    } else if (KeyIs(kv, "MemFree")) {
      if (ReadMemoryAmount(kv, uq)) {
        // MemFree is kept aside, so the choice between it and MemAvailable does not depend on the
        // order of the lines.
        uqFree = uq;
        bFree = TRUE;
      }
    }
    return TRUE;
  });
  if (!bAvailable) mi.mi_uqFreeBytes = uqFree;
  // The total and at least one free amount are required; otherwise the structure is reset so that
  // no half-filled result gets out.
  if (!bTotal || !(bAvailable || bFree)) {
    mi = SPlatformMemoryInfo();
    return FALSE;
  }
  return TRUE;
}

BOOL pltGetMemoryInfo(SPlatformMemoryInfo &mi, const char *strMemInfoPath) {
  char achText[PLT_PROCFILE_BUFFER];
  if (pltReadSmallTextFile(strMemInfoPath != nullptr ? strMemInfoPath : "/proc/meminfo", achText, sizeof(achText)) &&
      pltParseMemInfo(achText, mi)) {
    return TRUE;
  }
  mi = SPlatformMemoryInfo();
  // The fallback when the file is unreadable or incomplete. Its free amount leaves out reclaimable
  // cache, so it can be much lower than MemAvailable.
  struct sysinfo si;
  if (sysinfo(&si) != 0) return FALSE;
  const UQUAD uqUnit = si.mem_unit != 0 ? si.mem_unit : 1;
  mi.mi_uqTotalBytes = SaturatedProduct(si.totalram, uqUnit);
  mi.mi_uqFreeBytes = SaturatedProduct(si.freeram, uqUnit);
  return TRUE;
}

INDEX pltGetProcessorCount(void) {
  INDEX ct = 0;
  cpu_set_t set;
  CPU_ZERO(&set);
  // Counts the processors this thread may run on, which can be fewer than the machine has. Only
  // the first 32 are looked at.
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    for (INDEX i = 0; i < 32; i++) {
      if (CPU_ISSET(i, &set)) ct++;
    }
  }
  if (ct == 0) {
    const SQUAD sqOnline = sysconf(_SC_NPROCESSORS_ONLN);
    // Keeps the result between 1 and 32; the -1 that sysconf gives on failure also becomes 1.
    ct = sqOnline < 1 ? 1 : (sqOnline > 32 ? 32 : (INDEX)sqOnline);
  }
  return ct;
}

BOOL pltGetDiskInfo(const char *strPath, SPlatformDiskInfo &di) {
  di = SPlatformDiskInfo();
  if (strPath == nullptr || strPath[0] == 0) return FALSE;
  struct statvfs vfs;
  if (statvfs(strPath, &vfs) != 0) return FALSE;
  // The block counts of statvfs are in units of f_frsize; f_bsize stands in only when that is 0.
  const UQUAD uqBlock = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
  // Uses the blocks open to unprivileged users, so space reserved for root is not counted as free.
  di.di_uqFreeBytes = SaturatedProduct(vfs.f_bavail, uqBlock);
  di.di_uqTotalBytes = SaturatedProduct(vfs.f_blocks, uqBlock);
  di.di_ulSerial = (ULONG)vfs.f_fsid;
  return TRUE;
}
