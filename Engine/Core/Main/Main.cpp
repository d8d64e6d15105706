// Program entry of Vimo: the fault handler first of all, then the command
// line, then the core.
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/CoreMain.h"
#include "Engine/Core/CrashHandler.h"

int main(int argc, char **argv) {
  sysInstallCrashHandler();
  sys_strCoreVersion = VIMO_VERSION;
  const CString strCommandLine = sysBuildCommandLine(argc, argv);
  return sysStartCore(nullptr, strCommandLine, "");
}
