/*
 * Keeps two lists of callbacks: functions run once a frame, and functions run for an object whose
 * data type has a given name. Per-frame records are posted under a lock and stay until removed; a
 * run copies the list, then calls each record with no lock held, inside its environment set if
 * that still exists. The generic list takes no lock, so its functions must not overlap between
 * threads. Both kinds run in the order they were added, under the profiler's "Misc" root scope.
 */
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Memory/Object.h"

namespace {

// Removal finds a record by function and argument, which may occur twice; a run goes by the
// serial, which tells such twins apart.
struct SPerFrameCallback {
  FPerFrameCallback pfc_pf;
  void *pfc_pvArgument;
  ULONG pfc_ulEnvironment;  // handle of the environment set; 0 none
  ULONG pfc_ulSerial;       // tells records apart while a run walks a copy
};

struct SGenericCallback {
  IDENT gc_idDataType;
  FGenericCallback gc_pf;
  void *gc_pvArgument;
};

// Other threads post results here, so the list has its own lock.
CSyncMutex &GetCallbackLock(void) {
  // Built at first use, as are the two lists below, so a call during static construction finds
  // them ready.
  static CSyncMutex sm;
  return sm;
}
CStaticStackArray<SPerFrameCallback> &GetPerFrameCallbacks(void) {
  static CStaticStackArray<SPerFrameCallback> apfc;
  return apfc;
}
CStaticStackArray<SGenericCallback> &GetGenericCallbacks(void) {
  static CStaticStackArray<SGenericCallback> agc;
  return agc;
}

// Read and raised under the callback lock.
ULONG sys_ulNextSerial = 1;
ULONG sys_ulFrameCounter = 0;

// Under the lock.
BOOL IsStillRegistered(ULONG ulSerial) {
  CStaticStackArray<SPerFrameCallback> &apfc = GetPerFrameCallbacks();
  for (INDEX i = 0; i < apfc.Count(); i++) {
    if (apfc[i].pfc_ulSerial == ulSerial) return TRUE;
  }
  return FALSE;
}

}  // namespace

ULONG sysPostToMainThread(FPerFrameCallback pf, void *pvArgument, CExecutionEnvironmentSet *pees) {
  // The record keeps the handle and not the pointer, so a later run can find out that the set is
  // gone.
  const ULONG ulEnvironment = hndHandleFromObject(pees);
  CSyncLock sl(GetCallbackLock());
  // Duplicates are not looked for: a pair posted twice is called twice a frame and needs two
  // removals.
  SPerFrameCallback &pfc = GetPerFrameCallbacks().Push();
  pfc.pfc_pf = pf;
  pfc.pfc_pvArgument = pvArgument;
  pfc.pfc_ulEnvironment = ulEnvironment;
  pfc.pfc_ulSerial = sys_ulNextSerial++;
  return ulEnvironment;
}

// The timer's per-frame clock check is posted here.
static void PostTimerFrameCall(FTimeFrameCall pfCall) { sysPostToMainThread(pfCall, nullptr, nullptr); }
// The comma expression is there for its call: static construction hands the poster to the timer,
// and TRUE merely initialises the constant.
static const BOOL _bTimerFramePoster = (timSetFramePoster(PostTimerFrameCall), TRUE);

// Removes the first match and returns its old index, or the count when there is none. With three
// records, removing the middle one returns 1 and an unknown pair returns 3.
INDEX sysRemovePerFrameCallback(FPerFrameCallback pf, void *pvArgument) {
  CSyncLock sl(GetCallbackLock());
  CStaticStackArray<SPerFrameCallback> &apfc = GetPerFrameCallbacks();
  const INDEX ct = apfc.Count();
  for (INDEX i = 0; i < ct; i++) {
    if (apfc[i].pfc_pf != pf || apfc[i].pfc_pvArgument != pvArgument) continue;
    // Moves the later records down one by one, which keeps the calling order.
    for (INDEX j = i + 1; j < ct; j++) apfc[j - 1] = apfc[j];
    apfc.Pop();
    return i;
  }
  return ct;
}

void sysRunPerFrameCallbacks(void) {
  static const IDENT idMisc("Misc");
  CProfileTimer *pptPrevious = prfBeginRootScope(idMisc);

  // The records present now; one removed meanwhile is skipped, one added
  // meanwhile waits for the next frame.
  CStaticStackArray<SPerFrameCallback> apfcRun;
  {
    CSyncLock sl(GetCallbackLock());
    CStaticStackArray<SPerFrameCallback> &apfc = GetPerFrameCallbacks();
    for (INDEX i = 0; i < apfc.Count(); i++) apfcRun.Push() = apfc[i];
  }
  for (INDEX i = 0; i < apfcRun.Count(); i++) {
    const SPerFrameCallback &pfc = apfcRun[i];
    {
      // The lock ends with this block, before the call, so a callback can itself post or remove
      // records.
      CSyncLock sl(GetCallbackLock());
      if (!IsStillRegistered(pfc.pfc_ulSerial)) continue;
    }
    CExecutionEnvironmentSet *pees = (CExecutionEnvironmentSet *)hndObjectFromHandle(pfc.pfc_ulEnvironment);
    if (pees != nullptr) CExecutionEnvironment::PushSet(pees);
    pfc.pfc_pf(pfc.pfc_pvArgument);
    // The callback may have let the set go.
    pees = (CExecutionEnvironmentSet *)hndObjectFromHandle(pfc.pfc_ulEnvironment);
    if (pees != nullptr) CExecutionEnvironment::PopSet(pees);
  }

  // Raised after the callbacks, so during the first run they still read 0.
  sys_ulFrameCounter++;
  prfEndRootScope(pptPrevious);
}

ULONG sysGetFrameCounter(void) { return sys_ulFrameCounter; }

INDEX sysGetPerFrameCallbackCount(void) {
  CSyncLock sl(GetCallbackLock());
  return GetPerFrameCallbacks().Count();
}

void corAddGenericCallback(IDENT idDataType, FGenericCallback pf, void *pvArgument) {
  SGenericCallback &gc = GetGenericCallbacks().Push();
  gc.gc_idDataType = idDataType;
  gc.gc_pf = pf;
  gc.gc_pvArgument = pvArgument;
}

BOOL corRemoveGenericCallback(IDENT idDataType, FGenericCallback pf, void *pvArgument) {
  CStaticStackArray<SGenericCallback> &agc = GetGenericCallbacks();
  const INDEX ct = agc.Count();
  for (INDEX i = 0; i < ct; i++) {
    const SGenericCallback &gc = agc[i];
    // All three parts must match, and one call takes off one record.
    if (gc.gc_idDataType != idDataType || gc.gc_pf != pf || gc.gc_pvArgument != pvArgument) continue;
    for (INDEX j = i + 1; j < ct; j++) agc[j - 1] = agc[j];
    agc.Pop();
    return TRUE;
  }
  return FALSE;
}

void corExecuteGenericCallbacks(CObject *pobj) {
  // An object without a data type has no name to match, so it is left alone just like null.
  if (pobj == nullptr) return;
  CDataType *pdt = pobj->mdGetDataType();
  if (pdt == nullptr) return;
  const IDENT idDataType = pdt->GetName();

  static const IDENT idMisc("Misc");
  static const IDENT idScope("corExecuteGenericCallbacks");
  CProfileTimer *pptPrevious = prfBeginRootScope(idMisc);
  // Remembered so that the two inner scopes are closed exactly when they were opened.
  const BOOL bScoped = pptPrevious != nullptr;
  if (bScoped) {
    prfBeginScope(idScope);
    prfBeginScope(idDataType);
  }
  // Index by index: a callback may add or remove records.
  CStaticStackArray<SGenericCallback> &agc = GetGenericCallbacks();
  // The count is read anew each round, so a matching record that a callback adds at the end still
  // runs in this call.
  for (INDEX i = 0; i < agc.Count(); i++) {
    // Names must be equal; a record for a base type is not tried.
    if (agc[i].gc_idDataType != idDataType) continue;
    // A copy, since the callback may change the list while its record is in use.
    const SGenericCallback gc = agc[i];
    gc.gc_pf(gc.gc_pvArgument, pobj);
  }
  if (bScoped) {
    prfEndScope();
    prfEndScope();
  }
  prfEndRootScope(pptPrevious);
}
