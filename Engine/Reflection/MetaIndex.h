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
  INDEX Count(void) const { return mi_apmieEntries.Count(); }
};

struct SMetaIndexEntry {
  IDENT mie_idName;
  void *mie_pvRecord;
};

// The meta index of declared globals, made on first use.
CMetaIndex &mdGetGlobalMetaIndex(void);

// ---- the context pool of the service "MetaIndex"

#define MD_OBJECTINDEX_BUCKETS 5000
#define MD_CONTEXT_LISTS       8
// Contexts kept for reuse; every further one lives for one use.
#define MD_CONTEXTS_KEPT       1

// An object-graph context as metadata reading and writing use it: the index
// of the objects met so far (its key context is a block holding the context's
// own address, so the key policy can reach the context's lists), the lists
// the passes fill, and the writer of a writing pass.
struct SObjectGraphContext {
  CHashTable ogc_htObjects;
  CStaticStackArray<void *> ogc_aapvLists[MD_CONTEXT_LISTS];
  void *ogc_pvReserved = nullptr;
  void *ogc_pvWriter = nullptr;
};

struct SMetaContextPool {
  CStaticStackArray<SObjectGraphContext *> mcp_apogcContexts;
  CStaticStackArray<INDEX> mcp_aiFreePositions;  // positions in mcp_apogcContexts
  INDEX mcp_ctTakes = 0;
  INDEX mcp_ctReturns = 0;
  INDEX mcp_ctExtra = 0;        // contexts alive beyond the kept ones
  INDEX mcp_ctExtraMaximum = 0;
  INDEX mcp_iReserved = 0;
  INDEX mcp_ctKept = MD_CONTEXTS_KEPT;
};

// The pool while the service runs; null otherwise.
extern SMetaContextPool *md_pmcpContextPool;
// Start and stop of the service "MetaIndex": make the empty pool; delete it
// with every context it holds.
void mdStartMetaIndexService(void);
void mdStopMetaIndexService(void);
// A context ready for use: a kept one when free, else a new one.
SObjectGraphContext *mdTakePooledContext(SMetaContextPool *pmcp);
// Gives a context back: a kept one waits for the next take, any other is
// destroyed. A context the pool did not hand out is ignored.
void mdReturnPooledContext(SMetaContextPool *pmcp, SObjectGraphContext *pogc);
