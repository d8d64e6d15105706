/*
 * Draws pseudo-random values from one shared generator and serves repeatable ones from a table of
 * vectors. mthInitRandomVectorTable reseeds the generator and fills the table; until then lookups
 * read zeros. The lookups and the permutation only read the table and leave the generator alone,
 * while mthRandomFactor takes one draw and the cone direction two.
 */
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/Memory.h"
#include <algorithm>
#include <cmath>

SRandomState mth_rsRandom = {0, 0};

static constexpr INDEX RANDOM_TABLE_SIZE = MTH_RANDOM_TABLE_SIZE;
// Works as a modulo only while the size is a power of two: index 1025 reads entry 1, and -1 reads
// entry 1023.
static constexpr ULONG RANDOM_TABLE_MASK = RANDOM_TABLE_SIZE - 1;
static Vector3f _avRandomTable[RANDOM_TABLE_SIZE];
static ULONG _ulRandomTableGeneration = 0;
// The process starts with the table read 101 entries on; the world sets it.
static INDEX _iRandomTableShift = MTH_RANDOM_TABLE_START_OFFSET;

FLOAT mthRandomFactor(FLOAT fValue, FLOAT fVariation) {
  const FLOAT fR = mthRndF();
  const FLOAT fG = (FLOAT)((2.0 * fR - 1.0) * fVariation);
  // With variation 1, a draw of 0.75 gives 1.5 and a draw of 0.25 gives 1/1.5.
  const FLOAT fFactor = fG >= 0.0f ? 1.0f + fG : 1.0f / (1.0f - fG);
  return fValue * fFactor;
}

void mthInitRandomVectorTable(void) {
  _ulRandomTableGeneration++;
  mthSetRandomSeed(0xF98ADFA1u, 0xB786EEA5u);
  for (Vector3f &v : _avRandomTable) {
    // The first draw goes to z.
    const FLOAT fR1 = mthRndF();
    // Separate statements fix the order of the draws; as arguments of one constructor call their
    // order would be unspecified.
    const FLOAT fR2 = mthRndF();
    const FLOAT fR3 = mthRndF();
    v = Vector3f(fR3, fR2, fR1);
  }
}

bool mthIsRandomVectorTableFilled(void) {
  for (const Vector3f &v : _avRandomTable) {
    if (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) return true;
  }
  return false;
}

void mthClearRandomVectorTable(void) {
  _ulRandomTableGeneration++;
  for (Vector3f &v : _avRandomTable) v = Vector3f(0.0f, 0.0f, 0.0f);
}

FLOAT mthGetRandomFloat(INDEX iIndex) {
  return _avRandomTable[(ULONG)iIndex & RANDOM_TABLE_MASK].x;
}

const Vector3f *mthGetRandomVectorTable(void) { return _avRandomTable; }
ULONG mthGetRandomVectorTableGeneration(void) { return _ulRandomTableGeneration; }

const Vector3f &mthGetRandomVector(INDEX iIndex) {
  return _avRandomTable[(ULONG)iIndex & RANDOM_TABLE_MASK];
}

// Unsigned sum so that a large shift wraps instead of overflowing.
static ULONG ShiftedIndex(INDEX iIndex) { return (ULONG)iIndex + (ULONG)_iRandomTableShift; }

FLOAT mthGetRandomFloatShifted(INDEX iIndex) {
  return _avRandomTable[ShiftedIndex(iIndex) & RANDOM_TABLE_MASK].x;
}

const Vector3f &mthGetRandomVectorShifted(INDEX iIndex) {
  return _avRandomTable[ShiftedIndex(iIndex) & RANDOM_TABLE_MASK];
}

void mthSetRandomTableOffset(INDEX iOffset) { _iRandomTableShift = iOffset; }
INDEX mthGetRandomTableOffset(void) { return _iRandomTableShift; }

INDEX mthRandomPermutationIndex(FLOAT fX, INDEX iIndex, INDEX ctCount) {
  // Also catches ctCount <= 0, so the code below has at least one element.
  if (iIndex < 0 || iIndex >= ctCount) {
    return iIndex;
  }
  // fX belongs in [0, 1]; a value whose product does not fit an integer
  // (or NaN) starts at entry 0 instead of converting out of range.
  DOUBLE dBase = (DOUBLE)fX * 1023.0;
  // The negated comparison lets NaN into the branch, as every ordered comparison with NaN is
  // false.
  if (!(std::fabs(dBase) < 2147483648.0)) {
    dBase = 0.0;
  }
  const ULONG ulBase = (ULONG)(INDEX)dBase;
  // Grown in steps of 16 elements, as the engine's arrays are.
  const size_t ctAllocated = 16 * ((size_t)ctCount / 16 + 1);
  INDEX *piPerm = (INDEX *)memAllocateRaw(ctAllocated * sizeof(INDEX));
  for (INDEX i = 0; i < ctCount; i++) {
    piPerm[i] = i;
  }
  for (INDEX i = 0; i < ctCount - 1; i++) {
    const FLOAT fR = mthGetRandomFloat((INDEX)(ulBase + (ULONG)i));
    // The partner lies above i. With 4 elements and i = 0, 0.5 gives 2 + 1 = 3, while 0.9 gives 3
    // + 1 = 4, which the clamp brings back to 3. With the table still zero each step swaps
    // neighbours, turning 0, 1, 2 into 1, 2, 0.
    INDEX j = (INDEX)(fR * (FLOAT)(ctCount - i)) + i + 1;
    if (j > ctCount - 1) {
      j = ctCount - 1;
    }
    const INDEX iTmp = piPerm[i];
    piPerm[i] = piPerm[j];
    piPerm[j] = iTmp;
  }
  const INDEX iResult = piPerm[iIndex];
  memFree(piPerm);
  return iResult;
}

Vector3f mthRandomDirectionInCone(FLOAT fCos) {
  const FLOAT fR1 = mthRndF();
  const FLOAT fR2 = mthRndF();
  const FLOAT fC = fCos + (1.0f - fCos) * fR1;
  // The max keeps rounding from pushing the root's argument below zero.
  const FLOAT fS = std::sqrt(std::max(1.0f - fC * fC, 0.0f));
  const FLOAT fPhi = 2.0f * MTH_PI * fR2;
  return Vector3f(fS * std::cos(fPhi), fS * std::sin(fPhi), fC);
}

Vector3f mthRandomUnitVector(FLOAT fU, FLOAT fV) {
  const FLOAT fZ = 2.0f * fU - 1.0f;
  const FLOAT fPhi = 2.0f * MTH_PI * fV - MTH_PI;
  // Needs fU in [0, 1]: 1 gives radius 0, the pole, and a larger value gives NaN.
  const FLOAT fRho = std::sqrt(1.0f - fZ * fZ);
  return Vector3f(fRho * std::cos(fPhi), fRho * std::sin(fPhi), fZ);
}
