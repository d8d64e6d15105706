#pragma once
// A meta index: records of any kind found by a name identifier through a
// hash index (1000 buckets, growth steps 10 and 10). The index of declared
// globals is one; it is filled by the global registration and read by the
// global look-ups, all on the main thread, so it is not locked.

#include "Engine/Base/Types.h"
#include "Engine/Base/Ident.h"
#include "Engine/Base/HashTable.h"

class CMetaIndex {
public:
  CHashTable mi_htRecords;  // values: SMetaIndexEntry pointers
  CStaticStackArray<struct SMetaIndexEntry *> mi_apmieEntries;

  CMetaIndex();
  ~CMetaIndex();
  CMetaIndex(const CMetaIndex &) = delete;
  CMetaIndex &operator=(const CMetaIndex &) = delete;

  // Indexes a record under a name; a later record of the same name is found
  // first. An empty name is not indexed.
  void Add(const IDENT &idName, void *pvRecord);
  // The newest record of the name, or null.
  void *Find(const IDENT &idName);
  // Takes the record's entry out of the index; FALSE when it has none.
  BOOL Remove(const IDENT &idName, void *pvRecord);
  INDEX Count(void) const { return mi_apmieEntries.Count(); }
};

struct SMetaIndexEntry {
  IDENT mie_idName;
  void *mie_pvRecord;
};

// The meta index of declared globals, made on first use.
CMetaIndex &mdGetGlobalMetaIndex(void);
