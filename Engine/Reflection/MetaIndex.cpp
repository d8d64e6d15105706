/*
 * Keeps pairs of name and record as heap entries, held both in an array that owns them and in a
 * hash table that finds them by name. Add puts an entry into both and Remove must take it out of
 * both, or one of them would keep a pointer to freed memory. The records themselves belong to the
 * caller and are not freed here.
 */
#include "Engine/Reflection/MetaIndex.h"
#include "Engine/Base/Memory.h"
#include <new>

namespace {

struct SEntryKeys {
  typedef const char *Key;
  static Key KeyOf(const CHashTable &, UQUAD uqValue) {
    return ((const SMetaIndexEntry *)(uintptr_t)uqValue)->mie_idName.id_strName;
  }
  static ULONG Hash(const Key &key) { return htHashPointer(key); }
  // Interned names with equal text have equal addresses, so no text is compared.
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

CMetaIndex *_pmiGlobals = nullptr;

}  // namespace

CMetaIndex::CMetaIndex() { mi_htRecords.Init(1000, 10, 10); }

CMetaIndex::~CMetaIndex() {
  for (INDEX i = 0; i < mi_apmieEntries.Count(); i++) memDelete(mi_apmieEntries[i]);
}

void CMetaIndex::Add(const IDENT &idName, void *pvRecord) {
  if (idName.IsEmpty()) return;
  SMetaIndexEntry *pmie = new (memAllocate(sizeof(SMetaIndexEntry), nullptr)) SMetaIndexEntry{idName, pvRecord};
  mi_apmieEntries.Push(pmie);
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
    // This comes before memDelete because KeyOf reads the name through the entry.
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
