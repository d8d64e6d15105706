#include "Engine/Base/Sort/EquationOrder.h"
#include <algorithm>
#include <cstring>
#include <limits>

// Below this many pairs counting places is quicker than the radix passes;
// pairs in index order count with one comparison each, so they count
// quicker up to more pairs.
static constexpr INDEX SMALL_SORT = 64;
static constexpr INDEX SMALL_SORT_IN_INDEX_ORDER = 100;

// Whether the pairs are already in the ascending order.
static BOOL IsSorted(const SEquationKey *aek, INDEX ct) {
  for (INDEX i = 1; i < ct; i++) {
    if (mthCompareEquationsAscending(aek[i - 1], aek[i])) return FALSE;
  }
  return TRUE;
}

// Few pairs are sorted by counting for each how many come before it: the
// sweeps change the keys so much that a comparison sort mostly mispredicts
// its branches, while the counting loop has none and runs in lanes.
// The indices are distinct, so the counts are the places, each taken once.
// Padded to whole groups of lanes with pairs that never come first (the
// largest key and index), so the counting loops need no tail.
static constexpr INDEX RANK_LANES = 8;
static constexpr INDEX RANK_ROOM = (SMALL_SORT_IN_INDEX_ORDER + RANK_LANES - 1) / RANK_LANES * RANK_LANES;

// Any order of the indices: each pair is compared by key and index.
static void RankSortByPair(SEquationKey *aek, INDEX ct) {
  alignas(16) SLONG aslKey[SMALL_SORT];
  alignas(16) INDEX aiEquation[SMALL_SORT];
  SEquationKey aekIn[SMALL_SORT];
  const INDEX ctPadded = (ct + RANK_LANES - 1) / RANK_LANES * RANK_LANES;
  for (INDEX i = 0; i < ct; i++) {
    aslKey[i] = mthEquationKeyBits(aek[i].ek_fKey);
    aiEquation[i] = aek[i].ek_iEquation;
    aekIn[i] = aek[i];
  }
  for (INDEX i = ct; i < ctPadded; i++) {
    aslKey[i] = std::numeric_limits<SLONG>::max();
    aiEquation[i] = std::numeric_limits<INDEX>::max();
  }
  for (INDEX i = 0; i < ct; i++) {
    const SLONG slKey = aslKey[i];
    const INDEX iEquation = aiEquation[i];
    INDEX aiPlace[RANK_LANES] = {};
    for (INDEX j = 0; j < ctPadded; j += RANK_LANES) {
      for (INDEX k = 0; k < RANK_LANES; k++) {
        const SLONG slOther = aslKey[j + k];
        aiPlace[k] += (INDEX)((slOther < slKey) | ((slOther == slKey) & (aiEquation[j + k] < iEquation)));
      }
    }
    INDEX iPlace = 0;
    for (INDEX k = 0; k < RANK_LANES; k++) iPlace += aiPlace[k];
    aek[iPlace] = aekIn[i];
  }
}

// Indices rising with the position (as the solver hands them): each pair is
// counted the pairs of smaller keys, one comparison per pair, and pairs of
// equal keys, which get equal counts, take the places from their count on
// in their order.
static void RankSortInIndexOrder(SEquationKey *aek, INDEX ct) {
  alignas(16) SLONG aslKey[RANK_ROOM];
  INDEX aiSmaller[RANK_ROOM];
  INDEX actTaken[RANK_ROOM];
  SEquationKey aekIn[RANK_ROOM];
  const INDEX ctPadded = (ct + RANK_LANES - 1) / RANK_LANES * RANK_LANES;
  for (INDEX i = 0; i < ct; i++) {
    aslKey[i] = mthEquationKeyBits(aek[i].ek_fKey);
    aekIn[i] = aek[i];
    actTaken[i] = 0;
  }
  for (INDEX i = ct; i < ctPadded; i++) aslKey[i] = std::numeric_limits<SLONG>::max();
  for (INDEX i = 0; i < ct; i++) {
    const SLONG slKey = aslKey[i];
    INDEX aiCount[RANK_LANES] = {};
    for (INDEX j = 0; j < ctPadded; j += RANK_LANES) {
      for (INDEX k = 0; k < RANK_LANES; k++) aiCount[k] += (INDEX)(aslKey[j + k] < slKey);
    }
    INDEX ctSmaller = 0;
    for (INDEX k = 0; k < RANK_LANES; k++) ctSmaller += aiCount[k];
    aiSmaller[i] = ctSmaller;
  }
  for (INDEX i = 0; i < ct; i++) {
    const INDEX iSmaller = aiSmaller[i];
    aek[iSmaller + actTaken[iSmaller]++] = aekIn[i];
  }
}

// Whether the indices rise with the position.
static BOOL IsInIndexOrder(const SEquationKey *aek, INDEX ct) {
  for (INDEX i = 1; i < ct; i++) {
    if (aek[i - 1].ek_iEquation >= aek[i].ek_iEquation) return FALSE;
  }
  return TRUE;
}

// Stable passes of a least-significant-digit radix sort over the key's bits
// (the digit of pass i is (bits >> SHIFT[i]) & MASK[i]). One counting pass
// gives every pass's histogram; a pass in which every key falls into one
// bucket moves nothing and is skipped.
template <INDEX CT_PASSES>
static void RadixSortByKey(SEquationKey *aek, INDEX ct, SEquationKey *aekScratch, const INDEX (&aiShift)[CT_PASSES],
                           const ULONG (&aulMask)[CT_PASSES]) {
  static thread_local INDEX _actBuckets[CT_PASSES][2048];
  for (INDEX iPass = 0; iPass < CT_PASSES; iPass++) std::fill_n(_actBuckets[iPass], aulMask[iPass] + 1, 0);
  for (INDEX i = 0; i < ct; i++) {
    const ULONG ul = (ULONG)mthEquationKeyBits(aek[i].ek_fKey) ^ 0x80000000u;
    for (INDEX iPass = 0; iPass < CT_PASSES; iPass++) _actBuckets[iPass][(ul >> aiShift[iPass]) & aulMask[iPass]]++;
  }
  SEquationKey *aekFrom = aek;
  SEquationKey *aekTo = aekScratch;
  for (INDEX iPass = 0; iPass < CT_PASSES; iPass++) {
    const INDEX iShift = aiShift[iPass];
    const ULONG ulMask = aulMask[iPass];
    INDEX *actBucket = _actBuckets[iPass];
    INDEX iSum = 0;
    BOOL bTrivial = FALSE;
    for (INDEX iBucket = 0; iBucket <= (INDEX)ulMask; iBucket++) {
      const INDEX ctIn = actBucket[iBucket];
      if (ctIn == ct) bTrivial = TRUE;
      actBucket[iBucket] = iSum;
      iSum += ctIn;
    }
    if (bTrivial) continue;
    for (INDEX i = 0; i < ct; i++) {
      const ULONG ul = (ULONG)mthEquationKeyBits(aekFrom[i].ek_fKey) ^ 0x80000000u;
      aekTo[actBucket[(ul >> iShift) & ulMask]++] = aekFrom[i];
    }
    std::swap(aekFrom, aekTo);
  }
  if (aekFrom != aek) std::memcpy(aek, aekFrom, sizeof(SEquationKey) * (size_t)ct);
}

// Many pairs (in index order) are sorted in three stable passes of eleven,
// eleven and ten bits of the key: fewer moves of every pair than four passes
// of bytes, for more buckets, which many pairs pay for.
static constexpr INDEX WIDE_RADIX_SORT = 3000;
static constexpr INDEX _aiWideShift[3] = {0, 11, 22};
static constexpr ULONG _aulWideMask[3] = {2047, 2047, 1023};
static constexpr INDEX _aiByteShift[4] = {0, 8, 16, 24};
static constexpr ULONG _aulByteMask[4] = {255, 255, 255, 255};

void mthSortEquationsAscending(SEquationKey *aek, INDEX ct, std::vector<SEquationKey> &aekScratch) {
  if (ct <= 1 || IsSorted(aek, ct)) return;
  if (ct < SMALL_SORT_IN_INDEX_ORDER && IsInIndexOrder(aek, ct)) {
    RankSortInIndexOrder(aek, ct);
    return;
  }
  if (ct < SMALL_SORT) {
    RankSortByPair(aek, ct);
    return;
  }
  // A stable sort by key of pairs in index order is the complete order. The
  // pairs are first put in index order (the solver hands them so already),
  // then sorted by the key's bytes in four stable passes (many pairs in
  // three wider ones). The key is taken as signed: flipping the sign bit
  // makes the unsigned order of the bits the signed one.
  if ((INDEX)aekScratch.size() < ct) aekScratch.resize(ct);
  BOOL bInIndexOrder = TRUE;
  for (INDEX i = 1; i < ct && bInIndexOrder; i++) bInIndexOrder = aek[i - 1].ek_iEquation < aek[i].ek_iEquation;
  if (!bInIndexOrder) {
    std::sort(aek, aek + ct, [](const SEquationKey &a, const SEquationKey &b) {
      return a.ek_iEquation < b.ek_iEquation;
    });
  }
  if (ct >= WIDE_RADIX_SORT) {
    RadixSortByKey(aek, ct, aekScratch.data(), _aiWideShift, _aulWideMask);
  } else {
    RadixSortByKey(aek, ct, aekScratch.data(), _aiByteShift, _aulByteMask);
  }
}
