#include "Platform/PlatformSignals.h"
#include <atomic>
#include <csignal>
#include <cstring>

static std::atomic<int> plt_iQuitRequested{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

static void OnQuitSignal(int) { plt_iQuitRequested.store(1, std::memory_order_relaxed); }

void pltInstallQuitSignals(void) {
  struct sigaction sa;
  memset(&sa, 0, sizeof(sa));
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  // A program stuck before it reads the flag can still be stopped.
  sa.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

BOOL pltIsQuitRequested(void) { return plt_iQuitRequested.load(std::memory_order_relaxed) != 0; }
void pltRequestQuit(void) { plt_iQuitRequested.store(1, std::memory_order_relaxed); }
void pltClearQuitRequest(void) { plt_iQuitRequested.store(0, std::memory_order_relaxed); }

static std::atomic<FCrashHandler> plt_pfCrashHandler{nullptr};
static std::atomic<int> plt_iCrashing{0};
static const int plt_aiCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

static void OnCrashSignal(int iSignal, siginfo_t *psi, void *) {
  // The first fault reports; one inside the report (or on another thread
  // meanwhile) falls through to the default action at once.
  FCrashHandler pf = plt_pfCrashHandler.load();
  if (plt_iCrashing.exchange(1) == 0 && pf != nullptr) pf((INDEX)iSignal, psi != nullptr ? psi->si_addr : nullptr);
  signal(iSignal, SIG_DFL);
  // A fault returns to the faulting instruction and ends under the default;
  // a raised signal must be raised again.
  if (psi == nullptr || psi->si_code <= 0) raise(iSignal);
}

// The handler's stack, for the one thread that installs the handler (the
// main thread): the report formats texts and walks the stack, which takes
// more than the system's minimum. Not per thread, so that every other
// thread does not carry a quarter megabyte it never uses.
#define PLT_CRASH_STACK_SIZE (256 * 1024)
static char plt_achCrashStack[PLT_CRASH_STACK_SIZE];

void pltInstallCrashHandler(FCrashHandler pfHandler) {
  plt_pfCrashHandler.store(pfHandler);
  plt_iCrashing.store(0);
  stack_t ss;
  memset(&ss, 0, sizeof(ss));
  ss.ss_sp = plt_achCrashStack;
  ss.ss_size = sizeof(plt_achCrashStack);
  sigaltstack(&ss, nullptr);
  struct sigaction sa;
  memset(&sa, 0, sizeof(sa));
  sigemptyset(&sa.sa_mask);
  if (pfHandler == nullptr) {
    sa.sa_handler = SIG_DFL;
  } else {
    sa.sa_sigaction = OnCrashSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  }
  for (const int iSignal : plt_aiCrashSignals) sigaction(iSignal, &sa, nullptr);
}
