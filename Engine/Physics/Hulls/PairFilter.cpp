/*
 * Decides whether two hulls may collide, from their owners, collision groups and part indices.
 * Each hull is reduced to a small filter shape, and the rules run on two such shapes. Pairs
 * excluded within a group are stored as one bit per unordered pair, and the reader and writer
 * share the same numbering.
 */
#include "Engine/Physics/Hulls/PairFilter.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Entities/Entity.h"
#include <algorithm>

// The bit number of the unordered pair {a, b}, a != b.
static SQUAD PairBitNumber(INDEX iA, INDEX iB) {
  // Pairs are numbered by the larger index: those below c fill the first c * (c - 1) / 2 bits.
  // Pair {1, 3} gets 1 + 3 = 4. SQUAD keeps the product from overflowing INDEX.
  const SQUAD c = std::max(iA, iB), d = std::min(iA, iB);
  return d + c * (c - 1) / 2;
}

BOOL phyGetPairBit(const CStaticArray<UBYTE> &aubBits, INDEX iA, INDEX iB) {
  if (iA < 0 || iB < 0 || iA == iB) return FALSE;
  const SQUAD sqBit = PairBitNumber(iA, iB);
  // A pair beyond the stored bits counts as not excluded.
  if (sqBit / 8 >= aubBits.Count()) return FALSE;
  return (aubBits[(INDEX)(sqBit / 8)] >> (sqBit % 8)) & 1;
}

void CCollisionGroup::SetPartCount(INDEX ct) {
  // Five parts make 10 pairs, rounded up to 2 bytes. Earlier exclusions are lost, so the count is
  // set before the pairs.
  const SQUAD sqPairs = ct > 1 ? (SQUAD)ct * (ct - 1) / 2 : 0;
  cg_aubPairBits.New((INDEX)((sqPairs + 7) / 8));
  for (INDEX i = 0; i < cg_aubPairBits.Count(); i++) cg_aubPairBits[i] = 0;
}

void CCollisionGroup::SetPairExcluded(INDEX iA, INDEX iB, BOOL bExcluded) {
  if (iA < 0 || iB < 0 || iA == iB) return;
  const SQUAD sqBit = PairBitNumber(iA, iB);
  if (sqBit / 8 >= cg_aubPairBits.Count()) return;
  UBYTE &ub = cg_aubPairBits[(INDEX)(sqBit / 8)];
  const UBYTE ubMask = (UBYTE)(1U << (sqBit % 8));
  ub = bExcluded ? (UBYTE)(ub | ubMask) : (UBYTE)(ub & ~ubMask);
}

BOOL CCollisionGroup::ExcludesGroup(const CCollisionGroup *pcgOther) const {
  return pcgOther != nullptr && cg_ccgExcluded.Contains(pcgOther);
}

SPairFilterShape phyGetPairFilterShape(const CHull &hu) {
  SPairFilterShape pfs;
  pfs.pfs_penOwner = hu.as_penOwner;
  if (hu.hu_pmchMechanism != nullptr) {
    pfs.pfs_pcgGroup = hu.hu_pmchMechanism->mch_pcgCollisionGroup;
    pfs.pfs_iIndex = hu.hu_iPartIndex;
  }
  return pfs;
}

static BOOL IsNeutral(const CEntity *pen) { return pen == nullptr || (pen->en_ulFlags & ENF_COLLISIONNEUTRAL); }

INDEX phyMayCollide(const SPairFilterShape &pfsA, const SPairFilterShape &pfsB) {
  // Two hulls without an owner also compare equal here and do not collide.
  if (pfsA.pfs_penOwner == pfsB.pfs_penOwner) return 0;
  if (IsNeutral(pfsA.pfs_penOwner) && IsNeutral(pfsB.pfs_penOwner)) return 0;
  if (pfsB.pfs_pcgGroup != nullptr && pfsA.pfs_pcgGroup != nullptr) {
    // Within one group, equal part indices never collide, and the pair bits decide the rest.
    if (pfsA.pfs_pcgGroup != pfsB.pfs_pcgGroup) {
      if (pfsA.pfs_pcgGroup->ExcludesGroup(pfsB.pfs_pcgGroup)) return 0;
    } else if (pfsA.pfs_iIndex == pfsB.pfs_iIndex ||
               phyGetPairBit(pfsA.pfs_pcgGroup->cg_aubPairBits, pfsA.pfs_iIndex, pfsB.pfs_iIndex)) {
      return 0;
    }
  }
  return 1;
}

INDEX phyMayCollide(const CHull *phuA, const CHull *phuB) {
  if (phuA == nullptr || phuB == nullptr) return 0;
  return phyMayCollide(phyGetPairFilterShape(*phuA), phyGetPairFilterShape(*phuB));
}
