#include "Engine/Core/System/CrashHandler.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Report.h"
#include "Platform/Threads/PlatformThread.h"
#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {
struct SFaultSignal {
  int fs_iSignal;
  const char *fs_strName;
  const char *fs_strMeaning;
};
}  // namespace

static const SFaultSignal crh_afsSignals[] = {
  {SIGSEGV, "SIGSEGV", "invalid memory access"},
  {SIGBUS, "SIGBUS", "bus error"},
  {SIGFPE, "SIGFPE", "arithmetic fault"},
  {SIGILL, "SIGILL", "illegal instruction"},
};

// The thread that handles a fault; 0 while none does.
static constinit std::atomic<ULONG> crh_ulThread{0};

// Static, so the handler needs no allocation before its message is out.
#define CRASH_MESSAGE_SIZE 256
static char crh_achMessage[CRASH_MESSAGE_SIZE];
static void *crh_apvStack[DBG_STACK_DEPTH];

// The installing thread's alternate stack: large enough for the report and
// the fatal path, which run on it after a stack overflow.
#define CRASH_ALTSTACK_SIZE (256 * 1024)
alignas(16) static UBYTE crh_aubAltStack[CRASH_ALTSTACK_SIZE];

// ---- formatting that is safe inside a signal handler

namespace {
struct SMessage {
  INDEX msg_ctUsed = 0;

  void Put(const char *str) {
    while (*str != 0 && msg_ctUsed < CRASH_MESSAGE_SIZE - 1) crh_achMessage[msg_ctUsed++] = *str++;
    crh_achMessage[msg_ctUsed] = 0;
  }
  void PutHex(UQUAD uq) {
    char ach[17];
    for (INDEX i = 15; i >= 0; i--) {
      ach[i] = "0123456789ABCDEF"[uq & 0xF];
      uq >>= 4;
    }
    ach[16] = 0;
    Put(ach);
  }
};
}  // namespace

static void WriteStandardError(const char *str) {
  size_t ct = strlen(str);
  while (ct > 0) {
    const ssize_t ctWritten = write(STDERR_FILENO, str, ct);
    if (ctWritten <= 0) return;
    str += ctWritten;
    ct -= (size_t)ctWritten;
  }
}

static const SFaultSignal *FindSignal(int iSignal) {
  for (const SFaultSignal &fs : crh_afsSignals) {
    if (fs.fs_iSignal == iSignal) return &fs;
  }
  return nullptr;
}

static void sysHandleCrashSignal(int iSignal, siginfo_t *psi, void *) {
  const ULONG ulMe = pltGetCurrentThreadId();
  ULONG ulNone = 0;
  if (!crh_ulThread.compare_exchange_strong(ulNone, ulMe)) {
    if (ulNone == ulMe) {
      WriteStandardError("Fault while handling a fault.\n");
      _exit(1);
    }
    // The first faulting thread ends the process.
    for (;;) pause();
  }

  const SFaultSignal *pfs = FindSignal(iSignal);
  SMessage msg;
  msg.Put("sysHandleCrashSignal(): ");
  msg.Put(pfs != nullptr ? pfs->fs_strName : "signal");
  msg.Put(" (");
  msg.Put(pfs != nullptr ? pfs->fs_strMeaning : "fault");
  msg.Put(") at address ");
  msg.PutHex((UQUAD)(uintptr_t)(psi != nullptr ? psi->si_addr : nullptr));
  msg.Put(".\n");
  WriteStandardError(crh_achMessage);
  // The back trace was warmed up at installation, so this loads nothing. It
  // starts at the system's signal frame, right above the faulting code.
  dbgCollectStack(crh_apvStack, DBG_STACK_DEPTH, 1);

  // From here the program's own services run, which the fault may have left
  // locked or broken: the watchdog ends the process if they hang.
  alarm(CRASH_WATCHDOG_SECONDS);
  dbgWriteReport(dbgGetReportFileName("_Crash"), "a", crh_apvStack, DBG_STACK_DEPTH, crh_achMessage);
  sysFatalError("%1", (const char *)crh_achMessage);
}

void sysInstallCrashHandler(void) {
  // Things the handler uses that set themselves up on first use.
  pltGetCurrentThreadId();
  void *apv[4];
  dbgCollectStack(apv, 4, 0);

  stack_t st = {};
  st.ss_sp = crh_aubAltStack;
  st.ss_size = sizeof(crh_aubAltStack);
  st.ss_flags = 0;
  sigaltstack(&st, nullptr);

  struct sigaction sa = {};
  sa.sa_sigaction = sysHandleCrashSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // A second fault of this thread inside the handler, with its signal
  // blocked, makes the system end the process with the default action.
  sigemptyset(&sa.sa_mask);
  for (const SFaultSignal &fs : crh_afsSignals) sigaddset(&sa.sa_mask, fs.fs_iSignal);
  for (const SFaultSignal &fs : crh_afsSignals) sigaction(fs.fs_iSignal, &sa, nullptr);
}
