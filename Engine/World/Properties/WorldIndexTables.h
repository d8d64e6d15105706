#pragma once
// The index tables of a world, made with its domains: ordered pairs
// {referring properties, referred properties}, entered when the referring properties'
// entity is made and removed when either side changes or goes away. Two hash
// indices (1000 buckets, growth steps 10 and 10, their context words
// pointing back here) find the pairs by their first and by their second
// object. Pair
// ids are reused last in, first out; the pair array grows in blocks of 256
// and never shrinks. A pair entered twice is stored twice.
//
//   SWorldIndexTables *prt = SWorldIndexTables::New();
//   prt->AddPair(pepReferring, pepReferred);
//   prt->RemovePairsByFirst(pepReferring);
//   SWorldIndexTables::Delete(prt);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/HashTable.h"

struct SPropertiesReference {
  void *pr_pvFirst;   // null in a free pair
  void *pr_pvSecond;
};

class SWorldIndexTables {
public:
  CStaticArray<SPropertiesReference> wit_aprPairs;  // by pair id
  CStaticStackArray<INDEX> wit_aiFreeIDs;           // taken from the top
  INDEX wit_ctBlock = 256;                          // pairs added per growth
  CHashTable wit_htByFirst;                         // pair ids keyed by first
  CHashTable wit_htBySecond;                        // pair ids keyed by second

  SWorldIndexTables();
  SWorldIndexTables(const SWorldIndexTables &) = delete;
  SWorldIndexTables &operator=(const SWorldIndexTables &) = delete;

  // A table of the memory manager (charged to no data type), and its end.
  static SWorldIndexTables *New(void);
  static void Delete(SWorldIndexTables *prt);

  // Nothing when first equals second; answers the pair's id, -1 then.
  INDEX AddPair(void *pvFirst, void *pvSecond);
  void RemovePairsByFirst(void *pv);
  void RemovePairsBySecond(void *pv);
  // Appends the other side of every pair that has the object first (second).
  void CollectSeconds(void *pvFirst, CStaticStackArray<void *> &apvOut) const;
  void CollectFirsts(void *pvSecond, CStaticStackArray<void *> &apvOut) const;
  // Pairs in use.
  INDEX Count(void) const { return wit_htByFirst.Count(); }
};
