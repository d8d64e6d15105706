/*
 * Holds a name index and a pool of reusable contexts. In the index, an array owns the entries and
 * a hash table finds them; Add and Remove must keep the two in step. In the pool, a context's
 * position in the array decides its fate: those below mcp_ctKept are kept and wait in a free list,
 * higher ones are deleted on return. One mutex guards the pool's start, stop, takes and returns,
 * while the index takes no lock.
 */
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include <new>

namespace {

// Names are hashed and compared as pointers, not as text, so a look-up hits only if both
// identifiers hold the same string address.
struct SEntryKeys {
  typedef const char *Key;
  static Key KeyOf(const CHashTable &, UQUAD uqValue) {
    return ((const SMetaIndexEntry *)(uintptr_t)uqValue)->mie_idName.id_strName;
  }
  static ULONG Hash(const Key &key) { return htHashPointer(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

CMetaIndex *_pmiGlobals = nullptr;

}  // namespace

CMetaIndex::CMetaIndex() { mi_htRecords.Init(1000, 10, 10); }

CMetaIndex::~CMetaIndex() {
  // Frees the entries only; the records they point to are left alone.
  for (INDEX i = 0; i < mi_apmieEntries.Count(); i++) memDelete(mi_apmieEntries[i]);
}

void CMetaIndex::Add(const IDENT &idName, void *pvRecord) {
  if (idName.IsEmpty()) return;
  SMetaIndexEntry *pmie = new (memAllocate(sizeof(SMetaIndexEntry), nullptr)) SMetaIndexEntry{idName, pvRecord};
  mi_apmieEntries.Push(pmie);
  // The table holds the entry's address, so an entry must not move while it is indexed.
  mi_htRecords.Add<SEntryKeys>(htPointerValue(pmie));
}

void *CMetaIndex::Find(const IDENT &idName) {
  if (idName.IsEmpty()) return nullptr;
  UQUAD uqValue = 0;
  if (!mi_htRecords.Find<SEntryKeys>(idName.id_strName, uqValue)) return nullptr;
  return ((SMetaIndexEntry *)(uintptr_t)uqValue)->mie_pvRecord;
}

BOOL CMetaIndex::Remove(const IDENT &idName, void *pvRecord) {
  for (INDEX i = mi_apmieEntries.Count() - 1; i >= 0; i--) {
    SMetaIndexEntry *pmie = mi_apmieEntries[i];
    if (pmie->mie_pvRecord != pvRecord || pmie->mie_idName != idName) continue;
    // Must come before memDelete, as the table reads an entry's key through its pointer.
    mi_htRecords.Remove<SEntryKeys>(htPointerValue(pmie));
    // The last entry takes its place.
    mi_apmieEntries[i] = mi_apmieEntries[mi_apmieEntries.Count() - 1];
    mi_apmieEntries.Pop();
    memDelete(pmie);
    return TRUE;
  }
  return FALSE;
}

CMetaIndex &mdGetGlobalMetaIndex(void) {
  if (_pmiGlobals == nullptr) _pmiGlobals = new (memAllocateRaw(sizeof(CMetaIndex))) CMetaIndex;
  return *_pmiGlobals;
}

// ---- the context pool

SMetaContextPool *md_pmcpContextPool = nullptr;

// Takes and returns come from the loading threads as well as the main one.
static CSyncMutex &PoolMutex(void) {
  // Made once and never destroyed, so it outlasts other static objects at exit.
  static CSyncMutex *psm = new (memAllocateRaw(sizeof(CSyncMutex))) CSyncMutex;
  return *psm;
}

static void DeleteContext(CObjectGraphContext *pogc) { memDeleteObject(pogc); }

void mdStartMetaIndexService(void) {
  CSyncLock sl(PoolMutex());
  if (md_pmcpContextPool != nullptr) return;
  md_pmcpContextPool = memNewObject<SMetaContextPool>();
}

void mdStopMetaIndexService(void) {
  CSyncLock sl(PoolMutex());
  SMetaContextPool *pmcp = md_pmcpContextPool;
  if (pmcp == nullptr) return;
  md_pmcpContextPool = nullptr;
  for (INDEX i = 0; i < pmcp->mcp_aiFreePositions.Count(); i++) {
    DeleteContext(pmcp->mcp_apogcContexts[pmcp->mcp_aiFreePositions[i]]);
  }
  memDeleteObject(pmcp);
}

CObjectGraphContext *mdTakePooledContext(SMetaContextPool *pmcp) {
  if (CODEGUARD_CHECK(pmcp == nullptr)) return nullptr;
  CSyncLock sl(PoolMutex());
  pmcp->mcp_ctTakes++;
  if (pmcp->mcp_aiFreePositions.Count() > 0) return pmcp->mcp_apogcContexts[pmcp->mcp_aiFreePositions.Pop()];
  // With mcp_ctKept at 1, the first take makes position 0, which is kept; a second take while that
  // one is out finds a count of 1 and makes position 1, counted as extra.
  if (pmcp->mcp_apogcContexts.Count() >= pmcp->mcp_ctKept) {
    pmcp->mcp_ctExtra++;
    if (pmcp->mcp_ctExtraMaximum < pmcp->mcp_ctExtra) pmcp->mcp_ctExtraMaximum = pmcp->mcp_ctExtra;
  }
  CObjectGraphContext *pogc = memNewObject<CObjectGraphContext>();
  pmcp->mcp_apogcContexts.Push(pogc);
  return pogc;
}

BOOL mdReturnPooledContext(SMetaContextPool *pmcp, CObjectGraphContext *pogc) {
  if (CODEGUARD_CHECK(pmcp == nullptr)) return FALSE;
  CSyncLock sl(PoolMutex());
  // Counts repeated and refused returns too, so it can pass mcp_ctTakes.
  pmcp->mcp_ctReturns++;
  INDEX iPosition = -1;
  for (INDEX i = 0; i < pmcp->mcp_apogcContexts.Count(); i++) {
    if (pmcp->mcp_apogcContexts[i] == pogc) { iPosition = i; break; }
  }
  if (iPosition < 0) return FALSE;
  if (iPosition < pmcp->mcp_ctKept) {
    // A kept context given back twice must not be handed out twice.
    for (INDEX i = 0; i < pmcp->mcp_aiFreePositions.Count(); i++) {
      if (pmcp->mcp_aiFreePositions[i] == iPosition) return TRUE;
    }
    pmcp->mcp_aiFreePositions.Push(iPosition);
    return TRUE;
  }
  // Free positions are all below mcp_ctKept, so removing a higher one leaves them valid.
  pmcp->mcp_apogcContexts.RemoveAt(iPosition);
  DeleteContext(pogc);
  pmcp->mcp_ctExtra--;
  return TRUE;
}
