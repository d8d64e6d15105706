#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Sync/Sync.h"
#include <new>

const char id_achEmpty[1] = {0};

namespace {

// Sized for tens of thousands of names from the start, so that static
// initialisation does not grow the table over and over.
constexpr INDEX IT_NAMESTEP = 16384;
constexpr INDEX IT_BUCKETSTEP = 16384;
constexpr INDEX IT_BUCKETSLOTS = 5;
constexpr DOUBLE IT_MAXLOAD = 0.85;
constexpr INDEX IT_EMPTYSLOT = -1;

// The name list and an open-addressed index of list positions over it.
// Positions never change, so the index can always be rebuilt from the list.
struct SIdentTable {
  CStaticStackArray<const char *> it_astrNames;
  CStaticStackArray<ULONG> it_aulHashes;  // strHash of each listed name
  INDEX *it_piSlots = nullptr;  // IT_BUCKETSLOTS per bucket
  INDEX it_ctBuckets = 0;
  INDEX it_ctUsed = 0;
};

// Constant-initialised, so identifiers made during static initialisation of
// any unit find both ready. Neither is ever destroyed: identifiers stay valid
// until the process ends.
constinit CSyncMutex _smTable;
SIdentTable *_pitTable = nullptr;

// Walks the probe sequence from the hash's bucket: every bucket once, the slots
// of each in order. Returns the first position the test accepts, or -1 when an
// empty slot (the end of the sequence) or the last bucket is reached.
template<class Accept> INDEX ProbeIndex(const SIdentTable &it, ULONG ulHash, Accept accept) {
  const ULONG ulBuckets = (ULONG)it.it_ctBuckets;
  if (ulBuckets == 0) return -1;
  const ULONG ulFirst = ulHash % ulBuckets;
  for (ULONG i = 0; i < ulBuckets; i++) {
    const INDEX *piBucket = &it.it_piSlots[(size_t)((ulFirst + i) % ulBuckets) * IT_BUCKETSLOTS];
    for (INDEX iSlot = 0; iSlot < IT_BUCKETSLOTS; iSlot++) {
      const INDEX iPos = piBucket[iSlot];
      if (iPos == IT_EMPTYSLOT) return -1;
      if (accept(iPos)) return iPos;
    }
  }
  return -1;
}

INDEX FindName(const SIdentTable &it, const char *strName) {
  const ULONG ulHash = strHash(strName);
  return ProbeIndex(it, ulHash, [&](INDEX iPos) {
    return it.it_aulHashes[iPos] == ulHash && strCompare(it.it_astrNames[iPos], strName) == 0;
  });
}

INDEX FindHash(const SIdentTable &it, ULONG ulHash) {
  return ProbeIndex(it, ulHash, [&](INDEX iPos) { return it.it_aulHashes[iPos] == ulHash; });
}

// Puts the position into the first empty slot along the probe sequence; false
// when every slot is taken.
BOOL PlaceInIndex(SIdentTable &it, INDEX iPos, ULONG ulHash) {
  const ULONG ulBuckets = (ULONG)it.it_ctBuckets;
  if (ulBuckets == 0) return FALSE;
  const ULONG ulFirst = ulHash % ulBuckets;
  for (ULONG i = 0; i < ulBuckets; i++) {
    INDEX *piBucket = &it.it_piSlots[(size_t)((ulFirst + i) % ulBuckets) * IT_BUCKETSLOTS];
    for (INDEX iSlot = 0; iSlot < IT_BUCKETSLOTS; iSlot++) {
      if (piBucket[iSlot] == IT_EMPTYSLOT) {
        piBucket[iSlot] = iPos;
        it.it_ctUsed++;
        return TRUE;
      }
    }
  }
  return FALSE;
}

// More buckets, and every listed name inserted again, oldest first (which of
// two colliding names FromHash finds first depends on this order).
void GrowIndex(SIdentTable &it) {
  memFree(it.it_piSlots);
  it.it_ctBuckets += IT_BUCKETSTEP;
  const size_t ctSlots = (size_t)it.it_ctBuckets * IT_BUCKETSLOTS;
  it.it_piSlots = (INDEX *)memAllocateRaw(ctSlots * sizeof(INDEX));
  for (size_t i = 0; i < ctSlots; i++) it.it_piSlots[i] = IT_EMPTYSLOT;
  it.it_ctUsed = 0;
  for (INDEX iPos = 0; iPos < it.it_astrNames.Count(); iPos++) {
    // Cannot fail: the new index has more free slots than there are names.
    PlaceInIndex(it, iPos, it.it_aulHashes[iPos]);
  }
}

BOOL IsOverloaded(const SIdentTable &it) {
  if (it.it_ctBuckets == 0) return TRUE;
  return (DOUBLE)it.it_ctUsed / ((DOUBLE)it.it_ctBuckets * IT_BUCKETSLOTS) > IT_MAXLOAD;
}

void InsertIntoIndex(SIdentTable &it, INDEX iPos, ULONG ulHash) {
  for (;;) {
    if (!IsOverloaded(it) && PlaceInIndex(it, iPos, ulHash)) return;
    GrowIndex(it);
  }
}

}  // namespace

void IDENT::CreateTable(void) {
  CSyncLock slTable(_smTable);
  if (_pitTable != nullptr) return;
  SIdentTable *pit = new (memAllocateRaw(sizeof(SIdentTable))) SIdentTable;
  pit->it_astrNames.SetAllocationStep(IT_NAMESTEP);
  pit->it_astrNames.Reserve(IT_NAMESTEP);
  pit->it_aulHashes.SetAllocationStep(IT_NAMESTEP);
  pit->it_aulHashes.Reserve(IT_NAMESTEP);
  GrowIndex(*pit);
  _pitTable = pit;
}

const char *IDENT::CheckHashCollision(const char *strName) {
  CSyncLock slTable(_smTable);
  const ULONG ulHash = strHash(strName);
  // The empty name is sent as 0, so a name hashing to 0 could never be told
  // from it on the other side.
  if (ulHash == 0) return id_achEmpty;
  const INDEX iOther = FindHash(*_pitTable, ulHash);
  return iOther >= 0 ? _pitTable->it_astrNames[iOther] : nullptr;
}

INDEX IDENT::AddName(const char *strName, const char *&strCollision) {
  CSyncLock slTable(_smTable);
  strCollision = CheckHashCollision(strName);
  SIdentTable &it = *_pitTable;
  const INDEX iPos = it.it_astrNames.Count();
  const ULONG ulHash = strHash(strName);
  InsertIntoIndex(it, iPos, ulHash);
  it.it_astrNames.Push(strDuplicate(strName));
  it.it_aulHashes.Push(ulHash);
  return iPos;
}

IDENT IDENT::FromNonNull(const char *strName) {
  if (strName[0] == 0) return IDENT();
  const char *strInterned;
  const char *strCollision = nullptr;
  {
    CSyncLock slTable(_smTable);
    if (_pitTable == nullptr) CreateTable();
    INDEX iPos = FindName(*_pitTable, strName);
    if (iPos < 0) iPos = AddName(strName, strCollision);
    strInterned = _pitTable->it_astrNames[iPos];
  }
  // Logged outside the table lock: the log's listeners may make identifiers.
  if (strCollision != nullptr) {
    conError("String '%1' generates hash collision with string '%2'. They both have the same hash [%3], "
             "which may create problems with network synchronization!\n",
             strInterned, strCollision, fmtOption(strHash(strInterned), "08X"));
  }
  return IDENT(strInterned, 0);
}

IDENT IDENT::FromString(const char *strName) {
  if (CODEGUARD_CHECK(strName == nullptr)) return IDENT();
  return FromNonNull(strName);
}

IDENT IDENT::FromHash(ULONG ulHash) {
  // 0 is the network form of the empty name.
  if (ulHash == 0) return IDENT();
  CSyncLock slTable(_smTable);
  if (_pitTable == nullptr) return IDENT();
  const INDEX iPos = FindHash(*_pitTable, ulHash);
  if (iPos < 0) return IDENT();
  return IDENT(_pitTable->it_astrNames[iPos], 0);
}

INDEX IDENT::GetNameCount(void) {
  CSyncLock slTable(_smTable);
  return _pitTable != nullptr ? _pitTable->it_astrNames.Count() : 0;
}
