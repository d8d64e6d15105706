/*
 * Splits a command text into arguments, starts the program directly and blocks until it ends,
 * turning the way it ended into one number. sysExecute is a thin form of sysRunCommand, declared
 * below for the console. A failed start or wait gives SYS_CANNOT_RUN, the same number as a program
 * that itself exits with 127.
 */
#include "Engine/Core/System/CommandRunner.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/PlatformProcess.h"
#include <cerrno>
#include <sys/wait.h>

#define SYS_CANNOT_RUN 127

void sysSplitCommand(const char *strCommand, CStaticStackArray<CString> &astrArguments) {
  const char *pch = strCommand != nullptr ? strCommand : "";
  for (;;) {
    while (*pch == ' ' || *pch == '\t' || *pch == '\n' || *pch == '\r') pch++;
    if (*pch == 0) return;
    CString strArgument;
    BOOL bQuoted = FALSE;
    for (; *pch != 0; pch++) {
      // Quotes switch grouping and are dropped, even inside a word: a"b c"d is the one argument ab
      // cd, and "" is an empty argument. An unclosed quote runs to the end of the text.
      if (*pch == '"') {
        bQuoted = !bQuoted;
        continue;
      }
      if (!bQuoted && (*pch == ' ' || *pch == '\t' || *pch == '\n' || *pch == '\r')) break;
      const char achOne[2] = {*pch, 0};
      strArgument += achOne;
    }
    astrArguments.Push() = strArgument;
  }
}

INDEX sysRunCommand(const char *strCommand) {
  CStaticStackArray<CString> astrArguments;
  sysSplitCommand(strCommand, astrArguments);
  if (astrArguments.Count() == 0) return SYS_CANNOT_RUN;
  // One slot more than the arguments, for the null that ends the vector. The pointers lead into
  // astrArguments, which must not change before the process is started.
  char **apchVector = (char **)memAllocateRaw(sizeof(char *) * (size_t)(astrArguments.Count() + 1));
  for (INDEX i = 0; i < astrArguments.Count(); i++) apchVector[i] = (char *)(const char *)astrArguments[i];
  apchVector[astrArguments.Count()] = nullptr;
  const char *strProgram = astrArguments[0];
  BOOL bSearchPath = TRUE;
  for (const char *pch = strProgram; *pch != 0; pch++) bSearchPath = bSearchPath && *pch != '/';
  int iError = 0;
  const pid_t pid = pltStartProcess(strProgram, apchVector, bSearchPath, iError);
  memFree(apchVector);
  if (pid < 0) return SYS_CANNOT_RUN;
  int iStatus = 0;
  pid_t pidWaited;
  // A signal handled by this process can interrupt the wait while the child still runs, so it is
  // waited for again.
  do {
    pidWaited = waitpid(pid, &iStatus, 0);
  } while (pidWaited < 0 && errno == EINTR);
  if (pidWaited < 0) return SYS_CANNOT_RUN;
  if (WIFEXITED(iStatus)) return WEXITSTATUS(iStatus);
  // A program ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(iStatus)) return 128 + WTERMSIG(iStatus);
  return SYS_CANNOT_RUN;
}

INDEX sysExecute(const CString &strCommand) { return sysRunCommand(strCommand); }

namespace {
constexpr SDeclArgument _adaCommand[] = {{"CString", "strCommand"}};
constexpr SDeclRecord _adrCommandRunner[] = {
  mdFunctionType<&sysExecute, _adaCommand>(0, "", "sysExecute", "INDEX"),
  mdFunctionGlobal<&sysExecute>("sysExecute", 0).Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Core/CommandRunner", _adrCommandRunner);
