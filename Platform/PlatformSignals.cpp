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
