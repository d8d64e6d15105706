/*
 * Stores 64-bit values in bucket chains inside one entry array, where indices below the bucket
 * count are the heads and later ones are chain entries. Init has to run before values go in, since
 * it makes the heads. Adding and removing keep every bucket's first value in its head slot by
 * copying payloads, and vacated chain entries go through the free stack to the next colliding add.
 */
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <new>
#include <utility>

SContainerGuard ht_cgNoBuckets = {"Hash table used before it was initialised."};

CHashTable *CHashTable::NewWithContext(void) {
  return memNewObject<CHashTable>();
}

void CHashTable::Delete(CHashTable *pht) {
  memDeleteObject(pht);
}

// Entry steps are counts of entries; a product past what a count holds is
// clipped (the array then grows by that much at a time).
static INDEX EntryStep(INDEX ctBuckets, INDEX ctSteps) {
  const SQUAD sqStep = (SQUAD)ctBuckets * (ctSteps > 1 ? ctSteps : 1);
  return sqStep > 0x7FFFFFFF ? 0x7FFFFFFF : (INDEX)sqStep;
}

void CHashTable::Init(INDEX ctBuckets, INDEX ctHeadSteps, INDEX ctChainSteps) {
  // Clear rather than PopAll: capacity returns to zero, so Reserve below allocates afresh under
  // the head step.
  ht_aheEntries.Clear();
  ht_aiFreeEntries.Clear();
  ht_ctBuckets = ctBuckets > 1 ? ctBuckets : 1;
  ht_ctItems = 0;
  ht_aheEntries.SetAllocationStep(EntryStep(ht_ctBuckets, ctHeadSteps));
  ht_aheEntries.Reserve(ht_ctBuckets);
  Reset();
  // Set only after the heads are in place, so it governs chain growth alone. With 8 buckets, head
  // steps 1 and chain steps 2, the heads take a block of 8 and the first collision grows it to 16.
  ht_aheEntries.SetAllocationStep(EntryStep(ht_ctBuckets, ctChainSteps));
}

void CHashTable::Reset(void) {
  ht_aheEntries.PopAll();
  // The recycled indices point past the heads, at entries that no longer exist after the PopAll
  // above.
  ht_aiFreeEntries.PopAll();
  for (INDEX i = 0; i < ht_ctBuckets; i++) ht_aheEntries.Push() = {HTE_EMPTY, 0, 0};
  ht_ctItems = 0;
}

void CHashTable::Clear(void) {
  ht_aheEntries.Clear();
  ht_aiFreeEntries.Clear();
  ht_ctBuckets = 0;
  ht_ctItems = 0;
}

void CHashTable::AddHashed(UQUAD uqValue, ULONG ulHash) {
  if (ht_ctBuckets <= 0) { ctrReportGuard(ht_cgNoBuckets); return; }
  const INDEX iHead = BucketOf(ulHash);
  if (ht_aheEntries[iHead].he_slNext == HTE_EMPTY) {
    ht_aheEntries[iHead] = {HTE_END, uqValue, ulHash};
  } else {
    INDEX iEntry;
    if (ht_aiFreeEntries.Count() > 0) {
      iEntry = ht_aiFreeEntries.Pop();
    } else {
      iEntry = ht_aheEntries.Count();
      // This push may move the block, so the head is reached by index again below, not through a
      // reference held from before.
      ht_aheEntries.Push() = {HTE_EMPTY, 0, 0};
    }
    // the former head moves into the new entry, the new value takes the head
    ht_aheEntries[iEntry] = ht_aheEntries[iHead];
    ht_aheEntries[iHead] = {iEntry, uqValue, ulHash};
  }
  ht_ctItems++;
}

void CHashTable::FreeEntry(INDEX iEntry) {
  ht_aheEntries[iEntry].he_slNext = HTE_EMPTY;
  ht_aiFreeEntries.Push(iEntry);
}

BOOL CHashTable::RemoveHashed(UQUAD uqValue, ULONG ulHash) {
  if (ht_ctBuckets <= 0) return ctrGuard(ht_cgNoBuckets, FALSE);
  const INDEX iHead = BucketOf(ulHash);
  SHashEntry *ahe = ht_aheEntries.sa_pItems;
  SHashEntry &heHead = ahe[iHead];
  if (heHead.he_slNext == HTE_EMPTY) return FALSE;
  if (heHead.he_uqValue == uqValue) {
    if (heHead.he_slNext == HTE_END) {
      heHead.he_slNext = HTE_EMPTY;
    } else {
      // The head slot is the bucket itself and cannot be unlinked, so the second entry is copied
      // over it. Its index is saved first because the copy overwrites the link.
      const INDEX iSecond = heHead.he_slNext;
      heHead = ahe[iSecond];
      FreeEntry(iSecond);
    }
    ht_ctItems--;
    return TRUE;
  }
  for (INDEX iPrevious = iHead, i = heHead.he_slNext; i >= 0; iPrevious = i, i = ahe[i].he_slNext) {
    if (ahe[i].he_uqValue != uqValue) continue;
    ahe[iPrevious].he_slNext = ahe[i].he_slNext;
    FreeEntry(i);
    ht_ctItems--;
    return TRUE;
  }
  return FALSE;
}

// The found entry is unlinked before its own link is overwritten. For a chain 3, 8, 9 with the
// match in 9, the links become 3, 9, 8, and the swap then puts the match in slot 3.
void CHashTable::MoveToHead(INDEX iHead, INDEX iPrevious, INDEX iFound) {
  SHashEntry *ahe = ht_aheEntries.sa_pItems;
  ahe[iPrevious].he_slNext = ahe[iFound].he_slNext;
  ahe[iFound].he_slNext = ahe[iHead].he_slNext;
  ahe[iHead].he_slNext = iFound;
  std::swap(ahe[iHead].he_uqValue, ahe[iFound].he_uqValue);
  std::swap(ahe[iHead].he_ulHash, ahe[iFound].he_ulHash);
}

ULONG htHashPointer(const void *pv) {
  const UQUAD uq = (UQUAD)(uintptr_t)pv;
  const UQUAD uqRotated = (uq >> 3) | (uq << 61);
  return (ULONG)uqRotated ^ (ULONG)(uqRotated >> 32);
}

ULONG htHashString(const char *strText) {
  return strHash(strText);
}

ULONG htHashStringNoCase(const char *strText) {
  ULONG ulHash = 0;
  for (const char *pch = strText; *pch != 0; pch++) {
    // Characters enter sign-extended and the sum wraps at 32 bits: "ab" gives 97 * 65599 + 98 =
    // 6363201.
    ulHash = ulHash * 65599 + (ULONG)(SLONG)(SBYTE)strFoldChar(*pch);
  }
  return ulHash;
}
