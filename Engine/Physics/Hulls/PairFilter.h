#pragma once
// The pair filter of the broad phase: whether two hulls may touch at all,
// before their categories' relations are looked at. Hulls of one owner never
// meet, nor two hulls whose owners are both absent or collision-neutral
// (ENF_COLLISIONNEUTRAL); parts of one mechanism meet unless they are the
// same part or their collision group says the pair is excluded.
//
//   CCollisionGroup cg;
//   cg.SetPartCount(3);
//   cg.SetPairExcluded(0, 2, TRUE);      // parts 0 and 2 never touch
//   pmch->mch_pcgCollisionGroup = &cg;
//   if (phyMayCollide(phuA, phuB)) { ... the pair test ... }

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CEntity;
class CHull;

// The collision group of a mechanism: one bit per unordered pair of its
// part indices {a, b}, a != b, at bit d + c * (c - 1) / 2 with c = max(a, b)
// and d = min(a, b), least significant bit first in each byte; a set bit
// keeps the two parts apart. Groups it excludes keep every part of theirs
// apart from every part of its own.
class CCollisionGroup {
public:
  CStaticArray<UBYTE> cg_aubPairBits;
  CDynamicContainer<CCollisionGroup> cg_ccgExcluded;  // not owned

  // Room for the pairs of ct parts, all clear.
  void SetPartCount(INDEX ct);
  void SetPairExcluded(INDEX iA, INDEX iB, BOOL bExcluded);
  // Whether the group keeps every part of the other group away.
  BOOL ExcludesGroup(const CCollisionGroup *pcgOther) const;
};

// The bit of the pair {a, b}: false when a or b is -1, when a equals b or
// when the bit lies beyond the matrix.
BOOL phyGetPairBit(const CStaticArray<UBYTE> &aubBits, INDEX iA, INDEX iB);

// What the filter reads of a hull.
struct SPairFilterShape {
  const CEntity *pfs_penOwner = nullptr;
  const CCollisionGroup *pfs_pcgGroup = nullptr;
  INDEX pfs_iIndex = -1;
};
// The owner, the mechanism's group and the part index of a hull.
SPairFilterShape phyGetPairFilterShape(const CHull &hu);

// 0 when the two can never touch, 1 when they may.
INDEX phyMayCollide(const SPairFilterShape &pfsA, const SPairFilterShape &pfsB);
INDEX phyMayCollide(const CHull *phuA, const CHull *phuB);
