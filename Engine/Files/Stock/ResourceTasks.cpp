// The pending resource tasks: work queued off the main thread that runs on it.

#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"

namespace {

struct SPendingEntry {
  CResource *pe_pres = nullptr;
  CStaticStackArray<CResourceTask *> pe_aptask;
};

constinit CSyncMutex _smResourceTasks;

CStaticStackArray<SPendingEntry *> &PendingList(void) {
  static CStaticStackArray<SPendingEntry *> *pa = new CStaticStackArray<SPendingEntry *>;
  return *pa;
}

INDEX FindEntry(CResource *pres) {
  CStaticStackArray<SPendingEntry *> &ape = PendingList();
  for (INDEX i = 0; i < ape.Count(); i++) {
    if (ape[i]->pe_pres == pres) return i;
  }
  return -1;
}

// Takes entry i out of the list (the last one takes its place).
SPendingEntry *TakeEntry(INDEX i) {
  CStaticStackArray<SPendingEntry *> &ape = PendingList();
  SPendingEntry *ppe = ape[i];
  ape[i] = ape[ape.Count() - 1];
  ape.Pop();
  return ppe;
}

void DeleteEntry(SPendingEntry *ppe) {
  ppe->~SPendingEntry();
  memFree(ppe);
}

// Runs the entry's tasks, the last added first, and deletes it.
INDEX RunEntry(SPendingEntry *ppe) {
  const INDEX ct = ppe->pe_aptask.Count();
  while (ppe->pe_aptask.Count() > 0) {
    CResourceTask *ptask = ppe->pe_aptask.Pop();
    ptask->Execute(ppe->pe_pres);
    obDeleteObject(ptask);
  }
  DeleteEntry(ppe);
  return ct;
}

// A loading thread holds the tasks of the files it is reading until the
// outermost file is read whole: a task queued while the file's later parts
// are still being read (and post-read) must not run on the main thread
// before they are done.
struct SHeldResourceTask {
  CResource *hrt_pres;
  CResourceTask *hrt_ptask;
};
thread_local INDEX _ctResourceFileLoads = 0;
thread_local CStaticStackArray<SHeldResourceTask> *_pahrtHeld = nullptr;

void QueueResourceTask(CResource *pres, CResourceTask *ptask);

}  // namespace

void resBeginResourceFileLoad(void) { _ctResourceFileLoads++; }

void resEndResourceFileLoad(void) {
  if (_ctResourceFileLoads <= 0 || --_ctResourceFileLoads > 0 || _pahrtHeld == nullptr) return;
  CStaticStackArray<SHeldResourceTask> *pahrt = _pahrtHeld;
  _pahrtHeld = nullptr;
  for (INDEX i = 0; i < pahrt->Count(); i++) QueueResourceTask((*pahrt)[i].hrt_pres, (*pahrt)[i].hrt_ptask);
  delete pahrt;
}

void resAddResourceTask(CResource *pres, CResourceTask *ptask) {
  if (ptask == nullptr) return;
  if (thrIsMainThread()) {
    ptask->Execute(pres);
    obDeleteObject(ptask);
    return;
  }
  if (_ctResourceFileLoads > 0) {
    if (_pahrtHeld == nullptr) _pahrtHeld = new CStaticStackArray<SHeldResourceTask>;
    _pahrtHeld->Push() = SHeldResourceTask{pres, ptask};
    return;
  }
  QueueResourceTask(pres, ptask);
}

namespace {
void QueueResourceTask(CResource *pres, CResourceTask *ptask) {
  CSyncLock sl(_smResourceTasks);
  INDEX i = FindEntry(pres);
  if (i < 0) {
    SPendingEntry *ppe = new (memAllocate(sizeof(SPendingEntry), nullptr)) SPendingEntry;
    ppe->pe_pres = pres;
    ppe->pe_aptask.SetAllocationStep(16);
    i = PendingList().Count();
    PendingList().Push(ppe);
  }
  PendingList()[i]->pe_aptask.Push(ptask);
  if (pres != nullptr) __atomic_or_fetch(&pres->so_ulFlags, RSF_NEEDSRESOLVING, __ATOMIC_ACQ_REL);
}
}  // namespace

INDEX resRunPendingTasksOf(CResource *pres) {
  SPendingEntry *ppe;
  {
    CSyncLock sl(_smResourceTasks);
    const INDEX i = FindEntry(pres);
    if (i < 0) return 0;
    ppe = TakeEntry(i);
  }
  return RunEntry(ppe);
}

// Runs entries while any are pending and, with a budget, until it is spent.
static INDEX RunPendingEntries(DOUBLE dBudgetSeconds) {
  const Time tmStart = timGetRealTime();
  INDEX ctRun = 0;
  for (;;) {
    SPendingEntry *ppe;
    {
      CSyncLock sl(_smResourceTasks);
      if (PendingList().Count() == 0) return ctRun;
      ppe = TakeEntry(0);
    }
    ctRun += RunEntry(ppe);
    if (dBudgetSeconds >= 0 && timToSeconds(timGetRealTime() - tmStart) >= dBudgetSeconds) return ctRun;
  }
}

INDEX resRunPendingResourceTasks(void) { return RunPendingEntries(-1.0); }

INDEX resRunPendingResourceTasksFor(DOUBLE dSeconds) { return RunPendingEntries(dSeconds); }

INDEX resDropPendingTasksOf(CResource *pres) {
  SPendingEntry *ppe;
  {
    CSyncLock sl(_smResourceTasks);
    const INDEX i = FindEntry(pres);
    if (i < 0) return 0;
    ppe = TakeEntry(i);
  }
  const INDEX ct = ppe->pe_aptask.Count();
  while (ppe->pe_aptask.Count() > 0) obDeleteObject(ppe->pe_aptask.Pop());
  DeleteEntry(ppe);
  return ct;
}

INDEX resGetPendingTaskCount(void) {
  CSyncLock sl(_smResourceTasks);
  INDEX ct = 0;
  CStaticStackArray<SPendingEntry *> &ape = PendingList();
  for (INDEX i = 0; i < ape.Count(); i++) ct += ape[i]->pe_aptask.Count();
  return ct;
}

// ---- deleting objects on the main thread

void CDeleteObjectTask::Execute(CResource *) {
  CObject *pobj = dot_hObject.Get();
  if (pobj != nullptr) mdDeleteObject(dot_pdtType, pobj);
}

void resQueueObjectDeletion(CObject *pobj) {
  if (pobj == nullptr) return;
  CDeleteObjectTask *ptask = new (mdTypeOf<CDeleteObjectTask>()) CDeleteObjectTask;
  ptask->dot_hObject = Handle<CObject>(pobj);
  ptask->dot_pdtType = pobj->mdGetDataType();
  resAddResourceTask(nullptr, ptask);
}

CDataType *CDeleteObjectTask::mdGetDataType(void) const { return mdTypeOf<CDeleteObjectTask>(); }

static constexpr SDeclRecord _adrResourceTasks[] = {
  mdStruct<CResourceTask>("CResourceTask").Base("CObject"),
  mdStruct<CDeleteObjectTask>("CDeleteObjectTask").Base("CResourceTask"),
};
MD_DECLARE_BLOCK("Core", "Files/Stock/Tasks", _adrResourceTasks);
