#include "Engine/Core/System/ExitCallbacks.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include <cstdio>
#include <unistd.h>

// Plain, constant-initialised state: registrations come from static
// constructors in any order.
static constinit CSyncMutex exit_smLock;
static constinit FExitCallback *exit_apfCallbacks = nullptr;
static constinit INDEX exit_ctCallbacks = 0;
static constinit INDEX exit_ctAllocated = 0;

#define EXIT_STEP 16

// The list grows outside its lock: a fatal error keeps the heap lock while it
// runs the callbacks, so nobody may wait for the heap while holding this one.
void sysRegisterExitCallback(FExitCallback pf) {
  if (pf == nullptr) return;
  FExitCallback *apfSpare = nullptr;  // a larger list, made outside the lock
  INDEX ctSpare = 0;
  for (;;) {
    FExitCallback *apfOld = nullptr;
    INDEX ctNeeded = 0;
    {
      CSyncLock sl(exit_smLock);
      if (exit_ctCallbacks == exit_ctAllocated && ctSpare > exit_ctAllocated) {
        for (INDEX i = 0; i < exit_ctCallbacks; i++) apfSpare[i] = exit_apfCallbacks[i];
        apfOld = exit_apfCallbacks;
        exit_apfCallbacks = apfSpare;
        exit_ctAllocated = ctSpare;
        apfSpare = nullptr;
      }
      if (exit_ctCallbacks < exit_ctAllocated) {
        exit_apfCallbacks[exit_ctCallbacks++] = pf;
      } else {
        ctNeeded = exit_ctAllocated + EXIT_STEP;
      }
    }
    memFree(apfOld);
    memFree(apfSpare);
    if (ctNeeded == 0) return;
    apfSpare = (FExitCallback *)memAllocateRaw(sizeof(FExitCallback) * (size_t)ctNeeded);
    ctSpare = ctNeeded;
  }
}

// The lock is not held while a callback runs: a callback may register more.
static FExitCallback PopCallback(void) {
  CSyncLock sl(exit_smLock);
  if (exit_ctCallbacks == 0) return nullptr;
  return exit_apfCallbacks[--exit_ctCallbacks];
}

void sysRunExitCallbacks(void) {
  for (FExitCallback pf = PopCallback(); pf != nullptr; pf = PopCallback()) pf();
}

struct SExitHook {
  FExitHook eh_pf = nullptr;
  void *eh_pvArgument = nullptr;
};
static constinit SExitHook exit_ehBefore;
static constinit SExitHook exit_ehAfter;
static constinit INDEX exit_iExitCode = 0;

void sysSetBeforeExitHook(FExitHook pf, void *pvArgument) {
  CSyncLock sl(exit_smLock);
  exit_ehBefore = {pf, pvArgument};
}

void sysSetAfterExitHook(FExitHook pf, void *pvArgument) {
  CSyncLock sl(exit_smLock);
  exit_ehAfter = {pf, pvArgument};
}

INDEX sysGetExitCode(void) { return exit_iExitCode; }

static SExitHook GetHook(const SExitHook &eh) {
  CSyncLock sl(exit_smLock);
  return eh;
}

void sysExit(INDEX iExitCode) {
  exit_iExitCode = iExitCode;
  const SExitHook ehBefore = GetHook(exit_ehBefore);
  if (ehBefore.eh_pf != nullptr) ehBefore.eh_pf(ehBefore.eh_pvArgument);
  sysRunExitCallbacks();
  const SExitHook ehAfter = GetHook(exit_ehAfter);
  if (ehAfter.eh_pf != nullptr) ehAfter.eh_pf(ehAfter.eh_pvArgument);
  fflush(nullptr);
  _exit(iExitCode);
}

// A fatal error in any layer ends the process through the exit callbacks.
static const BOOL _bFatalExitHooked = (sysSetFatalExitHook(sysExit), TRUE);
