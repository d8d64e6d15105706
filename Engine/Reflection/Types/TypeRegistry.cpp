/*
 * Keeps the declared types in one list and three hash indexes: by interned name, by interned
 * former name and by the text of the name. The indexes store only a type's address as a number,
 * and the key structs read the key back from the type itself, so a registered type must stay alive
 * and keep its names until it is unregistered. Registering and unregistering change the list and
 * the indexes under the recursive metadata lock and advance the declaration generation, which is
 * read without the lock. Look-ups take the same lock, but it is released before the caller uses
 * the pointer they return.
 */
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Base/Sync/Sync.h"
#include <atomic>
#include <cstring>
#include <new>

namespace {

constexpr INDEX MD_INDEXBUCKETS = 1000;
constexpr INDEX MD_INDEXSTEPS = 10;

std::atomic<ULONG> _ulDeclarationGeneration{0};

// Types found by their interned name: the identifier's pointer is the key.
struct SNameKeys {
  typedef const char *Key;
  static Key KeyOf(const CHashTable &, UQUAD uqValue) {
    return ((const CDataType *)(uintptr_t)uqValue)->dt_idName.id_strName;
  }
  // Equal names share one interned pointer, so hashing and comparing the address is enough and the
  // text is not read.
  static ULONG Hash(const Key &key) { return htHashPointer(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

// Classes found by their interned former name.
struct SFormerNameKeys {
  typedef const char *Key;
  static Key KeyOf(const CHashTable &, UQUAD uqValue) {
    return ((const CDataType_Struct *)(uintptr_t)uqValue)->dtst_idFormerName.id_strName;
  }
  static ULONG Hash(const Key &key) { return htHashPointer(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

// Types found by the text of their name, so that a look-up by text needs no
// identifier (and never adds one).
struct SNameTextKeys {
  typedef const char *Key;
  static Key KeyOf(const CHashTable &, UQUAD uqValue) {
    return ((const CDataType *)(uintptr_t)uqValue)->dt_idName.GetName();
  }
  static ULONG Hash(const Key &key) { return htHashString(key); }
  // The caller's text is not interned, so equal names may lie at different addresses and the
  // characters must be compared. Letter case counts.
  static BOOL Equal(const Key &key1, const Key &key2) { return strcmp(key1, key2) == 0; }
};

struct STypeRegistry {
  CStaticStackArray<CDataType *> tr_apdtTypes;
  CHashTable tr_htByName;
  CHashTable tr_htByFormerName;
  CHashTable tr_htByNameText;
  // Not lowered when a type is unregistered, so numbers are not reused: after types 0, 1 and 2,
  // removing 1 and adding another gives that one 3, though the list then holds three entries.
  INDEX tr_iNextIndex = 0;
};

// Constant-initialised, so types declared during static initialisation find
// the lock ready. The registry lives for the whole run.
constinit CSyncMutex _smMetadata;
STypeRegistry *_ptrRegistry = nullptr;

STypeRegistry &GetRegistry(void) {
  // Callers here often hold the lock already; taking it again works because it is recursive.
  CSyncLock slMeta(_smMetadata);
  if (_ptrRegistry == nullptr) {
    STypeRegistry *ptr = new (memAllocateRaw(sizeof(STypeRegistry))) STypeRegistry;
    // Declaring a module's blocks again registers its types anew, so the
    // list can reach hundreds of thousands: it grows in large steps, or each
    // growth would copy it whole.
    ptr->tr_apdtTypes.SetAllocationStep(4096);
    ptr->tr_htByName.Init(MD_INDEXBUCKETS, MD_INDEXSTEPS, MD_INDEXSTEPS);
    ptr->tr_htByFormerName.Init(MD_INDEXBUCKETS, MD_INDEXSTEPS, MD_INDEXSTEPS);
    ptr->tr_htByNameText.Init(MD_INDEXBUCKETS, MD_INDEXSTEPS, MD_INDEXSTEPS);
    // Set last, once the three indexes are initialised.
    _ptrRegistry = ptr;
  }
  return *_ptrRegistry;
}

// The kind is tested first because the cast is valid only for a struct type.
BOOL HasFormerName(const CDataType *pdt) {
  return pdt->dt_slKind == DTK_STRUCT && !static_cast<const CDataType_Struct *>(pdt)->dtst_idFormerName.IsEmpty();
}

}  // namespace

CSyncMutex &mdGetMetadataLock(void) { return _smMetadata; }

ULONG mdGetDeclarationGeneration(void) { return _ulDeclarationGeneration.load(std::memory_order_acquire); }
void mdNoteDeclarationChange(void) { _ulDeclarationGeneration.fetch_add(1, std::memory_order_acq_rel); }

CStaticStackArray<CDataType *> &mdGetDataTypeList(void) { return GetRegistry().tr_apdtTypes; }

INDEX mdGetDataTypeCount(void) {
  CSyncLock slMeta(_smMetadata);
  return GetRegistry().tr_apdtTypes.Count();
}

void mdRegisterDataType(CDataType *pdt) {
  if (pdt == nullptr) return;
  CSyncLock slMeta(_smMetadata);
  STypeRegistry &tr = GetRegistry();
  pdt->dt_iIndex = tr.tr_iNextIndex++;
  tr.tr_apdtTypes.Push(pdt);
  // The generation moves before the indexes do, but with the lock held, so a look-up made on
  // seeing the new number waits until they are complete.
  mdNoteDeclarationChange();
  const UQUAD uqValue = htPointerValue(pdt);
  tr.tr_htByName.Add<SNameKeys>(uqValue);
  tr.tr_htByNameText.Add<SNameTextKeys>(uqValue);
  if (HasFormerName(pdt)) tr.tr_htByFormerName.Add<SFormerNameKeys>(uqValue);
}

void mdUnregisterDataType(CDataType *pdt) {
  if (pdt == nullptr) return;
  CSyncLock slMeta(_smMetadata);
  STypeRegistry &tr = GetRegistry();
  CStaticStackArray<CDataType *> &apdt = tr.tr_apdtTypes;
  for (INDEX i = 0; i < apdt.Count(); i++) {
    if (apdt[i] != pdt) continue;
    // Removing B from A, B, C, D leaves A, D, C. The order changes and dt_iIndex is not
    // renumbered, so it is no position in the list.
    apdt[i] = apdt[apdt.Count() - 1];
    apdt.Pop();
    break;
  }
  mdNoteDeclarationChange();
  const UQUAD uqValue = htPointerValue(pdt);
  // The keys are read from the type, so this must run before the type is freed.
  tr.tr_htByName.Remove<SNameKeys>(uqValue);
  tr.tr_htByNameText.Remove<SNameTextKeys>(uqValue);
  if (HasFormerName(pdt)) tr.tr_htByFormerName.Remove<SFormerNameKeys>(uqValue);
}

CDataType *mdFindDataType(const IDENT &idName) {
  if (idName.IsEmpty()) return nullptr;
  CSyncLock slMeta(_smMetadata);
  UQUAD uqValue = 0;
  if (!GetRegistry().tr_htByName.Find<SNameKeys>(idName.id_strName, uqValue)) return nullptr;
  return (CDataType *)(uintptr_t)uqValue;
}

CDataType *mdFindDataTypeByName(const char *strName) {
  if (strName == nullptr || strName[0] == 0) return nullptr;
  CSyncLock slMeta(_smMetadata);
  UQUAD uqValue = 0;
  if (!GetRegistry().tr_htByNameText.Find<SNameTextKeys>(strName, uqValue)) return nullptr;
  return (CDataType *)(uintptr_t)uqValue;
}

CDataType *mdFindDataTypeByFormerName(const IDENT &idFormerName) {
  if (idFormerName.IsEmpty()) return nullptr;
  CSyncLock slMeta(_smMetadata);
  UQUAD uqValue = 0;
  if (!GetRegistry().tr_htByFormerName.Find<SFormerNameKeys>(idFormerName.id_strName, uqValue)) return nullptr;
  return (CDataType *)(uintptr_t)uqValue;
}

CDataType *mdFindDataTypeByAlias(const char *strFormerName) {
  if (strFormerName == nullptr || strFormerName[0] == 0) return nullptr;
  return mdFindDataTypeByFormerName(IDENT::FromNonNull(strFormerName));
}

CDataType *mdFindDataTypeAnyName(const IDENT &idName) {
  if (idName.IsEmpty()) return nullptr;
  // Held across both searches so that no type is added or removed between them. A current name
  // wins over another class's equal former name.
  CSyncLock slMeta(_smMetadata);
  CDataType *pdt = mdFindDataType(idName);
  return pdt != nullptr ? pdt : mdFindDataTypeByFormerName(idName);
}
