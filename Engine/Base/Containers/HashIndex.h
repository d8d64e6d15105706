#pragma once
// CHashIndex: a hash table over an array whose elements carry the key. The
// table's values are element indices and its context is the address of the
// indexed array (the array object, not its items, so the index survives the
// array's growth). The key policy K is that of CHashTable; its KeyOf reads
// the key of element uqValue of the array at ht_pvContext.

#include "Engine/Base/Containers/HashTable.h"

template<class K> class CHashIndex {
public:
  CHashTable *hi_pht = nullptr;

  CHashIndex() = default;
  CHashIndex(const CHashIndex &) = delete;
  CHashIndex &operator=(const CHashIndex &) = delete;
  ~CHashIndex() { Clear(); }

  // Makes the table over an array (see CHashTable::Init), dropping any
  // indices held before.
  void Init(const void *pvArray, INDEX ctBuckets, INDEX ctHeadSteps, INDEX ctChainSteps) {
    if (hi_pht == nullptr) hi_pht = CHashTable::NewWithContext();
    hi_pht->ht_pvContext = const_cast<void *>(pvArray);
    hi_pht->Init(ctBuckets, ctHeadSteps, ctChainSteps);
  }
  // Frees the table.
  void Clear(void) {
    CHashTable::Delete(hi_pht);
    hi_pht = nullptr;
  }

  // Indexes the element at i under its current key.
  void Add(INDEX i) {
    if (hi_pht == nullptr) { ctrReportGuard(ht_cgNoBuckets); return; }
    hi_pht->Add<K>((UQUAD)i);
  }
  // Drops the element at i; its key must still be the one it was added with.
  void Remove(INDEX i) {
    if (hi_pht == nullptr) { ctrReportGuard(ht_cgNoBuckets); return; }
    hi_pht->Remove<K>((UQUAD)i);
  }
  // The index of the element with the key, or -1.
  INDEX FindIndex(const typename K::Key &key) {
    if (hi_pht == nullptr) return ctrGuard(ht_cgNoBuckets, (INDEX)-1);
    UQUAD uqIndex = 0;
    return hi_pht->Find<K>(key, uqIndex) ? (INDEX)uqIndex : -1;
  }
};
