#pragma once
// The order in which the constraint solver sweeps its equations: ascending
// by a non-negative key (the equation's last change), equal keys by
// equation index, so the order is complete and a run repeats exactly.

#include "Engine/Base/Types.h"
#include <bit>
#include <vector>

// An equation and its sort key.
struct SEquationKey {
  INDEX ek_iEquation;
  FLOAT ek_fKey;
};

// The key as a signed 32-bit integer, which orders non-negative floats by
// value.
inline SLONG mthEquationKeyBits(FLOAT fKey) { return std::bit_cast<SLONG>(fKey); }

// 1 when the first pair comes after the second in the ascending order
// (greater key, or equal keys and greater index), else 0.
inline INDEX mthCompareEquationsAscending(const SEquationKey &ek1, const SEquationKey &ek2) {
  const SLONG slKey1 = mthEquationKeyBits(ek1.ek_fKey);
  const SLONG slKey2 = mthEquationKeyBits(ek2.ek_fKey);
  if (slKey1 != slKey2) return slKey1 > slKey2 ? 1 : 0;
  return ek1.ek_iEquation > ek2.ek_iEquation ? 1 : 0;
}

// Sorts the pairs (of distinct equation indices) into the ascending order.
// The scratch array is reused
// between calls.
void mthSortEquationsAscending(SEquationKey *aek, INDEX ctEquations, std::vector<SEquationKey> &aekScratch);
