/*
 * Remembers a mod to restart with and starts the new process when svcStopModdingSupport runs.
 * Between the request and that moment the main window is asked to close, and
 * sysCancelRestartWithMod can still withdraw the restart.
 */
#include "Engine/Core/Startup/ModdingSupport.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Core/System/ProcessStart.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"

static CString mod_strRestartMod;
static BOOL mod_bRestartRequested = FALSE;
static CString mod_strRestartProgram;

void sysRequestRestartWithMod(const CString &strMod) {
  mod_strRestartMod = strMod;
  if (mod_strRestartMod.IsEmpty()) return;
  mod_bRestartRequested = TRUE;
  if (wnd_pWindowSystem != nullptr) wnd_pWindowSystem->CloseMainWindow();
}

BOOL sysIsRestartWithModRequested(void) { return mod_bRestartRequested; }
const CString &sysGetRestartMod(void) { return mod_strRestartMod; }

void sysCancelRestartWithMod(void) {
  mod_strRestartMod = "";
  mod_bRestartRequested = FALSE;
}

void sysGetRestartArguments(CStaticStackArray<CString> &astrArguments) {
  astrArguments.Clear();
  if (mod_strRestartMod.IsEmpty()) return;
  // Two arguments, as the new process's command line splits "+mod <name>".
  astrArguments.Push() = "+mod";
  astrArguments.Push() = mod_strRestartMod;
}

void sysSetRestartProgram(const CString &strProgram) { mod_strRestartProgram = strProgram; }

INDEX sysRestartWithMod(void) {
  if (!mod_bRestartRequested || mod_strRestartMod.IsEmpty()) return 0;
  CStaticStackArray<CString> astrArguments;
  sysGetRestartArguments(astrArguments);
  // Two entries are enough because sysGetRestartArguments gives "+mod" and the name, or nothing;
  // adding an argument there means enlarging this array. The pointers lead into astrArguments,
  // which must outlive the call below.
  const char *apstrArguments[2] = {};
  for (INDEX i = 0; i < astrArguments.Count(); i++) apstrArguments[i] = astrArguments[i];
  // A program set through sysSetRestartProgram takes precedence over the running executable.
  const CString strProgram = mod_strRestartProgram.IsEmpty() ? sysGetProgramPath() : mod_strRestartProgram;
  return sysStartProcess(strProgram, apstrArguments, astrArguments.Count());
}

void svcStopModdingSupport(void) { sysRestartWithMod(); }
