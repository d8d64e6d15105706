/*
 * Carries the program from its command line through log start-up, the engine main and shutdown.
 * The command line is stored before the core main runs, because the freshly opened log records it.
 */
#include "Engine/Core/CoreMain.h"
#include "Engine/Base/Exception.h"
#include "Engine/Base/HandleTable.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Report.h"
#include "Engine/Base/StringFunctions.h"
#include "Engine/Core/CommandLine.h"

const char *sys_strCoreVersion = "";
static const char *sys_strStartupOptions = "";

static CString GetVersionText(void) { return CString(sys_strCoreVersion); }

BOOL sysHasStartupOption(const char *strOption) {
  return strFindNoCase(sys_strStartupOptions, strNonNull(strOption)) >= 0;
}

INDEX sysStartCore(FEngineMain pfEngineMain, const char *strCommandLine, const char *strOptions) {
  sysSetCommandLine(strCommandLine);
  return sysCoreMain(pfEngineMain, strOptions);
}

INDEX sysCoreMain(FEngineMain pfEngineMain, const char *strOptions) {
  // Set before any other step, so that sysHasStartupOption answers during the rest of the
  // start-up. Only a pointer is kept, so the text must outlive its readers.
  sys_strStartupOptions = strNonNull(strOptions);
  hndSetupHandleTable();
  dbg_pfVersionText = GetVersionText;

  CExceptionContext ec;
  conOpenLogFiles(ec, nullptr);
  // A log file that fails to open costs a warning, not the start.
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  conInfo("Core version: %1\n", sys_strCoreVersion);
  conInfo("%1", sysFormatCommandLogLine());

  if (pfEngineMain != nullptr) pfEngineMain();

  conInfo("Core is shutting down\n");
  return 0;
}
