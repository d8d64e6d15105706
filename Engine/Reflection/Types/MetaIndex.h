#pragma once
// A meta index: records of any kind found by a name identifier through a
// hash index (1000 buckets, growth steps 10 and 10). The index of declared
// globals is one; it is filled by the global registration and read by the
// global look-ups, all on the main thread, so it is not locked.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/HashTable.h"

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

// ---- the context pool of the service "MetaIndex"

// Buckets of a context's object index.
#define MD_OBJECTINDEX_BUCKETS 5000
// Contexts kept for reuse; every further one lives for one use.
#define MD_CONTEXTS_KEPT       1

// The contexts are the object-graph contexts of metadata reading and writing
// (see ObjectGraph.h); they are taken and returned through
// mdCreateObjectGraphContext and mdFreeObjectGraphContext.
class CObjectGraphContext;

struct SMetaContextPool {
  CStaticStackArray<CObjectGraphContext *> mcp_apogcContexts;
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
// with the contexts waiting in it. A context still in use at the stop stays
// with its user, who deletes it on return (the pool is gone by then).
void mdStartMetaIndexService(void);
void mdStopMetaIndexService(void);
// A context ready for use: a kept one when free, else a new one. Any thread.
CObjectGraphContext *mdTakePooledContext(SMetaContextPool *pmcp);
// Gives a context back: a kept one waits for the next take (once, however
// often it is given back), any other is destroyed. False when the pool did
// not hand the context out; it is then left alone.
BOOL mdReturnPooledContext(SMetaContextPool *pmcp, CObjectGraphContext *pogc);
