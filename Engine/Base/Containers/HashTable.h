#pragma once
// CHashTable: a chained hash table of values (object pointers or indices into
// an array) that are found by a key derived from the value. The bucket heads
// are the first entries of the entry array and removed entries are recycled
// through a free-entry stack, so steady use allocates nothing. A value found
// further down its chain moves to the head, and a new value always goes to
// the head of its chain.
//
// The key policy K of the template operations gives:
//   typedef ... Key;
//   static Key KeyOf(const CHashTable &ht, UQUAD uqValue);  // may read ht_pvContext
//   static ULONG Hash(const Key &key);
//   static BOOL Equal(const Key &key1, const Key &key2);
// The bucket is the hash modulo the bucket count. Values stored more than
// once are kept more than once.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/ContainerGuard.h"

// Entry links.
#define HTE_EMPTY (-2)  // an empty bucket head (or a recycled entry)
#define HTE_END   (-1)  // the last entry of a chain

struct SHashEntry {
  SLONG he_slNext;   // HTE_EMPTY, HTE_END or the index of the next entry
  UQUAD he_uqValue;  // a pointer or an index
  ULONG he_ulHash;   // full hash of the value's key
};

// A table used before Init (no buckets): reported once, nothing is found.
extern SContainerGuard ht_cgNoBuckets;

class CHashTable {
public:
  INDEX ht_ctBuckets = 0;
  INDEX ht_ctItems = 0;
  CStaticStackArray<SHashEntry> ht_aheEntries;  // bucket heads first, then chain entries
  CStaticStackArray<INDEX> ht_aiFreeEntries;    // recycled chain entries, last in first out
  void *ht_pvContext = nullptr;                 // read by the user's key policy; its owner sets it

  // A new empty table of the memory manager with its context word: no
  // buckets until Init, entry array and free stack growing by 16.
  static CHashTable *NewWithContext(void);
  // Destroys and frees a table made by NewWithContext; null is ignored.
  static void Delete(CHashTable *pht);

  // Drops all values and sets up max(ctBuckets, 1) empty bucket heads. The
  // entry array first grows by buckets x ctHeadSteps (room for the heads),
  // then by buckets x ctChainSteps (steps below 1 count as 1).
  void Init(INDEX ctBuckets, INDEX ctHeadSteps, INDEX ctChainSteps);
  // Drops all values, keeping the buckets and the storage.
  void Reset(void);
  // Frees the storage; no buckets until the next Init. The context stays.
  void Clear(void);

  INDEX Count(void) const { return ht_ctItems; }

  // Inserts a value at the head of its bucket's chain (the former head moves
  // to a recycled or appended entry), so the newest comes first.
  template<class K> void Add(UQUAD uqValue) {
    AddHashed(uqValue, K::Hash(K::KeyOf(*this, uqValue)));
  }
  // The value whose key equals the key, moved to the head of its chain.
  template<class K> BOOL Find(const typename K::Key &key, UQUAD &uqValue);
  // Appends every value whose key equals the key, without reordering.
  template<class K> void Collect(const typename K::Key &key, CStaticStackArray<INDEX> &aiValues) const;
  // Removes the entry that holds exactly this value; false when absent.
  template<class K> BOOL Remove(UQUAD uqValue) {
    return RemoveHashed(uqValue, K::Hash(K::KeyOf(*this, uqValue)));
  }

  // The same with the hash of the value's key given.
  void AddHashed(UQUAD uqValue, ULONG ulHash);
  BOOL RemoveHashed(UQUAD uqValue, ULONG ulHash);

private:
  INDEX BucketOf(ULONG ulHash) const { return (INDEX)(ulHash % (ULONG)ht_ctBuckets); }
  // Relinks a found entry right after its head and swaps their payloads.
  void MoveToHead(INDEX iHead, INDEX iPrevious, INDEX iFound);
  void FreeEntry(INDEX iEntry);
};

template<class K> BOOL CHashTable::Find(const typename K::Key &key, UQUAD &uqValue) {
  if (ht_ctBuckets <= 0) return ctrGuard(ht_cgNoBuckets, FALSE);
  const ULONG ulHash = K::Hash(key);
  const INDEX iHead = BucketOf(ulHash);
  const SHashEntry *ahe = ht_aheEntries.sa_pItems;
  if (ahe[iHead].he_slNext == HTE_EMPTY) return FALSE;
  INDEX iPrevious = -1;
  for (INDEX i = iHead; i >= 0; iPrevious = i, i = ahe[i].he_slNext) {
    if (ahe[i].he_ulHash != ulHash || !K::Equal(K::KeyOf(*this, ahe[i].he_uqValue), key)) continue;
    if (i != iHead) MoveToHead(iHead, iPrevious, i);
    uqValue = ahe[iHead].he_uqValue;
    return TRUE;
  }
  return FALSE;
}

template<class K> void CHashTable::Collect(const typename K::Key &key, CStaticStackArray<INDEX> &aiValues) const {
  if (ht_ctBuckets <= 0) { ctrReportGuard(ht_cgNoBuckets); return; }
  const ULONG ulHash = K::Hash(key);
  const INDEX iHead = BucketOf(ulHash);
  const SHashEntry *ahe = ht_aheEntries.sa_pItems;
  if (ahe[iHead].he_slNext == HTE_EMPTY) return;
  for (INDEX i = iHead; i >= 0; i = ahe[i].he_slNext) {
    if (ahe[i].he_ulHash == ulHash && K::Equal(K::KeyOf(*this, ahe[i].he_uqValue), key)) {
      aiValues.Push((INDEX)ahe[i].he_uqValue);
    }
  }
}

// Pointer keys: the pointer rotated right by 3 bits over all 64 bits, folded
// to 32 (for an address below 4 GB exactly the 32-bit rotation).
ULONG htHashPointer(const void *pv);
// String keys: strHash, and the same over the text folded to lower case for
// tables that compare keys ignoring ASCII case.
ULONG htHashString(const char *strText);
ULONG htHashStringNoCase(const char *strText);

// Key policy of a table of object pointers found by the pointer itself.
struct SHashPointerKeys {
  typedef const void *Key;
  static Key KeyOf(const CHashTable &, UQUAD uqValue) { return (const void *)(uintptr_t)uqValue; }
  static ULONG Hash(const Key &key) { return htHashPointer(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};
// The value word of a pointer.
inline UQUAD htPointerValue(const void *pv) { return (UQUAD)(uintptr_t)pv; }
