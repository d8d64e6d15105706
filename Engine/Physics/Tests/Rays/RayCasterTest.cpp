// Ray casters: the reset state and setters, the walk through the collision
// grid (child order, the first-reached tie rule, the acceptance window),
// recasts, ignore lists and categories, and the visited set.

#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>
#include <cstring>
#include <vector>

using RayCasterTest = PrimitiveWorldFixture;

static ULONG FloatBits(FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, sizeof(ul));
  return ul;
}

TEST(RayCaster, ResetStateSettersAndHasHit) {
  CCollisionRayCaster crc;
  EXPECT_EQ(crc.rca_vOrigin, Vector3f(0, 0, 0));
  EXPECT_EQ(crc.rca_vDirection, Vector3f(0, 0, -1));
  EXPECT_EQ(crc.rca_fMinDistance, 0.0f);
  EXPECT_EQ(FloatBits(crc.rca_fMaxDistance), 0x7F61B1E6u);
  EXPECT_EQ(FloatBits(crc.rca_fHitDistance), 0x7F61B1E6u);
  EXPECT_EQ(crc.rca_fRadius, 0.0f);
  EXPECT_FALSE(crc.rca_bUseSweptSphere || crc.rca_bCheckBackfaces || crc.rca_bHitBackface);
  EXPECT_EQ(crc.crc_vHitNormal, Vector3f(0, 1, 0));
  EXPECT_EQ(crc.crc_aiHitVertices[0], -1);
  EXPECT_EQ(crc.crc_caCategory.ca_iIndex, -1);
  EXPECT_EQ(crc.crc_ctVisitedHulls, 0);
  EXPECT_FALSE(crc.HasHit());

  const struct {
    FLOAT fMax, fHit;
    BOOL bHit;
  } acase[] = {{100.0f, 40.0f, TRUE}, {100.0f, 100.0f, FALSE}, {100.0f, 150.0f, FALSE}};
  for (const auto &c : acase) {
    crc.rca_fMaxDistance = c.fMax;
    crc.rca_fHitDistance = c.fHit;
    EXPECT_EQ(crc.HasHit(), c.bHit) << c.fHit;
  }
  crc.SetMaxDistance(50.0f);
  EXPECT_EQ(crc.GetHitDistance(), 50.0f);
  EXPECT_FALSE(crc.HasHit());

  // The thick category follows the thin one only while unset.
  const CCollisionCategory caA("ray_test_a"), caB("ray_test_b"), caC("ray_test_c");
  crc.SetRayType(caA);
  EXPECT_EQ(crc.crc_caThickCategory, caA);
  crc.SetThickRayType(caB);
  crc.SetRayType(caC);
  EXPECT_EQ(crc.crc_caCategory, caC);
  EXPECT_EQ(crc.crc_caThickCategory, caB);

  // An ignored hull is listed once: appending gives its position plus one,
  // finding it listed its position.
  CHull *phuA = reinterpret_cast<CHull *>(0x1000), *phuB = reinterpret_cast<CHull *>(0x2000);
  EXPECT_EQ(crc.AddIgnoredHull(phuA), 1);
  EXPECT_EQ(crc.AddIgnoredHull(phuB), 2);
  EXPECT_EQ(crc.AddIgnoredHull(phuA), 0);
  EXPECT_EQ(crc.AddIgnoredHull(phuB), 1);
  EXPECT_EQ(crc.crc_aphlIgnored.Count(), 2);
  // A copy carries the list; a reset frees it.
  CCollisionRayCaster crcCopy(crc);
  EXPECT_EQ(crcCopy.crc_aphlIgnored.Count(), 2);
  crc.Reset();
  EXPECT_EQ(crc.crc_aphlIgnored.Count(), 0);
  EXPECT_EQ(crc.crc_aphlIgnored.sa_pItems, nullptr);
  EXPECT_EQ(crc.crc_caThickCategory.ca_iIndex, -1);
}

TEST(RayCaster, SkippingAHitMovesTheStartByARelativeStep) {
  const struct {
    FLOAT fHit, fMin;
  } acase[] = {{0.0f, 1.2e-7f}, {1.0f, 1.0f + 1.2e-7f}, {1e6f, 1e6f + 1e6f * 1.2e-7f}};
  for (const auto &c : acase) {
    CCollisionRayCaster crc;
    crc.SetMaxDistance(2e6f);
    crc.rca_fHitDistance = c.fHit;
    crc.rca_bHitBackface = TRUE;
    crc.SkipHit();
    EXPECT_FLOAT_EQ(crc.rca_fMinDistance, c.fMin) << c.fHit;
    EXPECT_GT(crc.rca_fMinDistance, c.fHit);
    EXPECT_EQ(crc.rca_fHitDistance, 2e6f);
    EXPECT_FALSE(crc.rca_bHitBackface);
  }
}

TEST_F(RayCasterTest, FreshCasterVisitsTheQuadrantTheRayComesFromFirst) {
  // Four hulls one level below the root, one per quadrant of the grid.
  const FLOAT f = 1024.0f;
  CPhyTestHull *phuSxLz = AddHull(Vector3f(-f, 0, f), Vector3f(600, 1, 600));
  CPhyTestHull *phuLxLz = AddHull(Vector3f(f, 0, f), Vector3f(600, 1, 600));
  CPhyTestHull *phuSxSz = AddHull(Vector3f(-f, 0, -f), Vector3f(600, 1, 600));
  CPhyTestHull *phuLxSz = AddHull(Vector3f(f, 0, -f), Vector3f(600, 1, 600));
  for (CHull *phu : {(CHull *)phuSxLz, (CHull *)phuLxLz, (CHull *)phuSxSz, (CHull *)phuLxSz}) {
    ASSERT_EQ(phu->hu_iSubLevel, 1);
  }
  std::vector<const CPhyTestHull *> aphu;
  phyt_paphuRayTests = &aphu;
  // Down the z axis through the middle: every quadrant's square is met.
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(0, 0, 3000), crc.rca_vDirection);
  EXPECT_FALSE(crc.CastRay());
  EXPECT_EQ(aphu, (std::vector<const CPhyTestHull *>{phuSxLz, phuLxLz, phuSxSz, phuLxSz}));
  // Along -x (z = -0.0 counts as negative): larger x first, then the larger z.
  aphu.clear();
  crc.Reset();
  crc.SetRay(Vector3f(3000, 0, 0), Vector3f(-1, 0, -0.0f));
  crc.CastRay();
  EXPECT_EQ(aphu, (std::vector<const CPhyTestHull *>{phuLxLz, phuSxLz, phuLxSz, phuSxSz}));
  aphu.clear();
  crc.Reset();
  crc.SetRay(Vector3f(-3000, 0, 0), Vector3f(1, 0, 0));
  crc.CastRay();
  EXPECT_EQ(aphu, (std::vector<const CPhyTestHull *>{phuSxSz, phuLxSz, phuSxLz, phuLxLz}));
}

TEST_F(RayCasterTest, NearestHitWinsAndTheFirstReachedKeepsATie) {
  CPhyTestHull *phuFar = AddHull(Vector3f(0, 0, -30));
  CPhyTestHull *phuNear = AddHull(Vector3f(0, 0, -10));
  phuFar->th_fRayHit = 29.0f;
  phuNear->th_fRayHit = 9.0f;
  CCollisionRayCaster crc;
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phuNear);
  EXPECT_EQ(crc.GetHitDistance(), 9.0f);

  // Two more in one cell, both at the nearer distance: whichever the walk
  // reached first stays.
  AddHull(Vector3f(0, 0, -6))->th_fRayHit = 5.0f;
  AddHull(Vector3f(0, 0, -6))->th_fRayHit = 5.0f;
  std::vector<const CPhyTestHull *> aphu;
  phyt_paphuRayTests = &aphu;
  crc.Reset();
  ASSERT_TRUE(crc.CastRay());
  ASSERT_GE(aphu.size(), 2u);
  EXPECT_EQ(crc.GetHitObject(), aphu[0]);
  EXPECT_EQ(crc.GetHitDistance(), 5.0f);
}

TEST_F(RayCasterTest, HitsAtTheMinOrTheCurrentHitDistanceAreRefused) {
  // A sphere of radius 1 whose near side lies 9 m down the ray.
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -10));
  CCollisionRayCaster crc;
  crc.SetMinDistance(9.0f);
  EXPECT_FALSE(crc.CastRay());
  crc.Reset();
  crc.SetMaxDistance(9.0f);
  EXPECT_FALSE(crc.CastRay());
  EXPECT_EQ(crc.GetHitDistance(), 9.0f);
  crc.Reset();
  crc.SetMaxDistance(9.5f);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phu);
  EXPECT_FLOAT_EQ(crc.GetHitDistance(), 9.0f);
}

TEST_F(RayCasterTest, RecastsReportTheNextHullAndNoHitLeavesTheMax) {
  CPrimitiveHull *phuNear = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -10));
  CPrimitiveHull *phuFar = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 2, 2, 2), Vector3f(0, 0, -20));
  CCollisionRayCaster crc;
  crc.SetMaxDistance(100.0f);
  crc.SetCheckBackfaces(TRUE);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phuNear);
  // Without skipping, the sphere's exit comes next.
  CCollisionRayCaster crcKeep(crc);
  ASSERT_TRUE(crcKeep.Recast(FALSE));
  EXPECT_EQ(crcKeep.GetHitObject(), phuNear);
  EXPECT_FLOAT_EQ(crcKeep.GetHitDistance(), 11.0f);
  EXPECT_TRUE(crcKeep.GetHitBackface());
  // Skipping the hit hull, the box is next.
  ASSERT_TRUE(crc.Recast(TRUE));
  EXPECT_EQ(crc.GetHitObject(), phuFar);
  EXPECT_FLOAT_EQ(crc.GetHitDistance(), 19.0f);
  EXPECT_FALSE(crc.GetHitBackface());
  EXPECT_FALSE(crc.Recast(TRUE));
  EXPECT_EQ(crc.GetHitObject(), nullptr);
  EXPECT_EQ(crc.GetHitDistance(), 100.0f);
  EXPECT_FALSE(crc.HasHit());
}

TEST_F(RayCasterTest, ThickHitBehindTheOriginIsReportedAtZero) {
  phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -0.5f));
  CCollisionRayCaster crc;
  crc.SetRadius(0.5f);
  crc.SetMinDistance(-10.0f);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitDistance(), 0.0f);
}

TEST_F(RayCasterTest, IgnoredEntityHullsAndRelatedMechanismsAreSkipped) {
  CPrimitiveHull *phuA = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -10));
  CPrimitiveHull *phuB = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -20));
  CPrimitiveHull *phuC = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -30));
  CPrimitiveHull *phuD = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -40));
  CMechanism *pmchParent = new (mdTypeOf<CMechanism>()) CMechanism;
  CMechanism *pmchChild = new (mdTypeOf<CMechanism>()) CMechanism;
  CMechanism *pmchLinked = new (mdTypeOf<CMechanism>()) CMechanism;
  pmchChild->mch_hmchParentMechanism = pmchParent;
  // Linked mechanisms list each other.
  pmchLinked->mch_cmechIgnoreList.Add(pmchParent);
  pmchParent->mch_cmechIgnoreList.Add(pmchLinked);
  phuA->hu_pmchMechanism = pmchParent;
  phuB->hu_pmchMechanism = pmchChild;
  phuC->hu_pmchMechanism = pmchLinked;
  EXPECT_TRUE(pmchParent->IsRelatedTo(pmchChild));
  EXPECT_TRUE(pmchChild->IsRelatedTo(pmchParent));
  EXPECT_TRUE(pmchParent->IsRelatedTo(pmchLinked));
  EXPECT_FALSE(pmchChild->IsRelatedTo(pmchLinked));

  CCollisionRayCaster crc;
  crc.SetIgnoredMechanism(pmchParent);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phuD);
  // Ignoring the child skips its parent's hull too, but not the linked one.
  crc.Reset();
  crc.SetIgnoredMechanism(pmchChild);
  crc.AddIgnoredHull(phuC);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phuD);
  crc.Reset();
  crc.SetIgnoredMechanism(pmchChild);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phuC);
  for (CHull *phu : {phuA, phuB, phuC}) phu->hu_pmchMechanism = nullptr;
  pmchParent->mch_cmechIgnoreList.Clear();
  pmchLinked->mch_cmechIgnoreList.Clear();
  delete pmchChild;
  delete pmchLinked;
  delete pmchParent;
}

TEST_F(RayCasterTest, CategoriesDecideHowAHullIsTested) {
  const CCollisionCategory caRay("ray_cat_ray"), caThick("ray_cat_thick"), caWall("ray_cat_wall"),
    caGlass("ray_cat_glass"), caOneWay("ray_cat_oneway");
  CCollisionCategory::SetRelation(caThick, caWall, HCF_IGNORE);
  CCollisionCategory::SetRelation(caRay, caGlass, HCF_PASS);
  CCollisionCategory::SetRelation(caOneWay, caRay, HCF_SINGLESIDED);
  // A sphere of radius 1 whose centre lies 1.5 m beside the ray: only a
  // thick ray of radius 1 touches it.
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(1.5f, 0, -10));
  phu->SetCollisionType(caWall);
  CCollisionRayCaster crc;
  crc.SetRadius(1.0f);
  crc.SetRayType(caRay);
  crc.SetThickRayType(caThick);
  // The wall passes only the thin category, so it is tested thin: a miss.
  EXPECT_FALSE(crc.CastRay());
  crc.Reset();
  crc.SetRadius(1.0f);
  crc.SetRayType(caRay);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.crc_fTestRadius, 1.0f);

  // Pass relations skip the hull unless pass notifications are considered.
  phu->SetCollisionType(caGlass);
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)));
  crc.Reset();
  crc.SetRayType(caRay);
  EXPECT_FALSE(crc.CastRay());
  crc.Reset();
  crc.crc_bConsiderPassNotifications = TRUE;
  crc.SetRayType(caRay);
  EXPECT_TRUE(crc.CastRay());
  // Single-sided from the hull's category to the ray's lets the ray through.
  phu->SetCollisionType(caOneWay);
  crc.Reset();
  crc.SetRayType(caRay);
  EXPECT_FALSE(crc.CastRay());
}

TEST_F(RayCasterTest, AThickRayTestsHullsOfItsSecondaryTypeWithItsRadiusAndTheRestThin) {
  const CCollisionCategory caThin("ray_mix_thin"), caThick("ray_mix_thick"), caThinOnly("ray_mix_thinonly"),
    caBoth("ray_mix_both");
  CCollisionCategory::SetRelation(caThick, caThinOnly, HCF_IGNORE);
  // Spheres of radius 1: two whose centres lie 1.5 m beside the ray (only a
  // ray of radius 1 reaches them), and one on the ray.
  CPrimitiveHull *phuBesideThinOnly =
    phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(1.5f, 0, -5));
  CPrimitiveHull *phuBesideBoth = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(1.5f, 0, -10));
  CPrimitiveHull *phuOnRay = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -20));
  phuBesideThinOnly->SetCollisionType(caThinOnly);
  phuBesideBoth->SetCollisionType(caBoth);
  phuOnRay->SetCollisionType(caThinOnly);
  CCollisionRayCaster crc;
  crc.SetMaxDistance(100.0f);
  crc.SetRadius(1.0f);
  crc.SetRayType(caThin);
  crc.SetThickRayType(caThick);
  // The nearer sphere beside the ray is tested thin and missed; the farther
  // one is met by the ray's radius.
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phuBesideBoth);
  EXPECT_NEAR(crc.GetHitDistance(), 10.0f - std::sqrt(4.0f - 2.25f), 1e-4f);
  // The sphere on the ray is hit where a thin ray meets it, not 1 m sooner.
  ASSERT_TRUE(crc.Recast(TRUE));
  EXPECT_EQ(crc.GetHitObject(), phuOnRay);
  EXPECT_NEAR(crc.GetHitDistance(), 19.0f, 1e-4f);
  EXPECT_EQ(crc.crc_fTestRadius, 0.0f);
}

TEST_F(RayCasterTest, WhatTheHullsSideFlagsTowardsTheRayHoldDecidesInBothCategoryModes) {
  const CCollisionCategory caRay("ray_side_ray");
  const struct {
    const char *strHullCategory;
    ULONG ulHullTowardsRay;
    BOOL bStrict;
    BOOL bNearHit;
  } acase[] = {
    {"ray_side_plain", 0, FALSE, TRUE},
    {"ray_side_pass", HCF_PASS, FALSE, FALSE},
    {"ray_side_pass_strict", HCF_PASS, TRUE, TRUE},
    {"ray_side_ignore_strict", HCF_IGNORE, TRUE, FALSE},
    {"ray_side_onesided_strict", HCF_SINGLESIDED, TRUE, FALSE},
  };
  CPrimitiveHull *phuNear = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -10));
  CPrimitiveHull *phuFar = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -20));
  for (const auto &c : acase) {
    const CCollisionCategory caHull(c.strHullCategory);
    if (c.ulHullTowardsRay != 0) CCollisionCategory::SetRelation(caHull, caRay, c.ulHullTowardsRay);
    phuNear->SetCollisionType(caHull);
    CCollisionRayCaster crc;
    crc.crc_bConsiderPassNotifications = c.bStrict;
    crc.SetRayType(caRay);
    ASSERT_TRUE(crc.CastRay()) << c.strHullCategory;
    EXPECT_EQ(crc.GetHitObject(), c.bNearHit ? phuNear : phuFar) << c.strHullCategory;
  }
}

TEST_F(RayCasterTest, AHullBeyondAPreparedVisitedSetGrowsIt) {
  CCollisionRayCaster crc;
  EXPECT_EQ(crc.crc_ctVisitedHulls, 0);
  phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(50, 0, 0));
  crc.Reset();
  EXPECT_EQ(crc.crc_ctVisitedHulls, 1);
  EXPECT_EQ(crc.crc_aulVisited.Count(), 1);
  // The domain grows past 64 hulls after the reset; the last lies on the ray.
  for (INDEX i = 0; i < 70; i++) {
    phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 0, 0), Vector3f(100.0f + i * 3.0f, 0, 0));
  }
  CPrimitiveHull *phuTarget = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), Vector3f(0, 0, -10));
  ASSERT_EQ(phuTarget->hu_iInDomain, 71);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phuTarget);
  EXPECT_EQ(crc.crc_aulVisited.Count(), 3);
  EXPECT_NE(crc.crc_aulVisited[2] & (1u << (71 & 31)), 0u);
  // A second cast without a reset keeps the marks: the hull is skipped.
  crc.SetMaxDistance(100.0f);
  EXPECT_FALSE(crc.CastRay());
  // A caster without a prepared set casts with a set of its own each time.
  CCollisionRayCaster crcTemporary;
  crcTemporary.crc_aulVisited.Clear();
  crcTemporary.crc_ctVisitedHulls = 0;
  EXPECT_TRUE(crcTemporary.CastRay());
  EXPECT_EQ(crcTemporary.crc_ctVisitedHulls, 0);
  EXPECT_EQ(crcTemporary.crc_aulVisited.Count(), 0);
}

TEST_F(RayCasterTest, ThickRayReachesAHullInACellBesideItsPath) {
  // The sphere lies in the cells right of x = 0; the ray runs left of it,
  // close enough for its radius to touch.
  CPrimitiveHull *phu = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 0, 0), Vector3f(0.6f, 0, -10));
  ASSERT_GE(phu->hu_ix0, 1 << (phu->hu_iSubLevel - 1));
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(-0.3f, 0, 0), Vector3f(0, 0, -1));
  crc.SetRadius(0.5f);
  ASSERT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phu);
  // Thin, it misses.
  crc.Reset();
  crc.SetRay(Vector3f(-0.3f, 0, 0), Vector3f(0, 0, -1));
  EXPECT_FALSE(crc.CastRay());
}
