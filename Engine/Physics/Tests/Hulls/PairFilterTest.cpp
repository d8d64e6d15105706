// The pair filter of the broad phase: owners, the neutral owner flag, and
// the collision groups of mechanisms with their pair bits.

#include "Engine/Physics/Hulls/PairFilter.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Checks the two layers of the pair filter: the bit matrix in which a group keeps its excluded
// part pairs, and phyMayCollide, which combines owners, groups and those bits into 0 or 1. The
// matrix is triangular, with one bit for each unordered pair, so either order of the parts finds
// the same bit, and a negative or too large index reads as not excluded. The second test runs the
// decision on plain shapes first, then on hulls that supply the same three values.
TEST(PairFilter, PairBitsOfAGroup) {
  CCollisionGroup cg;
  cg.SetPartCount(5);  // 10 pairs: 2 bytes
  EXPECT_EQ(cg.cg_aubPairBits.Count(), 2);
  cg.SetPairExcluded(3, 1, TRUE);  // bit 1 + 3 * 2 / 2 = 4
  EXPECT_EQ(cg.cg_aubPairBits[0], 0x10);
  // Bit 9 is bit 1 of the second byte, hence 0x02 there.
  cg.SetPairExcluded(4, 3, TRUE);  // bit 3 + 4 * 3 / 2 = 9
  EXPECT_EQ(cg.cg_aubPairBits[1], 0x02);
  EXPECT_TRUE(phyGetPairBit(cg.cg_aubPairBits, 1, 3));
  EXPECT_TRUE(phyGetPairBit(cg.cg_aubPairBits, 3, 4));
  EXPECT_FALSE(phyGetPairBit(cg.cg_aubPairBits, 0, 3));
  EXPECT_FALSE(phyGetPairBit(cg.cg_aubPairBits, 1, -1));
  EXPECT_FALSE(phyGetPairBit(cg.cg_aubPairBits, -1, 3));
  EXPECT_FALSE(phyGetPairBit(cg.cg_aubPairBits, 40, 41));  // beyond the matrix
  // Set as (3, 1) and cleared as (1, 3): both name bit 4.
  cg.SetPairExcluded(1, 3, FALSE);
  EXPECT_FALSE(phyGetPairBit(cg.cg_aubPairBits, 3, 1));
}

TEST(PairFilter, OwnersAndGroupsDecideWhetherTwoShapesMayTouch) {
  phytDeclareTypes();
  CBaseEntity *penA = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  CBaseEntity *penB = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  CBaseEntity *penNeutral = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  // Against a shape without an owner, a neutral owner counts as none and the pair is refused;
  // against a real owner it may touch.
  penNeutral->en_ulFlags |= ENF_COLLISIONNEUTRAL;
  CCollisionGroup cgRagdoll, cgOther, cgExcluding;
  cgRagdoll.SetPartCount(4);
  cgRagdoll.SetPairExcluded(0, 2, TRUE);
  // Exclusion is one-way: only the first shape's group is asked, so swapping the two shapes can
  // change the answer, as two cases below show.
  cgExcluding.cg_ccgExcluded.Add(&cgRagdoll);
  const struct {
    const char *strCase;
    SPairFilterShape pfsA, pfsB;
    INDEX iExpected;
  } atc[] = {
    {"same owner", {penA, nullptr, -1}, {penA, nullptr, -1}, 0},
    {"two owners", {penA, nullptr, -1}, {penB, nullptr, -1}, 1},
    {"no owners", {nullptr, nullptr, -1}, {nullptr, nullptr, -1}, 0},
    {"no owner and a neutral one", {nullptr, nullptr, -1}, {penNeutral, nullptr, -1}, 0},
    {"a neutral owner and a real one", {penNeutral, nullptr, -1}, {penA, nullptr, -1}, 1},
    {"no owner and a real one", {nullptr, nullptr, -1}, {penB, nullptr, -1}, 1},
    {"same part of a group", {penA, &cgRagdoll, 1}, {penB, &cgRagdoll, 1}, 0},
    {"parts with their bit", {penA, &cgRagdoll, 2}, {penB, &cgRagdoll, 0}, 0},
    {"parts without their bit", {penA, &cgRagdoll, 1}, {penB, &cgRagdoll, 2}, 1},
    {"groups that do not exclude", {penA, &cgOther, 0}, {penB, &cgRagdoll, 0}, 1},
    {"A's group excludes B's", {penA, &cgExcluding, 0}, {penB, &cgRagdoll, 0}, 0},
    {"B's exclusion is not asked", {penA, &cgRagdoll, 0}, {penB, &cgExcluding, 0}, 1},
    {"only A has a group", {penA, &cgRagdoll, 0}, {penB, nullptr, -1}, 1},
  };
  // The case name is printed on failure, since the line number is the same for the whole table.
  for (const auto &tc : atc) EXPECT_EQ(phyMayCollide(tc.pfsA, tc.pfsB), tc.iExpected) << tc.strCase;

  // From hulls: their owner, their mechanism's group and their part index.
  CMechanism *pmch = new (nullptr) CMechanism;
  pmch->mch_pcgCollisionGroup = &cgRagdoll;
  CPhyTestHull *phuPelvis = phytNewHull(Vector3f(0, 0, 0));
  CPhyTestHull *phuHead = phytNewHull(Vector3f(0, 1, 0));
  phuPelvis->as_penOwner = penA;
  phuHead->as_penOwner = penB;
  phuPelvis->hu_pmchMechanism = phuHead->hu_pmchMechanism = pmch;
  phuPelvis->hu_iPartIndex = 0;
  // Parts 0 and 2 share the bit excluded above, 0 + 2 * 1 / 2 = 1. Part 3 uses bit 3, which is
  // clear, so that pair may touch.
  phuHead->hu_iPartIndex = 2;
  EXPECT_EQ(phyMayCollide(phuPelvis, phuHead), 0);
  phuHead->hu_iPartIndex = 3;
  EXPECT_EQ(phyMayCollide(phuPelvis, phuHead), 1);
  // A missing second hull gives 0, not a crash.
  EXPECT_EQ(phyMayCollide(phuPelvis, nullptr), 0);
  obDeleteObject(phuPelvis);
  obDeleteObject(phuHead);
  // Goes after the hulls that point to it; the owners follow last.
  delete pmch;
  for (CBaseEntity *pen : {penA, penB, penNeutral}) pen->Delete();
}
