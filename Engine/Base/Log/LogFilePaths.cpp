/*
 * Each lookup calls the registered function when its pointer is set and otherwise falls back to a
 * simple default, so the log has usable paths before the file layer registers.
 */
#include "Engine/Base/Log/LogFilePaths.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Platform/PlatformStack.h"

// Set before main by the file layer; the log may write before main too, then
// without it.
static constinit SLogFilePaths _lfpPaths = {nullptr, nullptr, nullptr};

void logSetFilePaths(const SLogFilePaths &lfp) { _lfpPaths = lfp; }

CString logGetSystemPath(const char *strEnginePath) {
  if (_lfpPaths.lfp_pfGetSystemPath != nullptr) return _lfpPaths.lfp_pfGetSystemPath(strEnginePath);
  const char *strPath = strNonNull(strEnginePath);
  // Steps over the five characters of the prefix: "log:/Vimo.log" becomes "Vimo.log", relative to
  // the working folder. Other paths pass through unchanged.
  if (strHasPrefixNoCase(strPath, "log:/")) strPath += 5;
  return strPath;
}

BOOL logMakeDirectoryTree(const char *strEnginePath) {
  if (_lfpPaths.lfp_pfMakeDirectoryTree != nullptr) return _lfpPaths.lfp_pfMakeDirectoryTree(strEnginePath);
  return TRUE;
}

CString logGetExecutablePath(void) {
  if (_lfpPaths.lfp_pfGetExecutablePath != nullptr) return _lfpPaths.lfp_pfGetExecutablePath();
  char achPath[4096];
  if (pltGetExecutablePath(achPath, sizeof(achPath)) == 0) return "Vimo";
  return CString(achPath).GetFileName();
}
