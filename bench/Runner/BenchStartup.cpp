/*
 * Starts the engine and each service once per process behind static guards, so several benchmarks
 * can ask for the same one.
 */
#include "bench/Runner/BenchStartup.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include <set>

void benchStartEngine(void) {
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  filStartup();
  shaRegisterEngineSources();
  filRegisterEmbeddedFile(SCR_SCHEDULER_SOURCE, lsch_strSchedulerScript);
}

void benchUseScriptInterfaces(void) {
  benchStartEngine();
  scrSetInterfaceFactory(&scrCreateInterface);
}

void benchStartServiceOnce(void (*pfStart)(void)) {
  static std::set<void (*)(void)> setStarted;
  // insert reports true just for a pointer not yet in the set, so repeated requests do nothing.
  if (setStarted.insert(pfStart).second) pfStart();
}
