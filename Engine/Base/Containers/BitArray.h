#pragma once
// A growable set of bits kept in 32-bit words: bit i is bit i % 32 (least
// significant first) of word i / 32. Navigation meshes and visibility
// sectors mark their triangles and polygons with one.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CBitArray {
public:
  CStaticStackArray<ULONG> ba_aulBits;
  INDEX ba_ctUsedBits = 0;

  CBitArray() { ba_aulBits.SetAllocationStep(16); }

  INDEX Count(void) const { return ba_ctUsedBits; }
  // Grows with cleared bits or drops the bits from ctBits on; a negative
  // count is taken as 0.
  void SetCount(INDEX ctBits);
  // FALSE for a bit outside the array, which stored data can ask for.
  BOOL IsSet(INDEX iBit) const;
  // A bit outside the array trips the code guard and changes nothing.
  void Set(INDEX iBit, BOOL bOn = TRUE);
  void SetAll(BOOL bOn);
  INDEX CountSet(void) const;
  void Clear(void);

private:
  // Whether the bit is inside both the count and the words (stored data may
  // disagree on the two).
  BOOL IsInside(INDEX iBit) const;
};
