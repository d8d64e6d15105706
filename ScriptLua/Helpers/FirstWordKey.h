#pragma once
// The key policy of hash tables of objects found by their first word (an
// identifier or handle stored first in the object): the word rotated right
// by three bits is the hash.
//
//   pht->Add<SFirstWordKey>((UQUAD)(size_t)pObject);
//   UQUAD uqFound;
//   if (pht->Find<SFirstWordKey>(SFirstWordKey::KeyOf(pKeyObject), uqFound)) ...

#include "Engine/Base/Containers/HashTable.h"

struct SFirstWordKey {
  typedef ULONG Key;
  static Key KeyOf(const void *pvObject) { return *static_cast<const ULONG *>(pvObject); }
  static Key KeyOf(const CHashTable &, UQUAD uqValue) { return KeyOf((const void *)(size_t)uqValue); }
  static ULONG Hash(const Key &ulWord) { return (ulWord >> 3) | (ulWord << 29); }
  static BOOL Equal(const Key &ul1, const Key &ul2) { return ul1 == ul2; }
};
