#include "Engine/Core/Startup/ModdingSupport.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Core/System/ProcessStart.h"
#include "Game/Project/GameConstants.h"

static BOOL mod_bRestartRequested = FALSE;

void sysRequestRestartWithMod(BOOL bRequested) { mod_bRestartRequested = bRequested; }
BOOL sysIsRestartWithModRequested(void) { return mod_bRestartRequested; }

void sysGetRestartArguments(CStaticStackArray<CString> &astrArguments) {
  astrArguments.Clear();
  if (mod_strForcedMod.IsEmpty()) return;
  // Two arguments, as the new process's command line splits "+mod <name>".
  astrArguments.Push() = "+mod";
  astrArguments.Push() = mod_strForcedMod;
}

INDEX sysRestartWithMod(void) {
  if (!mod_bRestartRequested) return 0;
  CStaticStackArray<CString> astrArguments;
  sysGetRestartArguments(astrArguments);
  const char *apstrArguments[2] = {};
  for (INDEX i = 0; i < astrArguments.Count(); i++) apstrArguments[i] = astrArguments[i];
  return sysStartProcess(sysGetProgramPath(), apstrArguments, astrArguments.Count());
}

void svcStopModdingSupport(void) { sysRestartWithMod(); }
