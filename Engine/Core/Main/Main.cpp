// Program entry of Vimo: the fault handler and the handler of unreadable
// content first of all, then the quit
// signals, the command line and the core with the engine and application
// mains.
#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Core/System/CrashHandler.h"
#include "Engine/Core/Startup/EngineMain.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Core/System/ReadErrorHandler.h"
#include "Platform/PlatformSignals.h"

// The public key the build signed the content with (made by the build).
extern const unsigned char vimo_aubContentKey[];
extern const int32_t vimo_ctContentKey;

int main(int argc, char **argv) {
  sysInstallCrashHandler();
  sysInstallReadErrorHandler();
  pltInstallQuitSignals();
  const CString strCommandLine = sysBuildCommandLine(argc, argv);
  sysSetApplicationMain(sysApplicationMain);
  sgnSetBuiltInContentKey(vimo_aubContentKey, vimo_ctContentKey);
  return sysStartCore(sysEngineMain, strCommandLine, "");
}
