// Ray casts into a world of spheres, boxes, capsules and cylinders report
// the nearest hull with its normal and material: the grid walk agrees with
// testing every hull, and known rays give known answers. The clean-up
// hooks of the shared render ray run once per query.

#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Physics/Rays/RayCleanup.h"
#include "Engine/Effects/SharedRayCaster.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>
#include <functional>
#include <vector>

namespace {

class RayWorldTest : public PrimitiveWorldFixture {
protected:
  std::vector<Ptr<CMaterialAttributes>> m_apma;
  std::vector<CPrimitiveHull *> m_aphu;
  ULONG m_ulSeed = 12345;

  FLOAT Random(FLOAT fMin, FLOAT fMax) {
    m_ulSeed = m_ulSeed * 1664525u + 1013904223u;
    return fMin + (fMax - fMin) * (FLOAT)(m_ulSeed >> 8) / 16777216.0f;
  }
  // A hull of the kind with its own material, at the placement.
  CPrimitiveHull *Add(const CPrimitiveDesc &pd, const QuatVect &qv) {
    CPrimitiveHull *phu = phytNewPrimitiveHull(pd, qv);
    Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
    phu->SetMaterial(pma.Get(), 1.0f);
    m_apma.push_back(pma);
    m_aphu.push_back(phu);
    return phu;
  }
  // The nearest hit of testing every hull with a copy of the caster.
  CPrimitiveHull *Nearest(const CCollisionRayCaster &crcRay, CCollisionRayCaster &crcBest) {
    CPrimitiveHull *phuBest = nullptr;
    crcBest = crcRay;
    for (CPrimitiveHull *phu : m_aphu) {
      if (phu->TestRay(crcBest)) phuBest = phu;
    }
    return phuBest;
  }
};

void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
}

}  // namespace

TEST_F(RayWorldTest, KnownRaysReportTheNearestHullItsNormalAndMaterial) {
  CPrimitiveHull *phuSphere = Add(CPrimitiveDesc(PRT_SPHERE, 2, 0, 0), QuatVect::Identity());
  CPrimitiveHull *phuBox = Add(CPrimitiveDesc(PRT_BOX, 4, 2, 4), QuatVect(Quaternion::Identity(), Vector3f(0, -3, 0)));
  CPrimitiveHull *phuCapsule =
    Add(CPrimitiveDesc(PRT_CAPSULE, 2, 6, 0), QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0)));
  CPrimitiveHull *phuCylinder = Add(CPrimitiveDesc(PRT_CYLINDER, 2, 4, 0),
                                    QuatVect(mthAxisAngleToQuaternion(1, 0, 0, 3.1415927f / 2.0f), Vector3f(-10, 0, 0)));
  const struct {
    Vector3f vOrigin, vDirection;
    CPrimitiveHull *phu;
    FLOAT fDistance;
    Vector3f vNormal;
  } acase[] = {
    // Straight down: the sphere shadows the box.
    {Vector3f(0, 10, 0), Vector3f(0, -1, 0), phuSphere, 9.0f, Vector3f(0, 1, 0)},
    // Beside the sphere, down onto the box's top.
    {Vector3f(1.5f, 10, 0), Vector3f(0, -1, 0), phuBox, 12.0f, Vector3f(0, 1, 0)},
    // Sideways into the capsule's straight part and onto its cap.
    {Vector3f(20, 1, 0), Vector3f(-1, 0, 0), phuCapsule, 9.0f, Vector3f(1, 0, 0)},
    {Vector3f(10, 10, 0), Vector3f(0, -2, 0), phuCapsule, 3.5f, Vector3f(0, 1, 0)},
    // The lying cylinder's flat cap faces +z.
    {Vector3f(-10, 0, 20), Vector3f(0, 0, -1), phuCylinder, 18.0f, Vector3f(0, 0, 1)},
    // Its round side faces up.
    {Vector3f(-10, 10, 0), Vector3f(0, -1, 0), phuCylinder, 9.0f, Vector3f(0, 1, 0)},
  };
  for (const auto &c : acase) {
    CCollisionRayCaster crc;
    crc.SetRay(c.vOrigin, c.vDirection);
    crc.SetMaxDistance(100.0f);
    ASSERT_TRUE(crc.CastRay()) << c.vOrigin.x << " " << c.vOrigin.y;
    EXPECT_EQ(crc.GetHitObject(), c.phu) << c.vOrigin.x << " " << c.vOrigin.y;
    EXPECT_NEAR(crc.GetHitDistance(), c.fDistance, 1e-4f);
    ExpectNear(crc.GetHitNormal(), c.vNormal);
    EXPECT_EQ(crc.GetHitMaterial(), c.phu->GetMaterial());
  }
  // Past everything: no hit.
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(5, 10, 0), Vector3f(0, -1, 0));
  crc.SetMaxDistance(100.0f);
  EXPECT_FALSE(crc.CastRay());
  EXPECT_EQ(crc.GetHitDistance(), 100.0f);
}

TEST_F(RayWorldTest, GridWalkFindsWhatTestingEveryHullFinds) {
  const PrimitiveType aprt[4] = {PRT_SPHERE, PRT_BOX, PRT_CAPSULE, PRT_CYLINDER};
  for (INDEX i = 0; i < 200; i++) {
    const Vector3f vAxis = Normalize(Vector3f(Random(-1, 1), Random(-1, 1), Random(-1, 1)));
    const Quaternion q = mthAxisAngleToQuaternion(vAxis.x, vAxis.y, vAxis.z, Random(0, 6.28f));
    const CPrimitiveDesc pd(aprt[i % 4], Random(0.5f, 6), Random(1, 8), Random(0.5f, 6));
    Add(pd, QuatVect(q, Vector3f(Random(-150, 150), Random(-10, 10), Random(-150, 150))));
  }
  INDEX ctHits = 0;
  for (INDEX iRay = 0; iRay < 300; iRay++) {
    CCollisionRayCaster crc;
    const Vector3f vOrigin(Random(-200, 200), Random(-20, 20), Random(-200, 200));
    Vector3f vDirection(Random(-1, 1), Random(-0.2f, 0.2f), Random(-1, 1));
    // Every other ray aims near some hull.
    if (iRay % 2 == 0) {
      const Vector3f vTarget = m_aphu[(iRay * 7) % m_aphu.size()]->as_qvAbsPlacement.v;
      vDirection = Normalize(vTarget + Vector3f(Random(-2, 2), Random(-2, 2), Random(-2, 2)) - vOrigin);
    }
    crc.SetRay(vOrigin, vDirection);
    crc.SetMaxDistance(Random(50, 500));
    // Every third ray is thick.
    if (iRay % 3 == 0) crc.SetRadius(Random(0.1f, 2.0f));
    CCollisionRayCaster crcBest;
    crcBest.crc_fTestRadius = crc.rca_fRadius;
    CCollisionRayCaster crcInput(crc);
    crcInput.crc_fTestRadius = std::fabs(crc.rca_fRadius) > 0.00001f ? crc.rca_fRadius : 0.0f;
    CPrimitiveHull *phuExpected = Nearest(crcInput, crcBest);
    // Thin rays: the nearest entry straight from the shapes, without the
    // hulls' own shortcuts.
    if (iRay % 3 != 0) {
      FLOAT fNearest = crc.rca_fMaxDistance;
      for (CPrimitiveHull *phu : m_aphu) {
        const Matrix33f mRT = mthQuaternionToMatrix(phu->as_qvAbsPlacement.q).Transposed();
        const Box1f t = phu->hu_pdPrimitive.IntersectRay(mRT * (crc.rca_vOrigin - phu->as_qvAbsPlacement.v),
                                                         mRT * crc.rca_vDirection);
        if (0.0f < t.x0 && t.x0 < fNearest) fNearest = t.x0;
      }
      EXPECT_EQ(crcBest.GetHitDistance(), fNearest) << iRay;
    }
    const BOOL bHit = crc.CastRay();
    ASSERT_EQ(bHit, phuExpected != nullptr) << iRay;
    if (!bHit) continue;
    ctHits++;
    EXPECT_EQ(crc.GetHitObject(), phuExpected) << iRay;
    EXPECT_EQ(crc.GetHitDistance(), std::max(crcBest.GetHitDistance(), 0.0f)) << iRay;
    EXPECT_EQ(crc.GetHitNormal(), crcBest.GetHitNormal()) << iRay;
    EXPECT_EQ(crc.GetHitMaterial(), phuExpected->GetMaterial()) << iRay;
  }
  // The scene is dense enough that many rays hit.
  EXPECT_GT(ctHits, 60);
}

TEST(SharedRayCaster, ResettingRunsTheLinkedCleanupsOnce) {
  struct CCountingCleanup : public CRayCleanup {
    INDEX cc_ctRuns = 0;
    void Cleanup(void) override { cc_ctRuns++; }
  };
  // With nothing linked only the ray is reset, to the caster's own reset.
  pfx_rcSharedRayCaster.SetMaxDistance(5.0f);
  pfx_rcSharedRayCaster.SetRay(Vector3f(1, 2, 3), Vector3f(0, 1, 0));
  pfx_rcSharedRayCaster.SetMinDistance(1.0f);
  ResetSharedRayCaster();
  EXPECT_EQ(pfx_rcSharedRayCaster.GetHitDistance(), 3e38f);
  EXPECT_EQ(pfx_rcSharedRayCaster.rca_fMaxDistance, 3e38f);
  EXPECT_EQ(pfx_rcSharedRayCaster.rca_fMinDistance, 0.0f);
  EXPECT_EQ(pfx_rcSharedRayCaster.rca_vOrigin, Vector3f(0, 0, 0));
  EXPECT_EQ(pfx_rcSharedRayCaster.rca_vDirection, Vector3f(0, 0, -1));
  EXPECT_TRUE(phyGetRayCleanups().IsEmpty());

  CCountingCleanup ccA, ccB;
  ccA.Link();
  ccA.Link();
  ccB.Link();
  phy_mrcMeshRayCleanup.Link();
  phy_rmrhRenderMeshHit.rmrh_iTriangle = 7;
  phy_rmrhRenderMeshHit.rmrh_prmMesh = reinterpret_cast<CRenderMesh *>(0x100);
  pfx_rcSharedRayCaster.SetMinDistance(2.0f);
  ResetSharedRayCaster();
  EXPECT_EQ(ccA.cc_ctRuns, 1);
  EXPECT_EQ(ccB.cc_ctRuns, 1);
  EXPECT_FALSE(ccA.IsLinked() || ccB.IsLinked() || phy_mrcMeshRayCleanup.IsLinked());
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_iTriangle, -1);
  EXPECT_EQ(phy_rmrhRenderMeshHit.rmrh_prmMesh, nullptr);
  EXPECT_EQ(pfx_rcSharedRayCaster.rca_fMinDistance, 0.0f);
  // A destroyed hook leaves the list.
  {
    CCountingCleanup ccGone;
    ccGone.Link();
  }
  EXPECT_TRUE(phyGetRayCleanups().IsEmpty());
  ResetSharedRayCaster();
  EXPECT_EQ(ccA.cc_ctRuns, 1);
}

namespace {

// Whether every node reached from the root keeps the summary its hulls and
// children give.
BOOL SummariesAreExact(const CCollisionGrid &cg) {
  std::vector<INDEX> aiStack = {0};
  while (!aiStack.empty()) {
    const INDEX iNode = aiStack.back();
    aiStack.pop_back();
    if (cg.GetSummary(iNode) != cg.ComputeSummary(iNode)) return FALSE;
    for (INDEX iChild : cg.cgd_agndNodes[iNode].gnd_aiChild) {
      if (iChild != -1) aiStack.push_back(iChild);
    }
  }
  return TRUE;
}

}  // namespace

TEST_F(RayWorldTest, SkippedSubtreesFollowTheirHullsCategoriesAndMoves) {
  const CCollisionCategory caSight("RwtSummarySight"), caWall("RwtSummaryWall"), caGhost("RwtSummaryGhost");
  CCollisionCategory::SetRelation(caSight, caGhost, HCF_IGNORE);
  CCollisionGrid &cg = *m_pwo->wo_pcdCollision->cd_pcgCollisionGrid;
  // A far wall in coarse cells and a small post in the finest ones.
  CPrimitiveHull *phuWall = Add(CPrimitiveDesc(PRT_BOX, 1, 20, 20), QuatVect(Quaternion::Identity(), Vector3f(40, 0, 0)));
  phuWall->SetCollisionType(caWall);
  // The post joins the grid a ghost: its cells' summaries hold only that.
  CPrimitiveHull *phuPost =
    phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 0.4f, 2, 0.4f), Vector3f(10, 0, 0.3f), FALSE);
  phuPost->SetCollisionType(caGhost);
  phuPost->Activate();
  m_aphu.push_back(phuPost);
  ASSERT_GT(phuPost->hu_iSubLevel, phuWall->hu_iSubLevel);
  auto Cast = [&](FLOAT fZ) {
    CCollisionRayCaster crc;
    crc.SetRay(Vector3f(0, 0, fZ), Vector3f(1, 0, 0));
    crc.SetMaxDistance(100);
    crc.SetRayType(caSight);
    crc.CastRay();
    return std::make_pair(crc.GetHitObject(), crc.GetHitDistance());
  };
  const struct {
    const char *strStep;
    std::function<void()> fnDo;
    FLOAT fZ;
    CPrimitiveHull *phuExpected;
    FLOAT fDistance;
  } acase[] = {
    {"the ghost post is passed", [] {}, 0.3f, phuWall, 39.5f},
    {"the post turned wall stops the ray", [&] { phuPost->SetCollisionType(caWall); }, 0.3f, phuPost, 9.8f},
    {"moved into other cells it stops the ray there", [&] {
       phuPost->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(25, 0, -5.3f)));
     }, -5.3f, phuPost, 24.8f},
    {"and no longer where it stood", [] {}, 0.3f, phuWall, 39.5f},
    {"a ghost again it is passed", [&] { phuPost->SetCollisionType(caGhost); }, -5.3f, phuWall, 39.5f},
    {"a wall once more", [&] { phuPost->SetCollisionType(caWall); }, -5.3f, phuPost, 24.8f},
    {"the read grid's summaries made anew", [&] { cg.UpdateSummaries(); }, -5.3f, phuPost, 24.8f},
    {"gone from the grid it is passed", [&] {
       m_aphu.pop_back();
       phuPost->DeleteSubtree();
     }, -5.3f, phuWall, 39.5f},
  };
  for (const auto &c : acase) {
    c.fnDo();
    const auto [phuHit, fDistance] = Cast(c.fZ);
    EXPECT_EQ(phuHit, c.phuExpected) << c.strStep;
    EXPECT_NEAR(fDistance, c.fDistance, 1e-4f) << c.strStep;
    EXPECT_TRUE(SummariesAreExact(cg)) << c.strStep;
  }
}

TEST_F(RayWorldTest, AGridWithoutSummariesSkipsNothing) {
  const CCollisionCategory caSight("RwtSummarySight");
  CPrimitiveHull *phu = Add(CPrimitiveDesc(PRT_BOX, 0.4f, 2, 0.4f), QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0)));
  phu->SetCollisionType(CCollisionCategory("RwtSummaryWall"));
  CCollisionGrid &cg = *m_pwo->wo_pcdCollision->cd_pcgCollisionGrid;
  // As after reading: the nodes without their summaries.
  CStaticArray<ULONG> aulKept(cg.cgd_aulCategories);
  cg.cgd_aulCategories.Clear();
  CCollisionRayCaster crc;
  crc.SetRay(Vector3f(0, 0, 0), Vector3f(1, 0, 0));
  crc.SetMaxDistance(100);
  crc.SetRayType(caSight);
  EXPECT_TRUE(crc.CastRay());
  EXPECT_EQ(crc.GetHitObject(), phu);
  cg.cgd_aulCategories = aulKept;
  EXPECT_TRUE(SummariesAreExact(cg));
}
