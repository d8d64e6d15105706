#pragma once
// A table of records handed out by 1-based handles: a static array of records
// plus a stack of free indices. Allocation pops the top index; an empty stack
// first grows the table by its step and pushes the new indices highest first,
// so the lowest new index comes first. Freeing pushes the index, so the most
// recently freed handle is reused first. Growing makes a new array and copies
// the records over, so record pointers do not survive an allocation.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include <vector>

template<class T> class CGfxHandleTable {
public:
  CStaticArray<T> ht_aRecords;
  std::vector<INDEX> ht_aiFree;
  INDEX ht_ctStep = 256;

  INDEX Count(void) const { return ht_aRecords.Count(); }
  INDEX FreeCount(void) const { return (INDEX)ht_aiFree.size(); }
  // Grows by ct records, pushing their indices highest first.
  void Grow(INDEX ct) {
    const INDEX iOld = Count();
    ht_aRecords.Resize(iOld + ct);
    for (INDEX i = iOld + ct - 1; i >= iOld; i--) ht_aiFree.push_back(i);
  }
  // A free record's index (the record as the table holds it).
  INDEX Allocate(void) {
    if (ht_aiFree.empty()) Grow(ht_ctStep);
    const INDEX i = ht_aiFree.back();
    ht_aiFree.pop_back();
    return i;
  }
  void Release(INDEX i) {
    ht_aRecords[i] = T();
    ht_aiFree.push_back(i);
  }
  // The record of a handle within the table, or null (free is the caller's test).
  T *FromHandle(INDEX iHandle) {
    if (iHandle < 1 || iHandle > Count()) return nullptr;
    return &ht_aRecords[iHandle - 1];
  }
  // Every record free again, the lowest index on top.
  void ResetFree(void) {
    for (T &r : ht_aRecords) r = T();
    ht_aiFree.clear();
    for (INDEX i = Count() - 1; i >= 0; i--) ht_aiFree.push_back(i);
  }
  void Clear(void) {
    ht_aRecords.Clear();
    ht_aiFree.clear();
  }
};
