// Thread priorities and processor binding.
#include "Engine/Core/Threads/Thread.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/Threads/PlatformThread.h"
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

INDEX thr_iAffinityStrictness = 1;

static constexpr SDeclRecord _adrThreadScheduling[] = {
  MD_GLOBAL(thr_iAffinityStrictness, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_SAVED | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Core", "Core/ThreadScheduling", _adrThreadScheduling);

// The process's mask as it was at start-up, before any thread (the main thread
// among them) was bound to a single processor.
static cpu_set_t ReadProcessMask(void) {
  cpu_set_t cs;
  CPU_ZERO(&cs);
  if (sched_getaffinity(0, sizeof(cs), &cs) != 0 || CPU_COUNT(&cs) == 0) {
    CPU_ZERO(&cs);
    CPU_SET(0, &cs);
  }
  return cs;
}
static const cpu_set_t thr_csProcessMask = ReadProcessMask();

static ULONG ThreadIdOf(SThreadRecord *ptr) {
  return ptr != nullptr ? ptr->tr_ulThreadID : pltGetCurrentThreadId();
}

INDEX thrGetProcessorCount(void) {
  return CPU_COUNT(&thr_csProcessMask);
}

void thrComputeAffinityMask(const cpu_set_t &csProcess, INDEX iStrictness, INDEX iIndex, cpu_set_t &csResult) {
  csResult = csProcess;
  if (iIndex < 0 || iStrictness == 0) return;
  INDEX iSeen = 0;
  for (INDEX iCPU = 0; iCPU < CPU_SETSIZE; iCPU++) {
    if (!CPU_ISSET(iCPU, &csProcess)) continue;
    if (iSeen++ < iIndex) continue;
    // Strictness 1 would prefer the processor without binding to it; there is
    // no such preference here, so the thread keeps the whole mask.
    if (iStrictness >= 2) {
      CPU_ZERO(&csResult);
      CPU_SET(iCPU, &csResult);
    }
    return;
  }
}

void thrSetThreadAffinity(SThreadRecord *ptr, INDEX iIndex) {
  if (thr_iAffinityStrictness < 0) thr_iAffinityStrictness = 0;
  if (thr_iAffinityStrictness > 2) thr_iAffinityStrictness = 2;
  // The whole mask is the process's, not the system's: a wider one would
  // escape a binding the process was started with.
  cpu_set_t cs;
  thrComputeAffinityMask(thr_csProcessMask, thr_iAffinityStrictness, iIndex, cs);
  sched_setaffinity((pid_t)ThreadIdOf(ptr), sizeof(cs), &cs);
}

void thrSetThreadPriority(SThreadRecord *ptr, INDEX iPriority) {
  const pid_t tid = (pid_t)ThreadIdOf(ptr);
  int iNice = 0;
  switch (iPriority) {
    case THR_PRIORITY_BELOWNORMAL:  iNice = 5; break;
    case THR_PRIORITY_ABOVENORMAL:  iNice = -5; break;
    case THR_PRIORITY_TIMECRITICAL: iNice = -15; break;
    default: break;
  }
  // Idle is a policy of its own; every other priority is a nice value of the
  // normal policy. Raising a thread above normal needs a privilege the
  // process usually lacks: it then stays where it is.
  sched_param sp = {};
  const int iPolicy = sched_getscheduler(tid);
  if (iPriority == THR_PRIORITY_IDLE) {
    if (iPolicy != SCHED_IDLE) sched_setscheduler(tid, SCHED_IDLE, &sp);
    return;
  }
  if (iPolicy == SCHED_IDLE) sched_setscheduler(tid, SCHED_OTHER, &sp);
  setpriority(PRIO_PROCESS, (id_t)tid, iNice);
}
