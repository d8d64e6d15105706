#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ScriptLua/ArgumentStack.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cmath>
#include <unordered_map>

// The few operations every think goes through, inlined into the loop that
// runs the thinks and into scheduling (used in this file only).
#define STM_HOT __attribute__((always_inline)) inline

static CStateManager *_pstmCurrent = nullptr;

CStateManager *stmGetCurrentStateManager(void) { return _pstmCurrent; }
void stmSetCurrentStateManager(CStateManager *pstm) { _pstmCurrent = pstm; }

Time stmDelayToTime(FLOAT fDelay) {
  const FLOAT fUnits = fDelay * 4294967296.0f;
  if (std::isnan(fUnits)) return Time{0};
  // Far beyond any game's length, and the sum with a current time cannot wrap.
  const FLOAT fLimit = 4611686018427387904.0f;  // 2^62
  if (fUnits >= fLimit) return Time{(SQUAD)1 << 62};
  if (fUnits <= -fLimit) return Time{-((SQUAD)1 << 62)};
  // Rounded half away from zero, as llround does, without its library call
  // (one per think): the fraction of a double is exact.
  const DOUBLE dUnits = (DOUBLE)fUnits;
  SQUAD sqUnits = (SQUAD)dUnits;
  const DOUBLE dFraction = dUnits - (DOUBLE)sqUnits;
  if (dFraction >= 0.5) sqUnits++;
  else if (dFraction <= -0.5) sqUnits--;
  return Time{sqUnits};
}

// ---- Entries ----

void CSMEntry::mdCollect_t(CExceptionContext &ec, CMetaValue &mv) {
  sme_idFunctionName = scrFunctionNameOfPointer(sme_pfFunction);
  mdCollectDefault_t(ec, mv);
}

void CSMEntry::mdPostRead(const CMetaPointer &) {
  sme_pfFunction = scrFunctionPointerOfName(sme_idFunctionName);
}

void CSMEntry::mdCopy(ULONG ulFlags, const CMetaPointer &mpSource, const CMetaPointer &mpDest) {
  mdCopyDefault(mdGetCurrentDuplicationContext(), mpDest.mp_pdtDataType, mpDest.mp_pvObject, mpSource.mp_pdtDataType,
                mpSource.mp_pvObject, ulFlags);
  sme_pfFunction = static_cast<const CSMEntry *>(mpSource.mp_pvObject)->sme_pfFunction;
}

// ---- The entry list ----

CEntryList::CEntryList() {
  enl_asmeEntries.SetAllocationStep(16);
  enl_aiFreeSlots.SetAllocationStep(16);
}

CEntryList::~CEntryList() { memFree(enl_aioObjectIndex); }

// ---- Read lists ----

BOOL CEntryList::IsSound(void) const {
  const INDEX ct = enl_asmeEntries.Count();
  if ((enl_iHead == -1) != (enl_iTail == -1)) return FALSE;
  // 1: used, 2: free.
  CStaticStackArray<UBYTE> aubState;
  for (INDEX i = 0; i < ct; i++) aubState.Push(0);
  INDEX iPrev = -1;
  for (INDEX i = enl_iHead; i != -1; i = enl_asmeEntries[i].sme_iNextEntry) {
    if (i < 0 || i >= ct || aubState[i] != 0) return FALSE;
    if (enl_asmeEntries[i].sme_iPrevEntry != iPrev) return FALSE;
    aubState[i] = 1;
    iPrev = i;
  }
  if (iPrev != enl_iTail) return FALSE;
  for (INDEX i = 0; i < enl_aiFreeSlots.Count(); i++) {
    const INDEX iSlot = enl_aiFreeSlots[i];
    if (iSlot < 0 || iSlot >= ct || aubState[iSlot] != 0) return FALSE;
    aubState[iSlot] = 2;
  }
  return TRUE;
}

// Stored lists come from files: links that leave the array, loop, or share
// slots with the free stack would be followed blindly later.
void CEntryList::mdPostRead(void) {
  InvalidateIndex();
  DropIfDamaged();
}

void CEntryList::DropIfDamaged(void) {
  if (IsSound()) return;
  conError("The think list read is damaged; its %1 thinks are dropped.\n", enl_asmeEntries.Count());
  enl_asmeEntries.Clear();
  enl_aiFreeSlots.Clear();
  enl_iHead = enl_iTail = -1;
}

// ---- The object index ----

// The high half of a multiplicative hash: handles differ mostly in their low
// bits, which the product spreads over the high ones.
static ULONG HashOfObject(const CMetaHandle &mh) {
  const UQUAD uqType = (UQUAD)(uintptr_t)mh.mh_pdtDataType;
  return (ULONG)(((mh.mh_ulHandle ^ (uqType >> 4)) * 0x9E3779B97F4A7C15ULL) >> 32);
}

// The table position holding the object's entry, or the free one where it
// would go.
INDEX CEntryList::IndexSlotOf(const CMetaHandle &mh) const {
  const INDEX iMask = enl_ctObjectIndexSize - 1;
  INDEX iSlot = (INDEX)(HashOfObject(mh) & (ULONG)iMask);
  while (enl_aioObjectIndex[iSlot].io_iEntry != -1 && !(enl_aioObjectIndex[iSlot].io_mhObject == mh)) {
    iSlot = (iSlot + 1) & iMask;
  }
  return iSlot;
}

void CEntryList::IndexEntry(INDEX iEntry) {
  // Kept at most half full.
  if ((enl_ctIndexed + 1) * 2 > enl_ctObjectIndexSize) {
    INDEX ctSize = enl_ctObjectIndexSize > 0 ? enl_ctObjectIndexSize : 64;
    while ((enl_ctIndexed + 1) * 2 > ctSize) ctSize *= 2;
    memFree(enl_aioObjectIndex);
    enl_aioObjectIndex = (SIndexedObject *)memAllocateRaw(sizeof(SIndexedObject) * (size_t)ctSize);
    enl_ctObjectIndexSize = ctSize;
    RebuildIndex();
    return;
  }
  const CMetaHandle &mh = enl_asmeEntries[iEntry].sme_mhObject;
  const INDEX iSlot = IndexSlotOf(mh);
  if (enl_aioObjectIndex[iSlot].io_iEntry != -1) {
    enl_bDuplicateObjects = TRUE;
    return;
  }
  enl_aioObjectIndex[iSlot].io_mhObject = mh;
  enl_aioObjectIndex[iSlot].io_iEntry = iEntry;
  enl_ctIndexed++;
}

void CEntryList::UnindexEntry(INDEX iEntry) {
  const INDEX iMask = enl_ctObjectIndexSize - 1;
  INDEX iSlot = IndexSlotOf(enl_asmeEntries[iEntry].sme_mhObject);
  if (enl_aioObjectIndex[iSlot].io_iEntry != iEntry) return;  // a second entry of an object
  enl_aioObjectIndex[iSlot].io_iEntry = -1;
  enl_ctIndexed--;
  // Moves back the entries of the run after the freed place that it would
  // otherwise cut off from their home positions.
  for (INDEX iNext = (iSlot + 1) & iMask; enl_aioObjectIndex[iNext].io_iEntry != -1; iNext = (iNext + 1) & iMask) {
    const INDEX iHome = (INDEX)(HashOfObject(enl_aioObjectIndex[iNext].io_mhObject) & (ULONG)iMask);
    const BOOL bBetween = iSlot <= iNext ? (iSlot < iHome && iHome <= iNext) : (iSlot < iHome || iHome <= iNext);
    if (bBetween) continue;
    enl_aioObjectIndex[iSlot] = enl_aioObjectIndex[iNext];
    enl_aioObjectIndex[iNext].io_iEntry = -1;
    iSlot = iNext;
  }
}

// Indexes the used entries from the head, so the first of an object is the
// one found.
void CEntryList::RebuildIndex(void) {
  // A read that failed part way never reached mdPostRead, and its objects'
  // deletion still looks thinks up here.
  DropIfDamaged();
  enl_bIndexValid = TRUE;
  enl_bDuplicateObjects = FALSE;
  enl_bRunningIndexed = FALSE;  // it is not linked
  enl_ctIndexed = 0;
  INDEX ctUsed = 0;
  for (INDEX i = enl_iHead; i != -1 && ctUsed <= enl_asmeEntries.Count(); i = enl_asmeEntries[i].sme_iNextEntry) ctUsed++;
  INDEX ctSize = enl_ctObjectIndexSize > 0 ? enl_ctObjectIndexSize : 64;
  while (ctUsed * 2 > ctSize) ctSize *= 2;
  if (ctSize != enl_ctObjectIndexSize) {
    memFree(enl_aioObjectIndex);
    enl_aioObjectIndex = (SIndexedObject *)memAllocateRaw(sizeof(SIndexedObject) * (size_t)ctSize);
    enl_ctObjectIndexSize = ctSize;
  }
  for (INDEX i = 0; i < enl_ctObjectIndexSize; i++) enl_aioObjectIndex[i].io_iEntry = -1;
  INDEX ct = 0;
  for (INDEX i = enl_iHead; i != -1 && ct < ctUsed; i = enl_asmeEntries[i].sme_iNextEntry, ct++) IndexEntry(i);
}

// Every entry is unused: the slots are taken from 0 up.
void CEntryList::ResetFreeSlots(void) {
  enl_aiFreeSlots.PopAll();
  for (INDEX i = enl_asmeEntries.Count() - 1; i >= 0; i--) enl_aiFreeSlots.Push(i);
}

INDEX CEntryList::TakeSlot(void) {
  if (enl_aiFreeSlots.Count() > 0) {
    const INDEX iSlot = enl_aiFreeSlots.Pop();
    if (iSlot == enl_iRunning) SettleRunning();
    if (iSlot >= 0 && iSlot < enl_asmeEntries.Count()) return iSlot;
    // A slot outside the array (a damaged saved list) is dropped.
    CODEGUARD_CHECK(TRUE);
  }
  enl_asmeEntries.Push();
  return enl_asmeEntries.Count() - 1;
}

STM_HOT INDEX CEntryList::FindInsertPosition(const Time &tm) const {
  if (IsEmpty() || tm < enl_asmeEntries[enl_iHead].sme_tmNextThink) return -1;
  // The last entry due no later than tm is the first such one from the tail;
  // new thinks are mostly due after all others, so this walk is short.
  INDEX i = enl_iTail;
  while (i != -1 && enl_asmeEntries[i].sme_tmNextThink > tm) i = enl_asmeEntries[i].sme_iPrevEntry;
  return i;
}

// Links a taken slot after the entry iAfter (-1: at the head).
STM_HOT void CEntryList::Link(INDEX iNew, INDEX iAfter) {
  CSMEntry &smeNew = enl_asmeEntries[iNew];
  if (iAfter == -1) {
    smeNew.sme_iPrevEntry = -1;
    smeNew.sme_iNextEntry = enl_iHead;
    if (enl_iHead != -1) enl_asmeEntries[enl_iHead].sme_iPrevEntry = iNew;
    enl_iHead = iNew;
    if (enl_iTail == -1) enl_iTail = iNew;
  } else {
    const INDEX iNext = enl_asmeEntries[iAfter].sme_iNextEntry;
    smeNew.sme_iPrevEntry = iAfter;
    smeNew.sme_iNextEntry = iNext;
    enl_asmeEntries[iAfter].sme_iNextEntry = iNew;
    if (iNext != -1) {
      enl_asmeEntries[iNext].sme_iPrevEntry = iNew;
    } else {
      enl_iTail = iNew;
    }
  }
}

INDEX CEntryList::Insert(const CSMEntry &sme) {
  if (IsEmpty()) {
    ResetFreeSlots();
    RebuildIndex();
  }
  const INDEX iNew = TakeSlot();
  CSMEntry &smeNew = enl_asmeEntries[iNew];
  smeNew.sme_mhObject = sme.sme_mhObject;
  smeNew.sme_tmNextThink = sme.sme_tmNextThink;
  smeNew.sme_idFunctionName = sme.sme_idFunctionName;
  smeNew.sme_pfFunction = sme.sme_pfFunction;
  Link(iNew, FindInsertPosition(sme.sme_tmNextThink));
  if (enl_bIndexValid) IndexEntry(iNew);
  return iNew;
}

void CEntryList::Remove(INDEX iEntry) {
  if (CODEGUARD_CHECK(iEntry < 0 || iEntry >= enl_asmeEntries.Count())) return;
  Unlink(iEntry);
  if (enl_bIndexValid) UnindexEntry(iEntry);
  enl_asmeEntries[iEntry].Clear();
}

STM_HOT void CEntryList::RemoveRunning(INDEX iEntry) {
  if (CODEGUARD_CHECK(iEntry < 0 || iEntry >= enl_asmeEntries.Count())) return;
  SettleRunning();
  Unlink(iEntry);
  enl_iRunning = iEntry;
  enl_bRunningIndexed = enl_bIndexValid;
}

// Removing an entry and taking its slot back at once keeps the slot (the
// free slots are taken last in, first out), its place in the index and its
// object: only its time, name and function change, and its links.
STM_HOT INDEX CEntryList::MoveRunning(const CMetaHandle &mh, const Time &tmNext, FFunctionThunk pfFunction) {
  const INDEX iEntry = enl_iRunning;
  if (iEntry == -1 || !(enl_asmeEntries[iEntry].sme_mhObject == mh)) return -1;
  // Insert starts an empty list's free slots anew, which would choose another slot.
  if (IsEmpty() || enl_aiFreeSlots.Count() == 0 || enl_aiFreeSlots[enl_aiFreeSlots.Count() - 1] != iEntry) {
    SettleRunning();
    return -1;
  }
  enl_aiFreeSlots.Pop();
  enl_iRunning = -1;
  CSMEntry &sme = enl_asmeEntries[iEntry];
  sme.sme_tmNextThink = tmNext;
  sme.sme_idFunctionName = IDENT();
  sme.sme_pfFunction = pfFunction;
  Link(iEntry, FindInsertPosition(tmNext));
  if (enl_bIndexValid && !enl_bRunningIndexed) IndexEntry(iEntry);
  enl_bRunningIndexed = FALSE;
  return iEntry;
}

STM_HOT void CEntryList::SettleRunning(void) {
  const INDEX iEntry = enl_iRunning;
  if (iEntry == -1) return;
  enl_iRunning = -1;
  if (enl_bIndexValid && enl_bRunningIndexed) UnindexEntry(iEntry);
  enl_bRunningIndexed = FALSE;
  enl_asmeEntries[iEntry].Clear();
}

// Takes a used entry out of the links and frees its slot.
STM_HOT void CEntryList::Unlink(INDEX iEntry) {
  enl_aiFreeSlots.Push(iEntry);
  CSMEntry &sme = enl_asmeEntries[iEntry];
  const INDEX iPrev = sme.sme_iPrevEntry;
  const INDEX iNext = sme.sme_iNextEntry;
  if (iEntry == enl_iHead && iEntry == enl_iTail) {
    enl_iHead = enl_iTail = -1;
  } else if (iEntry == enl_iHead) {
    enl_iHead = iNext;
    if (iNext != -1) enl_asmeEntries[iNext].sme_iPrevEntry = -1;
  } else if (iEntry == enl_iTail) {
    enl_iTail = iPrev;
    if (iPrev != -1) enl_asmeEntries[iPrev].sme_iNextEntry = -1;
  } else {
    if (iPrev != -1) enl_asmeEntries[iPrev].sme_iNextEntry = iNext;
    if (iNext != -1) enl_asmeEntries[iNext].sme_iPrevEntry = iPrev;
  }
}

INDEX CEntryList::FindObject(const CMetaHandle &mh) {
  if (IsEmpty()) return -1;
  if (!enl_bIndexValid) RebuildIndex();
  if (!enl_bDuplicateObjects) {
    // the running entry counts as removed
    const INDEX iEntry = enl_aioObjectIndex[IndexSlotOf(mh)].io_iEntry;
    return iEntry != enl_iRunning ? iEntry : -1;
  }
  // Bounded by the entry count, so a damaged (looping) chain still ends.
  INDEX i = enl_iHead;
  for (INDEX ct = 0; i != -1 && ct < enl_asmeEntries.Count(); ct++) {
    const CSMEntry &sme = enl_asmeEntries[i];
    if (sme.sme_mhObject == mh) return i;
    i = sme.sme_iNextEntry;
  }
  return -1;
}

void CEntryList::Clear(void) {
  SettleRunning();
  for (INDEX ct = 0; !IsEmpty() && ct <= enl_asmeEntries.Count(); ct++) Remove(enl_iHead);
  enl_iHead = enl_iTail = -1;
  ResetFreeSlots();
}

// Never below the count: the links of the used entries would point past the
// array.
void CEntryList::ReallocateEntries(INDEX ctCapacity) {
  if (CODEGUARD_CHECK(ctCapacity < enl_asmeEntries.Count())) ctCapacity = enl_asmeEntries.Count();
  enl_asmeEntries.Reallocate(ctCapacity);
}

// ---- The state manager ----

// The arguments of a think: the object alone, as argument 0 (or -1), the
// way a generic stack with the object pushed gives it; whatever the think
// pushes is dropped. Unlike a generic stack it allocates nothing, which
// matters for the thousands of thinks of one step.
class CThinkArgStack : public CEmptyArgumentStack {
public:
  CMetaPointer tas_mpObject;
  CMetaPointer GetMetaPointer(INDEX iArgument) override {
    return iArgument == 0 || iArgument == -1 ? tas_mpObject : CMetaPointer();
  }
  CVariant GetVariant(INDEX iArgument) override {
    return iArgument == 0 || iArgument == -1 ? CVariant::FromMetaPointer(tas_mpObject) : CVariant();
  }
};

// Both ways of scheduling, inlined into each.
STM_HOT static CSMEntry *ScheduleFor(CStateManager &stm, const CMetaHandle &mhObject, FLOAT fDelay,
                                     FFunctionThunk pfFunction) {
  CEntryList &enl = stm.stm_enlEntries;
  // The thinks of one step are mostly scheduled with one delay.
  if (!(fDelay == stm.stm_fLastDelay)) {
    stm.stm_tmLastDelay = stmDelayToTime(fDelay);
    stm.stm_fLastDelay = fDelay;
  }
  const Time tmNext = stm.stm_tmCurrentTime + stm.stm_tmLastDelay;
  // A think that schedules its own object again, as most do.
  INDEX iEntry = enl.MoveRunning(mhObject, tmNext, pfFunction);
  if (iEntry == -1) {
    stm.RemoveThinks(mhObject);
    CSMEntry sme;
    sme.sme_mhObject = mhObject;
    sme.sme_tmNextThink = tmNext;
    sme.sme_pfFunction = pfFunction;
    iEntry = enl.Insert(sme);
  }
  return &enl.enl_asmeEntries[iEntry];
}

CSMEntry *CStateManager::ScheduleThink(const CMetaHandle &mhObject, FLOAT fDelay, FFunctionThunk pfFunction) {
  return ScheduleFor(*this, mhObject, fDelay, pfFunction);
}

// The running think's object is named by the handle that think holds.
STM_HOT static CSMEntry *ScheduleForObject(CStateManager &stm, void *pvObject, CDataType *pdt, FLOAT fDelay,
                                           FFunctionThunk pfFunction) {
  const CMetaHandle &mhRunning = stm.stm_smeCurrentEntry.sme_mhObject;
  if (pvObject != nullptr && mhRunning.mh_pdtDataType == pdt && hndObjectFromHandle(mhRunning.mh_ulHandle) == pvObject) {
    return ScheduleFor(stm, mhRunning, fDelay, pfFunction);
  }
  return ScheduleFor(stm, CMetaHandle(pvObject, pdt), fDelay, pfFunction);
}

CSMEntry *CStateManager::ScheduleThinkOf(void *pvObject, CDataType *pdt, FLOAT fDelay, FFunctionThunk pfFunction) {
  return ScheduleForObject(*this, pvObject, pdt, fDelay, pfFunction);
}

// Kept with the state manager: an entity's think rescheduling itself comes
// here, and the whole way inlines into this one call.
CSMEntry *wldScheduleThinkOf(void *pvObject, CDataType *pdt, FLOAT fDelay, FFunctionThunk pfFunction) {
  CScriptingDomain *psd = wldGetCurrentScriptingDomain();
  if (CODEGUARD_CHECK(psd == nullptr || psd->sd_pstmStateManager == nullptr)) return nullptr;
  return ScheduleForObject(*psd->sd_pstmStateManager, pvObject, pdt, fDelay, pfFunction);
}

void CStateManager::RemoveThinks(const CMetaHandle &mhObject) {
  const INDEX iEntry = stm_enlEntries.FindObject(mhObject);
  if (iEntry != -1) stm_enlEntries.Remove(iEntry);
}

// Most thinks are methods without parameters: they are called straight, as
// their declared global offers, without the argument stack. What a thunk
// offers is looked up once among the declared globals and kept here by the
// thunk's address until a declaration changes.
#define STM_OBJECTCALLCACHE 64  // a power of two

namespace {
struct SObjectCallCache {
  ULONG occ_ulGeneration = 0;
  BOOL occ_bValid = FALSE;
  FFunctionThunk occ_apfThunks[STM_OBJECTCALLCACHE] = {};
  FObjectCall occ_apfCalls[STM_OBJECTCALLCACHE] = {};
  // Every declared thunk's straight call, made at the first miss, so that
  // thunks sharing a place never search the declarations again.
  std::unordered_map<FFunctionThunk, FObjectCall> occ_mapCalls;
  BOOL occ_bMapped = FALSE;
};
thread_local SObjectCallCache _occ;
}  // namespace

// Forgets what was found under other declarations.
static void RefreshObjectCalls(void) {
  const ULONG ulGeneration = mdGetDeclarationGeneration();
  if (_occ.occ_bValid && _occ.occ_ulGeneration == ulGeneration) return;
  _occ = SObjectCallCache();
  _occ.occ_ulGeneration = ulGeneration;
  _occ.occ_bValid = TRUE;
}

static FObjectCall FindObjectCall(FFunctionThunk pfThunk) {
  if (!_occ.occ_bMapped) {
    _occ.occ_bMapped = TRUE;
    const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
    for (INDEX i = 0; i < apdg.Count(); i++) {
      if (apdg[i] == nullptr || apdg[i]->dg_pvAddress == nullptr) continue;
      // the first declaration of a thunk answers, as a search in order would
      _occ.occ_mapCalls.emplace(reinterpret_cast<FFunctionThunk>(apdg[i]->dg_pvAddress), apdg[i]->dg_pfObjectCall);
    }
  }
  const auto it = _occ.occ_mapCalls.find(pfThunk);
  return it == _occ.occ_mapCalls.end() ? nullptr : it->second;
}

// The straight call of a think's function, or null to call its thunk.
STM_HOT static FObjectCall ObjectCallOf(FFunctionThunk pfThunk) {
  const INDEX iPlace = (INDEX)(((uintptr_t)pfThunk >> 4) & (STM_OBJECTCALLCACHE - 1));
  if (_occ.occ_apfThunks[iPlace] != pfThunk) {
    _occ.occ_apfThunks[iPlace] = pfThunk;
    _occ.occ_apfCalls[iPlace] = FindObjectCall(pfThunk);
  }
  return _occ.occ_apfCalls[iPlace];
}

void CStateManager::RunThinks(void) {
  static const IDENT idThinks("Think functions");
  CProfileScope ps(idThinks);
  CEntryList &enl = stm_enlEntries;
  // Whatever a think pushes is dropped, so one stack serves every think.
  CThinkArgStack as;
  RefreshObjectCalls();
  INDEX ctRun = 0;
  while (!enl.IsEmpty()) {
    const INDEX iHead = enl.enl_iHead;
    const CSMEntry &smeHead = enl.enl_asmeEntries[iHead];
    if (smeHead.sme_tmNextThink > stm_tmCurrentTime) break;
    // A think that keeps rescheduling itself at once would never let the
    // step end: the rest wait for the next pass.
    if (CODEGUARD_CHECK(ctRun >= STM_MAXTHINKSPERPASS)) break;
    ctRun++;
    stm_smeCurrentEntry = smeHead;
    enl.RemoveRunning(iHead);
    const CMetaHandle &mh = stm_smeCurrentEntry.sme_mhObject;
    void *pvObject = hndObjectFromHandle(mh.mh_ulHandle);
    const FFunctionThunk pfThunk = stm_smeCurrentEntry.sme_pfFunction;
    if (pvObject != nullptr && pfThunk != nullptr) {
      if (const FObjectCall pfCall = ObjectCallOf(pfThunk)) {
        pfCall(pvObject, mh.mh_pdtDataType);
      } else {
        as.tas_mpObject = CMetaPointer(mh.mh_pdtDataType, pvObject);
        pfThunk(as);
      }
    }
    enl.SettleRunning();
  }
  stm_smeCurrentEntry.Clear();
}
