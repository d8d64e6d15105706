/*
 * Builds heap records of global functions and variables from declaration data, lists them and
 * finds them by name. mdDeclareGlobal fills a record and passes it to mdRegisterGlobal, which adds
 * it to the list and to a hash index; mdFindGlobal reads the index. Both containers are made on
 * first use, so neither depends on the order in which static objects are constructed.
 */
#include "Engine/Reflection/DeclareGlobal.h"
#include "Engine/Reflection/DeclareProcess.h"
#include "Engine/Reflection/DataType.h"
#include "Engine/Reflection/DataTypeRecords.h"
#include "Engine/Base/HashTable.h"
#include "Engine/Base/MemoryArrays.h"
#include <new>

namespace {

constexpr INDEX MD_GLOBALBUCKETS = 1000;
constexpr INDEX MD_GLOBALSTEPS = 10;

// Globals found by their interned name.
struct SGlobalNameKeys {
  typedef const char *Key;
  static Key KeyOf(const CHashTable &, UQUAD uqValue) {
    return ((const CDeclaredGlobal *)(uintptr_t)uqValue)->dg_idName.id_strName;
  }
  static ULONG Hash(const Key &key) { return htHashPointer(key); }
  // Comparing addresses is enough because equal names share one interned text; a key must
  // therefore come from an IDENT, not from a caller's own string.
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

CHashTable &MetaIndex(void) {
  static CHashTable *pht = nullptr;
  if (pht == nullptr) {
    pht = CHashTable::New();
    pht->Init(MD_GLOBALBUCKETS, MD_GLOBALSTEPS, MD_GLOBALSTEPS);
  }
  return *pht;
}

}  // namespace

CDeclaredGlobal::~CDeclaredGlobal() { memDeleteArray(dg_ahntHints); }

// For a variable the same field holds the variable's address, so call this on functions only.
FFunctionThunk CDeclaredGlobal::GetThunk(void) const { return reinterpret_cast<FFunctionThunk>(dg_pvAddress); }

const CDataType_Hint *CDeclaredGlobal::FindHint(const char *strName) const {
  return mdFindHint(dg_ahntHints, dg_ctHints, strName);
}

CStaticStackArray<CDeclaredGlobal *> &GetDeclaredGlobals(void) {
  // Lives to the end of the run, like the records it lists.
  static CStaticStackArray<CDeclaredGlobal *> *papdg = nullptr;
  if (papdg == nullptr) {
    papdg = new (memAllocateRaw(sizeof(CStaticStackArray<CDeclaredGlobal *>))) CStaticStackArray<CDeclaredGlobal *>;
    papdg->SetAllocationStep(16);
  }
  return *papdg;
}

void mdRegisterGlobal(CDeclaredGlobal *pdg) {
  if (pdg == nullptr) return;
  GetDeclaredGlobals().Push(pdg);
  // The hash is taken from the record's dg_idName, so the name must be set before this and stay
  // unchanged.
  MetaIndex().Add<SGlobalNameKeys>(htPointerValue(pdg));
}

CDeclaredGlobal *mdDeclareGlobal(const SDeclGlobal &dg) {
  CDeclaredGlobal *pdg = new (memAllocate(sizeof(CDeclaredGlobal), nullptr)) CDeclaredGlobal;
  if (dg.dg_strName != nullptr) pdg->dg_idName = IDENT::FromString(dg.dg_strName);
  if (dg.dg_strAlias != nullptr) pdg->dg_idAlias = IDENT::FromString(dg.dg_strAlias);
  // A thunk wins over a variable address when both are given.
  pdg->dg_pvAddress = dg.dg_pfThunk != nullptr ? reinterpret_cast<void *>(dg.dg_pfThunk) : dg.dg_pvVariable;
  pdg->dg_dtlType = mdReadTypeLink(dg.dg_dtlType);
  pdg->dg_pmodModule = mdGetCurrentModule();
  pdg->dg_ulFlags = dg.dg_ulFlags;
  mdReadHints(dg.dg_adhHints, pdg->dg_ctHints, pdg->dg_ahntHints);
  mdRegisterGlobal(pdg);
  return pdg;
}

CDeclaredGlobal *mdFindGlobal(const char *strName) {
  if (strName == nullptr || strName[0] == 0) return nullptr;
  UQUAD uqValue = 0;
  if (!MetaIndex().Find<SGlobalNameKeys>(IDENT::FromNonNull(strName).id_strName, uqValue)) return nullptr;
  return (CDeclaredGlobal *)(uintptr_t)uqValue;
}
