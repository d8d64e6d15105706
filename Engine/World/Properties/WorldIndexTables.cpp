/*
 * Keeps a world's reference pairs in a growing pool, with one hash index for each side of a pair.
 * Queries and removals first collect the matching ids from one index and then work on the pool
 * through them. Pool, free id stack and both indices must agree: an id is either on the stack or
 * entered in both indices, and adding and removing change them together.
 */
#include "Engine/World/Properties/WorldIndexTables.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

// The indices hold pair ids; the key of an id is read from the table the
// index's context names.
template<BOOL bFirst> struct SPairSideKeys {
  typedef const void *Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue) {
    // Key lookup goes from index to owning table to pair, so an id whose pair was already cleared
    // would give null instead of the key it was filed under.
    const SPropertiesReference &pr = ((const SWorldIndexTables *)ht.ht_pvContext)->wit_aprPairs[(INDEX)uqValue];
    return bFirst ? pr.pr_pvFirst : pr.pr_pvSecond;
  }
  static ULONG Hash(const Key &key) { return htHashPointer(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};
typedef SPairSideKeys<TRUE> SFirstKeys;
typedef SPairSideKeys<FALSE> SSecondKeys;

}  // namespace

SWorldIndexTables::SWorldIndexTables() {
  wit_aiFreeIDs.SetAllocationStep(16);
  // Set before the indices are used, since hashing an id needs the table behind this pointer.
  wit_htByFirst.ht_pvContext = this;
  wit_htBySecond.ht_pvContext = this;
  wit_htByFirst.Init(1000, 10, 10);
  wit_htBySecond.Init(1000, 10, 10);
}

SWorldIndexTables *SWorldIndexTables::New(void) {
  return memNewObject<SWorldIndexTables>();
}

void SWorldIndexTables::Delete(SWorldIndexTables *prt) {
  memDeleteObject(prt);
}

INDEX SWorldIndexTables::AddPair(void *pvFirst, void *pvSecond) {
  if (pvFirst == pvSecond) return -1;
  if (wit_aiFreeIDs.Count() == 0) {
    // At least a block and at least the count: many pairs fill it in
    // linear time.
    const INDEX ctOld = wit_aprPairs.GrowPool(wit_ctBlock);
    wit_aiFreeIDs.Reserve(wit_aprPairs.Count() - ctOld);
    // Counting down leaves ctOld on top of the stack, so fresh ids are handed out in rising order:
    // the first pair ever gets 0, the second 1.
    for (INDEX iID = wit_aprPairs.Count() - 1; iID >= ctOld; iID--) wit_aiFreeIDs.Push(iID);
  }
  const INDEX iID = wit_aiFreeIDs.Pop();
  wit_aprPairs[iID] = SPropertiesReference{pvFirst, pvSecond};
  wit_htByFirst.Add<SFirstKeys>((UQUAD)iID);
  wit_htBySecond.Add<SSecondKeys>((UQUAD)iID);
  return iID;
}

// Both indices forget the ids while the pairs still hold their keys; then
// the pairs are freed.
static void RemovePairs(SWorldIndexTables &prt, const CStaticStackArray<INDEX> &aiIDs) {
  for (INDEX i = 0; i < aiIDs.Count(); i++) {
    const INDEX iID = aiIDs[i];
    // The pair is taken out of both indices whichever side it was found by; otherwise the other
    // index would keep an id that can be given to a new pair.
    prt.wit_htByFirst.Remove<SFirstKeys>((UQUAD)iID);
    prt.wit_htBySecond.Remove<SSecondKeys>((UQUAD)iID);
    prt.wit_aprPairs[iID] = SPropertiesReference{nullptr, nullptr};
    prt.wit_aiFreeIDs.Push(iID);
  }
}

void SWorldIndexTables::RemovePairsByFirst(void *pv) {
  CStaticStackArray<INDEX> aiIDs;
  wit_htByFirst.Collect<SFirstKeys>(pv, aiIDs);
  RemovePairs(*this, aiIDs);
}

void SWorldIndexTables::RemovePairsBySecond(void *pv) {
  CStaticStackArray<INDEX> aiIDs;
  wit_htBySecond.Collect<SSecondKeys>(pv, aiIDs);
  RemovePairs(*this, aiIDs);
}

void SWorldIndexTables::CollectSeconds(void *pvFirst, CStaticStackArray<void *> &apvOut) const {
  CStaticStackArray<INDEX> aiIDs;
  wit_htByFirst.Collect<SFirstKeys>(pvFirst, aiIDs);
  // A pair stored twice gives its second object twice, and what the caller's list already held
  // stays in front.
  for (INDEX i = 0; i < aiIDs.Count(); i++) apvOut.Push(wit_aprPairs[aiIDs[i]].pr_pvSecond);
}

void SWorldIndexTables::CollectFirsts(void *pvSecond, CStaticStackArray<void *> &apvOut) const {
  CStaticStackArray<INDEX> aiIDs;
  wit_htBySecond.Collect<SSecondKeys>(pvSecond, aiIDs);
  for (INDEX i = 0; i < aiIDs.Count(); i++) apvOut.Push(wit_aprPairs[aiIDs[i]].pr_pvFirst);
}
