#include "Engine/Core/System/ProcessStart.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Platform/PlatformProcess.h"
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>

static INDEX StartProcess(const char *strProgram, const char *const *apstrArguments, INDEX ctArguments,
                          BOOL bSearchPath) {
  strProgram = strNonNull(strProgram);
  if (ctArguments < 0 || (ctArguments > 0 && apstrArguments == nullptr)) ctArguments = 0;
  // Argument 0 is the program, the last entry null.
  char **apchVector = (char **)memAllocateRaw(sizeof(char *) * (size_t)(ctArguments + 2));
  apchVector[0] = (char *)strProgram;
  for (INDEX i = 0; i < ctArguments; i++) apchVector[i + 1] = (char *)strNonNull(apstrArguments[i]);
  apchVector[ctArguments + 1] = nullptr;
  int iError = 0;
  const pid_t pid = pltStartProcess(strProgram, apchVector, bSearchPath, iError);
  memFree(apchVector);
  if (pid < 0) {
    conLog("sysStartProcess(\"%1\") - '%2'\n", strProgram, strerror(iError));
    return -1;
  }
  return (INDEX)pid;
}

INDEX sysStartProcess(const char *strProgram, const char *const *apstrArguments, INDEX ctArguments) {
  return StartProcess(strProgram, apstrArguments, ctArguments, FALSE);
}

INDEX sysStartProgramInPath(const char *strProgram, const char *const *apstrArguments, INDEX ctArguments) {
  return StartProcess(strProgram, apstrArguments, ctArguments, TRUE);
}

// An address the desktop may open: the web only, not local handlers or
// other schemes a text from outside could name.
static BOOL IsWebAddress(const char *strTarget) {
  return strHasPrefixNoCase(strTarget, "http://") || strHasPrefixNoCase(strTarget, "https://");
}

static void AddTarget(const CString &strTarget, CStaticStackArray<CString> &astrTargets) {
  if (IsWebAddress(strTarget)) {
    astrTargets.Push() = strTarget;
    return;
  }
  // A target that looks like any other scheme ("file:", "mailto:" ...) is
  // not a file of ours.
  const CString strSystemPath = strTarget.IsEmpty() || strchr(strTarget, ':') != nullptr
                                  ? CString() : filGetSystemPath(strTarget);
  struct stat st;
  if (strSystemPath.IsEmpty() || stat(strSystemPath, &st) != 0) {
    conError("Cannot open \"%1\": only web addresses and existing files are opened.\n", strTarget);
    return;
  }
  astrTargets.Push() = strSystemPath;
}

void sysGetShellOpenTargets(const char *strText, CStaticStackArray<CString> &astrTargets) {
  const char *pch = strNonNull(strText);
  for (;;) {
    const char *pchOpen = strchr(pch, '"');
    if (pchOpen == nullptr) return;
    const char *pchClose = strchr(pchOpen + 1, '"');
    if (pchClose == nullptr) return;
    AddTarget(CString(pchOpen + 1).Left((INDEX)(pchClose - pchOpen - 1)), astrTargets);
    pch = pchClose + 1;
  }
}

// The desktop handlers started so far and not yet seen to end: each is
// collected once it has ended, so none lingers as a zombie for the run.
static CStaticStackArray<INDEX> &GetOpenerProcesses(void) {
  static CStaticStackArray<INDEX> &aiPids = *memNewObject<CStaticStackArray<INDEX>>();
  return aiPids;
}

static void CollectEndedOpeners(void) {
  CStaticStackArray<INDEX> &aiPids = GetOpenerProcesses();
  for (INDEX i = aiPids.Count() - 1; i >= 0; i--) {
    if (waitpid((pid_t)aiPids[i], nullptr, WNOHANG) != 0) aiPids.RemoveAt(i);
  }
}

void sysShellOpen(const char *strText) {
  CollectEndedOpeners();
  CStaticStackArray<CString> astrTargets;
  sysGetShellOpenTargets(strText, astrTargets);
  for (INDEX i = 0; i < astrTargets.Count(); i++) {
    const char *apstrArgument[] = {astrTargets[i]};
    const INDEX iPid = sysStartProgramInPath(SYS_SHELLOPENER, apstrArgument, 1);
    if (iPid > 0) GetOpenerProcesses().Push(iPid);
  }
}
