#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Memory/BlockCache.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include "Platform/PlatformMessageBox.h"
#include "Platform/Threads/PlatformThread.h"
#include <atomic>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Set before main by the layers that own the steps; read only by the fatal
// error.
static constinit FFatalDisplayRestore fat_pfDisplayRestore = nullptr;
static constinit FFatalModalBoxNotice fat_pfModalBoxNotice = nullptr;
static constinit FFatalExit fat_pfExit = nullptr;

void sysSetFatalDisplayHooks(FFatalDisplayRestore pfRestore, FFatalModalBoxNotice pfModalBox) {
  fat_pfDisplayRestore = pfRestore;
  fat_pfModalBoxNotice = pfModalBox;
}

void sysSetFatalExitHook(FFatalExit pfExit) { fat_pfExit = pfExit; }

static void NoticeModalBox(BOOL bShowing) {
  if (fat_pfModalBoxNotice != nullptr) fat_pfModalBoxNotice(bShowing);
}

[[noreturn]] static void EndProcess(INDEX iExitCode) {
  if (fat_pfExit != nullptr) fat_pfExit(iExitCode);
  fflush(nullptr);
  _exit((int)iExitCode);
}

// The thread that is ending the program; 0 while none is.
static constinit std::atomic<ULONG> fat_ulThread{0};

// The message is formatted here rather than into a string: a fatal error is
// often the failure to allocate one. Only the first fatal thread writes it.
#define FATAL_MESSAGE_SIZE 4096
static char fat_achMessage[FATAL_MESSAGE_SIZE];

namespace {
struct SMessageCursor {
  INDEX mc_ctUsed;
};
}  // namespace

static void PutChar(void *pvData, char ch) {
  SMessageCursor &mc = *(SMessageCursor *)pvData;
  if (mc.mc_ctUsed < FATAL_MESSAGE_SIZE - 1) fat_achMessage[mc.mc_ctUsed++] = ch;
}

static void PutText(SMessageCursor &mc, const char *str) {
  while (*str != 0) PutChar(&mc, *str++);
}

// Like CString::VPrintF, but always ending in a line feed: a template that
// cannot be filled gives the template followed by the formatting error.
static const char *FormatMessage(const char *strTemplate, const SFormatArgs &args) {
  if (strTemplate == nullptr) strTemplate = "";
  SMessageCursor mc = {0};
  if (!strFormatCore(PutChar, &mc, strTemplate, args)) {
    mc.mc_ctUsed = 0;
    PutText(mc, strTemplate);
    PutText(mc, "<STRING FORMATTING ERROR>");
  }
  // The log line ends with the message (a cut message loses its last character).
  if (mc.mc_ctUsed == 0 || fat_achMessage[mc.mc_ctUsed - 1] != '\n') {
    if (mc.mc_ctUsed == FATAL_MESSAGE_SIZE - 1) mc.mc_ctUsed--;
    fat_achMessage[mc.mc_ctUsed++] = '\n';
  }
  fat_achMessage[mc.mc_ctUsed] = 0;
  return fat_achMessage;
}

static void WriteStandardError(const char *str) {
  const size_t ct = strlen(str);
  size_t ctDone = 0;
  while (ctDone < ct) {
    const ssize_t ctWritten = write(STDERR_FILENO, str + ctDone, ct - ctDone);
    if (ctWritten <= 0) return;
    ctDone += (size_t)ctWritten;
  }
}

// A fatal error while handling one: nothing of the orderly way is trusted any
// more. Allocates nothing.
[[noreturn]] static void EndAtOnce(const char *strTemplate) {
  WriteStandardError("Fatal error while handling a fatal error: ");
  WriteStandardError(strTemplate != nullptr ? strTemplate : "");
  WriteStandardError("\n");
  _exit(1);
}

// Gives up every hold the calling thread has on a lock.
static void ReleaseAll(CSyncMutex &sm, ULONG ulMe) {
  while (__atomic_load_n(&sm.sm_ulOwner, __ATOMIC_RELAXED) == ulMe) sm.Unlock();
}

// Another thread ends the program. This one gives up the heap and log locks
// it may hold, or that thread could never log and show its message.
[[noreturn]] static void WaitForTheEnd(ULONG ulMe) {
  ReleaseAll(memGetHeapLock(), ulMe);
  ReleaseAll(con_logMain.log_smLock, ulMe);
  for (;;) pltSleepMilliseconds(1000);
}

void dlgFatalMessageBox(const char *strText) {
  if (strText == nullptr) strText = "";
  NoticeModalBox(TRUE);
  const BOOL bShown = pltShowErrorMessageBox("Message", strText);
  NoticeModalBox(FALSE);
  if (!bShown) {
    WriteStandardError(strText);
    const size_t ct = strlen(strText);
    if (ct == 0 || strText[ct - 1] != '\n') WriteStandardError("\n");
  }
}

void sysFatalErrorV(const char *strTemplate, const SFormatArgs &args) {
  const ULONG ulMe = pltGetCurrentThreadId();
  ULONG ulNone = 0;
  if (!fat_ulThread.compare_exchange_strong(ulNone, ulMe)) {
    if (ulNone == ulMe) EndAtOnce(strTemplate);
    WaitForTheEnd(ulMe);
  }

  const char *strMessage = FormatMessage(strTemplate, args);
  conLogText(LL_FATAL, strMessage);

  if (fat_pfDisplayRestore != nullptr) fat_pfDisplayRestore();
  // The error lock, kept until the process ends: other threads stop at their
  // next memory operation. It is recursive, so this thread still allocates.
  // The thread caches stop first, so no memory operation gets past the lock.
  bcStopAll();
  memGetHeapLock().Lock();
  dlgFatalMessageBox(strMessage);
  EndProcess(1);
}
