#pragma once
// The engine's one pseudo-random generator and its fixed table of 1024
// random vectors. The step is exact: every reproducible sequence depends on it.

#include "Engine/Base/Math/Algebra/Vector.h"
#include <atomic>

// Generator state: a multiplicative word and a one-bit shift register.
struct SRandomState {
  ULONG rs_ulA;
  ULONG rs_ulB;
};
extern SRandomState mth_rsRandom;

// Sets both words of the generator.
inline void mthSetRandomSeed(ULONG ulA, ULONG ulB) {
  std::atomic_ref<ULONG>(mth_rsRandom.rs_ulA).store(ulA, std::memory_order_relaxed);
  std::atomic_ref<ULONG>(mth_rsRandom.rs_ulB).store(ulB, std::memory_order_relaxed);
}

// One step of the generator; every draw makes exactly one. There is no lock:
// threads drawing at once may see the same state (the words are touched
// through relaxed atomics only so that such a race stays well defined).
inline ULONG mthRandomStep(void) {
  std::atomic_ref<ULONG> aA(mth_rsRandom.rs_ulA), aB(mth_rsRandom.rs_ulB);
  const ULONG ulA = aA.load(std::memory_order_relaxed) * 1220703125u;  // 5^13
  const ULONG ulOldB = aB.load(std::memory_order_relaxed);
  const ULONG ulB = (ulOldB >> 1) | (((ulOldB ^ (ulOldB >> 3)) & 1u) << 31);
  aA.store(ulA, std::memory_order_relaxed);
  aB.store(ulB, std::memory_order_relaxed);
  return ulA ^ ulB;
}

// The same step on a generator of the caller's own, for sequences that must
// not depend on (or disturb) the shared one.
inline ULONG mthRandomStepOf(SRandomState &rs) {
  rs.rs_ulA *= 1220703125u;
  rs.rs_ulB = (rs.rs_ulB >> 1) | (((rs.rs_ulB ^ (rs.rs_ulB >> 3)) & 1u) << 31);
  return rs.rs_ulA ^ rs.rs_ulB;
}
inline FLOAT mthRndFOf(SRandomState &rs) { return (FLOAT)mthRandomStepOf(rs) * 2.3283064e-10f; }

// The next output as a signed integer.
inline INDEX mthRndL(void) { return (INDEX)mthRandomStep(); }

// The next output times 2^-32, rounded to single precision: [0, 1], both ends
// included (outputs from 0xFFFFFF80 up round to 1).
inline FLOAT mthRndF(void) { return (FLOAT)mthRandomStep() * 2.3283064e-10f; }
static_assert(2.3283064e-10f == 1.0f / 4294967296.0f, "the float draw scales by exactly 2^-32");

// One draw u in [0, 1) (the output times 2^-32, exactly) times sqTotal,
// truncated: the pick of a weighted choice whose weights sum to sqTotal.
inline SQUAD mthRandomPick(SQUAD sqTotal) {
  const ULONG ulDraw = mthRandomStep();
  return (SQUAD)(((__int128)ulDraw * (__int128)sqTotal) / ((__int128)1 << 32));
}

// value times a random factor between 1/(1 + variation) and 1 + variation;
// a factor and its reciprocal are equally likely.
FLOAT mthRandomFactor(FLOAT fValue, FLOAT fVariation);

// Fills the table from fixed seeds; the generator keeps the state reached.
void mthInitRandomVectorTable(void);
// Whether the table was filled (before that every entry is zero), and its
// emptying: what a test that fills it puts back.
bool mthIsRandomVectorTableFilled(void);
void mthClearRandomVectorTable(void);
// Table lookups; the index wraps to its low 10 bits (taken as unsigned).
FLOAT mthGetRandomFloat(INDEX iIndex);
const Vector3f &mthGetRandomVector(INDEX iIndex);
// The table itself, for loops that look many entries up at once: entry
// (index & (MTH_RANDOM_TABLE_SIZE - 1)) is mthGetRandomVector(index).
constexpr INDEX MTH_RANDOM_TABLE_SIZE = 1024;
const Vector3f *mthGetRandomVectorTable(void);
// A number that changes whenever the table is filled or emptied, for what
// keeps values taken from it.
ULONG mthGetRandomVectorTableGeneration(void);
// The same, with the table offset added to the index (two's-complement
// sum, so negative sums wrap too).
FLOAT mthGetRandomFloatShifted(INDEX iIndex);
const Vector3f &mthGetRandomVectorShifted(INDEX iIndex);
// The process-wide table offset: 101 when the process starts.
constexpr INDEX MTH_RANDOM_TABLE_START_OFFSET = 101;
void mthSetRandomTableOffset(INDEX iOffset);
INDEX mthGetRandomTableOffset(void);

// Element iIndex of a pseudo-random permutation of 0 .. ctCount-1 chosen by
// fX in [0, 1]. An index outside 0 .. ctCount-1 is returned unchanged.
INDEX mthRandomPermutationIndex(FLOAT fX, INDEX iIndex, INDEX ctCount);

// A point on the unit sphere from two numbers in [0, 1]; uniform inputs give
// uniformly spread points.
Vector3f mthRandomUnitVector(FLOAT fU, FLOAT fV);
// A unit direction within the cone of the half-angle whose cosine is fCos
// about +z, uniform over the spherical cap, from two draws of the engine's
// generator (the cosine first, then the turn about the axis).
Vector3f mthRandomDirectionInCone(FLOAT fCos);
