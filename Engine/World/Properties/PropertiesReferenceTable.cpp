/*
 * Stores ordered pairs of object pointers in a pool and finds them from either side through two
 * hash indices. The indices hold pair ids, not pointers, and read the keys back from the pool, so
 * a pair must be filled in before its id is added and cleared after its id is removed. Ids that
 * are not in use wait on a stack, from which adding takes and to which removal returns.
 */
#include "Engine/World/Properties/PropertiesReferenceTable.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

// The indices hold pair ids; the key of an id is read from the table the
// index's context names.
template<BOOL bFirst> struct SPairSideKeys {
  typedef const void *Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue) {
    // The value is the pair's position in the pool. The cast relies on the constructor having
    // stored a pointer of exactly this table type as the context.
    const SPropertiesReference &pr = ((const CPropertiesReferenceTable *)ht.ht_pvContext)->prt_aprPairs[(INDEX)uqValue];
    return bFirst ? pr.pr_pvFirst : pr.pr_pvSecond;
  }
  static ULONG Hash(const Key &key) { return htHashPointer(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};
typedef SPairSideKeys<TRUE> SFirstKeys;
typedef SPairSideKeys<FALSE> SSecondKeys;

}  // namespace

CPropertiesReferenceTable::CPropertiesReferenceTable() {
  prt_aiFreeIDs.SetAllocationStep(16);
  // The indices keep this object's address, so a table whose bytes were moved elsewhere would
  // still have its keys read from the old place.
  prt_htByFirst.ht_pvContext = this;
  prt_htBySecond.ht_pvContext = this;
  prt_htByFirst.Init(1000, 10, 10);
  prt_htBySecond.Init(1000, 10, 10);
}

CPropertiesReferenceTable *CPropertiesReferenceTable::New(void) {
  return memNewObject<CPropertiesReferenceTable>();
}

void CPropertiesReferenceTable::Delete(CPropertiesReferenceTable *prt) {
  memDeleteObject(prt);
}

INDEX CPropertiesReferenceTable::AddPair(void *pvFirst, void *pvSecond) {
  // Refuses a pair of an object with itself, and so also a pair of two nulls; no id is used up.
  if (pvFirst == pvSecond) return -1;
  if (prt_aiFreeIDs.Count() == 0) {
    // At least a block and at least the count: many pairs fill it in
    // linear time.
    const INDEX ctOld = prt_aprPairs.GrowPool(prt_ctBlock);
    prt_aiFreeIDs.Reserve(prt_aprPairs.Count() - ctOld);
    // Pushed from the highest id down, so the lowest new one is on top: growing from 0 to 4 pairs
    // pushes 3, 2, 1, 0 and the next Pop gives 0.
    for (INDEX iID = prt_aprPairs.Count() - 1; iID >= ctOld; iID--) prt_aiFreeIDs.Push(iID);
  }
  const INDEX iID = prt_aiFreeIDs.Pop();
  // Must come before both Add calls, as the hash of an id is taken from the pointers stored here.
  prt_aprPairs[iID] = SPropertiesReference{pvFirst, pvSecond};
  prt_htByFirst.Add<SFirstKeys>((UQUAD)iID);
  prt_htBySecond.Add<SSecondKeys>((UQUAD)iID);
  return iID;
}

// Both indices forget the ids while the pairs still hold their keys; then
// the pairs are freed.
static void RemovePairs(CPropertiesReferenceTable &prt, const CStaticStackArray<INDEX> &aiIDs) {
  for (INDEX i = 0; i < aiIDs.Count(); i++) {
    const INDEX iID = aiIDs[i];
    prt.prt_htByFirst.Remove<SFirstKeys>((UQUAD)iID);
    prt.prt_htBySecond.Remove<SSecondKeys>((UQUAD)iID);
    prt.prt_aprPairs[iID] = SPropertiesReference{nullptr, nullptr};
    prt.prt_aiFreeIDs.Push(iID);
  }
}

void CPropertiesReferenceTable::RemovePairsByFirst(void *pv) {
  CStaticStackArray<INDEX> aiIDs;
  // The ids are copied out first, because RemovePairs changes the very index they are found in.
  prt_htByFirst.Collect<SFirstKeys>(pv, aiIDs);
  RemovePairs(*this, aiIDs);
}

void CPropertiesReferenceTable::RemovePairsBySecond(void *pv) {
  CStaticStackArray<INDEX> aiIDs;
  prt_htBySecond.Collect<SSecondKeys>(pv, aiIDs);
  RemovePairs(*this, aiIDs);
}

void CPropertiesReferenceTable::CollectSeconds(void *pvFirst, CStaticStackArray<void *> &apvOut) const {
  CStaticStackArray<INDEX> aiIDs;
  prt_htByFirst.Collect<SFirstKeys>(pvFirst, aiIDs);
  for (INDEX i = 0; i < aiIDs.Count(); i++) apvOut.Push(prt_aprPairs[aiIDs[i]].pr_pvSecond);
}

void CPropertiesReferenceTable::CollectFirsts(void *pvSecond, CStaticStackArray<void *> &apvOut) const {
  CStaticStackArray<INDEX> aiIDs;
  prt_htBySecond.Collect<SSecondKeys>(pvSecond, aiIDs);
  for (INDEX i = 0; i < aiIDs.Count(); i++) apvOut.Push(prt_aprPairs[aiIDs[i]].pr_pvFirst);
}
