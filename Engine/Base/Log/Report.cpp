/*
 * Gathers stack addresses, names report files and writes reports as text. An address list shorter
 * than its array ends at a null, and dbgWriteReport stops at that null or at the count, turning
 * each address into a line through dbgDescribeAddress. File names stay engine paths until just
 * before the open, when the log path functions map them. The base name and the version function
 * are shared state without a lock; both have a fallback while unset.
 */
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/Report.h"
#include "Engine/Base/Log/LogFilePaths.h"
#include "Platform/PlatformStack.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

FVersionText dbg_pfVersionText = nullptr;

// Must stay out of line: the extra frame skipped below is this function's own, and if it were
// inlined the caller's frame would be lost instead. A negative ctSkip counts as 0, and ctSkip 2
// skips three frames in all.
__attribute__((noinline)) INDEX dbgCollectStack(void **apvAddresses, INDEX ctCount, INDEX ctSkip) {
  if (apvAddresses == nullptr || ctCount <= 0) return 0;
  // One more frame: this function's own.
  const INDEX ctFilled = pltCollectStack(apvAddresses, ctCount, (ctSkip > 0 ? ctSkip : 0) + 1);
  for (INDEX i = ctFilled; i < ctCount; i++) apvAddresses[i] = nullptr;
  return ctFilled;
}

// Plain characters: a report may be written from the first static
// constructor on.
static constinit char dbg_achReportBase[256] = {};

void dbgSetReportBaseName(const char *strBase) {
  // Names longer than 255 characters are cut. Null is stored as an empty string, which
  // dbgGetReportFileName takes as not set.
  snprintf(dbg_achReportBase, sizeof(dbg_achReportBase), "%s", strBase != nullptr ? strBase : "");
}

CString dbgGetReportFileName(const char *strSuffix) {
  const CString strBase =
    dbg_achReportBase[0] != 0 ? CString(dbg_achReportBase) : logGetExecutablePath().GetFileBaseName();
  // Base name "Vimo" with suffix "_a" gives "log:/Vimo_a.rpt"; a null suffix adds nothing.
  return CString::PrintF("log:/%1%2.rpt", strBase, strSuffix != nullptr ? strSuffix : "");
}

const char *dbgGetBuildTypeText(void) {
#ifdef NDEBUG
  return "Linux64-" "Static-" "Release";
#else
  return "Linux64-" "Static-" "Debug";
#endif
}

CString dbgGetSystemErrorText(INDEX iErrorCode) {
  char ach[256] = "";
  // The GNU form returns the text, which may be a static one rather than
  // the buffer.
  const char *str = strerror_r((int)iErrorCode, ach, sizeof(ach));
  return CString(str != nullptr ? str : "");
}

CString dbgDescribeAddress(const void *pvAddress) {
  SCodeSectionInfo csi;
  // Preset because the outcome of the lookup is not checked: fields it leaves alone print as an
  // empty path and zeros.
  csi.csi_achModule[0] = 0;
  csi.csi_ulSection = 0;
  csi.csi_ulOffset = 0;
  pltFindCodeSection(pvAddress, csi);
  // Address 0x401A2B at offset 0xA2B of section 1 prints as 00401A2B 00000001, then the module
  // path, then 0001:00000A2B.
  return CString::PrintF("%1 %2 $adr: \"%3\" %4:%5", fmtOption((UQUAD)(uintptr_t)pvAddress, "08X"),
                         fmtOption(csi.csi_ulSection, "08X"), csi.csi_achModule,
                         fmtOption(csi.csi_ulSection, "04X"), fmtOption(csi.csi_ulOffset, "08X"));
}

static const char strSeparator[] = "//=====================================================\n";

BOOL dbgWriteReport(const char *strFileName, const char *strMode, void *const *apvAddresses,
                    INDEX ctAddresses, const char *strText) {
  if (strFileName == nullptr || strFileName[0] == 0 || strMode == nullptr) return FALSE;
  const char *strOpenMode;
  // The whole string must match, so "wb" or "a+" is refused before a folder or file is touched.
  if (strcmp(strMode, "w") == 0) {
    strOpenMode = "w";
  } else if (strcmp(strMode, "a") == 0) {
    strOpenMode = "a";
  } else {
    return FALSE;
  }
  const CString strName(strFileName);
  if (!logMakeDirectoryTree(strName.GetFileDirectory())) return FALSE;
  FILE *pf = logOpenPrivateFile(logGetSystemPath(strName), strOpenMode);
  if (pf == nullptr) return FALSE;

  // Both stay empty if the local time cannot be had, and the header line is then written without
  // them.
  char achDate[32] = "";
  char achTime[32] = "";
  const time_t tm = time(nullptr);
  struct tm tmLocal;
  if (localtime_r(&tm, &tmLocal) != nullptr) {
    strftime(achDate, sizeof(achDate), "%Y-%m-%d", &tmLocal);
    strftime(achTime, sizeof(achTime), "%H:%M:%S", &tmLocal);
  }
  const CString strVersion = dbg_pfVersionText != nullptr ? dbg_pfVersionText() : CString("unknown");

  fprintf(pf, "%s", strSeparator);
  fprintf(pf, "Report generated at: %s %s\n", achDate, achTime);
  fprintf(pf, "Version: %s\n", strVersion.ConstData());
  fprintf(pf, "Build type: %s\n", dbgGetBuildTypeText());
  fprintf(pf, "%s\n", strText != nullptr ? strText : "");
  fprintf(pf, "Dumping stack back trace:\n");
  // A null array gives no lines. With a count of 64 and ten addresses filled, the null in the
  // eleventh slot ends the trace after ten.
  for (INDEX i = 0; apvAddresses != nullptr && i < ctAddresses && apvAddresses[i] != nullptr; i++) {
    fprintf(pf, "%s\n", dbgDescribeAddress(apvAddresses[i]).ConstData());
  }
  fprintf(pf, "\n");
  fprintf(pf, "%s", strSeparator);
  fprintf(pf, "\n");
  fprintf(pf, "\n");
  fclose(pf);
  return TRUE;
}
