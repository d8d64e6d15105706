/*
 * Starts a child program through posix_spawn with this process's environment and a clean signal
 * state.
 */
#include "Platform/PlatformProcess.h"
#include <csignal>
#include <spawn.h>

extern char **environ;

pid_t pltStartProcess(const char *strProgram, char *const *apchArguments, BOOL bSearchPath, int &iError) {
  iError = 0;
  pid_t pid = -1;
  // The child gets the default signal handlers back; ours are the engine's.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t ssDefault;
  sigfillset(&ssDefault);
  posix_spawnattr_setsigdefault(&attr, &ssDefault);
  sigset_t ssNone;
  sigemptyset(&ssNone);
  // A signal mask is inherited across the start; emptied, it lets the child receive signals the
  // calling thread blocks.
  posix_spawnattr_setsigmask(&attr, &ssNone);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const int iResult = bSearchPath ? posix_spawnp(&pid, strProgram, nullptr, &attr, apchArguments, environ)
                                  : posix_spawn(&pid, strProgram, nullptr, &attr, apchArguments, environ);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself, so errno is not read.
  if (iResult != 0) {
    iError = iResult;
    return -1;
  }
  return pid;
}
