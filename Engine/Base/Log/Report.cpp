#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/Report.h"
#include "Engine/Base/Log/LogFilePaths.h"
#include "Platform/PlatformStack.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>

FVersionText dbg_pfVersionText = nullptr;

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
  snprintf(dbg_achReportBase, sizeof(dbg_achReportBase), "%s", strBase != nullptr ? strBase : "");
}

CString dbgGetReportFileName(const char *strSuffix) {
  const CString strBase =
    dbg_achReportBase[0] != 0 ? CString(dbg_achReportBase) : logGetExecutablePath().GetFileBaseName();
  return CString::PrintF("log:/%1%2.rpt", strBase, strSuffix != nullptr ? strSuffix : "");
}

// The build as reports describe it: platform, linkage, configuration.
static const char *GetBuildDescription(void) {
#ifdef NDEBUG
  return "Linux64-" "Static-" "Release";
#else
  return "Linux64-" "Static-" "Debug";
#endif
}

// A symbol's readable name; the raw one when it is no C++ name. Demangling
// uses the C heap, as the library does.
static CString GetSymbolName(const char *strSymbol) {
  int iStatus = -1;
  char *strDemangled = abi::__cxa_demangle(strSymbol, nullptr, nullptr, &iStatus);
  CString str(iStatus == 0 && strDemangled != nullptr ? strDemangled : strSymbol);
  free(strDemangled);
  return str;
}

CString dbgDescribeAddress(const void *pvAddress) {
  SCodeAddressInfo cai;
  const BOOL bInModule = pltDescribeCodeAddress(pvAddress, cai);
  const UQUAD uqAddress = (UQUAD)(uintptr_t)pvAddress;
  const UQUAD uqOffset = bInModule ? uqAddress - (UQUAD)(uintptr_t)cai.cai_pvModule : 0;
  CString strLine = CString::PrintF("%1 $adr: \"%2\" %3", fmtOption(uqAddress, "016X"),
                                    bInModule && cai.cai_strModule != nullptr ? cai.cai_strModule : "",
                                    fmtOption(uqOffset, "08X"));
  if (bInModule && cai.cai_strSymbol != nullptr && cai.cai_strSymbol[0] != 0) {
    const UQUAD uqInSymbol = uqAddress - (UQUAD)(uintptr_t)cai.cai_pvSymbol;
    strLine += CString::PrintF(" %1+%2", GetSymbolName(cai.cai_strSymbol), fmtOption(uqInSymbol, "X"));
  }
  return strLine;
}

static const char strSeparator[] = "//=====================================================\n";

BOOL dbgWriteReport(const char *strFileName, const char *strMode, void *const *apvAddresses,
                    INDEX ctAddresses, const char *strText) {
  if (strFileName == nullptr || strFileName[0] == 0 || strMode == nullptr) return FALSE;
  const char *strOpenMode;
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
  fprintf(pf, "Build type: %s\n", GetBuildDescription());
  fprintf(pf, "%s\n", strText != nullptr ? strText : "");
  fprintf(pf, "Dumping stack back trace:\n");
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
