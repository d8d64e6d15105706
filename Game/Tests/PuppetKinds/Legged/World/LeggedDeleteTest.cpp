// A deleted legged puppet takes every hull it owns out of the collision
// domain, whether it stood alone or touched another puppet, and the world
// steps on with contacts filtered on the hulls that are left. A hull of the
// puppet outside its mechanism (as a world read from its file holds one)
// goes too: another puppet standing in it must not call the freed owner;
// so does such a body, whose freezing report would name the freed owner.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Game/Puppet/Rides/RideHulls.h"
#include <gtest/gtest.h>

namespace {

using CDelTestPuppet = CGenericLeggedPuppetEntity;
using CDelTestProperties = CGenericLeggedPuppetProperties;

class LeggedDelete : public LeggedWalkWorldFixture {
protected:
  // Hulls in the domain's lists whose owner is the entity (compared by
  // address only: the entity may be gone).
  static INDEX HullsOwnedBy(const void *pvOwner, BOOL bActiveList) {
    CCollisionDomain *pcd = phyGetCurrentCollisionDomain();
    if (pcd == nullptr) return 0;
    const CDynamicContainer<CHull> &chu = bActiveList ? pcd->cd_chuActiveHulls : pcd->cd_chuHulls;
    INDEX ct = 0;
    for (INDEX i = 0; i < chu.Count(); i++) {
      if (chu[i] != nullptr && static_cast<const void *>(chu[i]->as_penOwner) == pvOwner) ct++;
    }
    return ct;
  }
};

struct SDelCase {
  const char *dc_strName;
  FLOAT dc_fSecondX;     // where the second puppet stands; < 0: none
  BOOL dc_bDeleteBoth;
  BOOL dc_bStrayHull;    // the first owns a box in the second's place
};

class LeggedDeleteCases : public LeggedDelete, public ::testing::WithParamInterface<SDelCase> {};

TEST_P(LeggedDeleteCases, DeletedPuppetLeavesNoHullInTheDomain) {
  const SDelCase &dc = GetParam();
  CLwwWorkerThreads wt(4);
  CDelTestPuppet *penA = NewLegged<CDelTestPuppet>(NewLeggedProperties<CDelTestProperties>(Vector3f(0, LWW_STANDING_Y, 0)));
  CDelTestPuppet *penB = nullptr;
  if (dc.dc_fSecondX >= 0.0f) {
    penB = NewLegged<CDelTestPuppet>(NewLeggedProperties<CDelTestProperties>(Vector3f(dc.dc_fSecondX, LWW_STANDING_Y, 0)));
  }
  Steps(100);
  CPrimitiveHull *phuStray = nullptr;
  CBody *pboStray = nullptr;
  if (dc.dc_bStrayHull) {
    pboStray = CDynamicBodyTemplate().CreateBody(1.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_NE(pboStray, nullptr);
    pboStray->as_penOwner = penA;
    pboStray->Activate();
    ASSERT_TRUE(phyGetCurrentPhysicsDomain()->pd_cboBodies.Contains(pboStray));
    CHull *phuRoot = rideRootHull(*penA->GetMechanism());
    ASSERT_NE(phuRoot, nullptr);
    phuStray = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phuStray->SetShape(CPrimitiveDesc(PRT_BOX, 1.0f, 2.0f, 1.0f));
    phuStray->SetCollisionType(phuRoot->hu_caCategory);
    phuStray->as_penOwner = penA;
    phuStray->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(dc.dc_fSecondX, 1.0f, 0)));
    phuStray->Activate();
  }
  const void *pvA = penA;
  const void *pvB = penB;
  ASSERT_GT(HullsOwnedBy(pvA, FALSE), 0);
  penA->Delete();
  if (penB != nullptr && dc.dc_bDeleteBoth) penB->Delete();
  EXPECT_EQ(HullsOwnedBy(pvA, FALSE), 0);
  EXPECT_EQ(HullsOwnedBy(pvA, TRUE), 0);
  if (penB != nullptr && dc.dc_bDeleteBoth) {
    EXPECT_EQ(HullsOwnedBy(pvB, FALSE), 0);
    EXPECT_EQ(HullsOwnedBy(pvB, TRUE), 0);
  }
  // Contacts are found and filtered again; a hull left behind would call
  // its freed owner here.
  Steps(100);
  if (penB != nullptr && !dc.dc_bDeleteBoth) EXPECT_GT(HullsOwnedBy(pvB, FALSE), 0);
  if (phuStray != nullptr) {
    EXPECT_EQ(phuStray->as_penOwner, nullptr);
    phuStray->DeleteSubtree();
  }
  if (pboStray != nullptr) {
    EXPECT_EQ(pboStray->as_penOwner, nullptr);
    EXPECT_FALSE(phyGetCurrentPhysicsDomain()->pd_cboBodies.Contains(pboStray));
    EXPECT_FALSE(phyGetCurrentPhysicsDomain()->pd_cboActiveBodies.Contains(pboStray));
    obDeleteObject(pboStray);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeggedDeleteCases,
                         ::testing::Values(SDelCase{"Alone", -1.0f, FALSE, FALSE}, SDelCase{"TouchingOneGoes", 0.6f, FALSE, FALSE},
                                           SDelCase{"TouchingBothGo", 0.6f, TRUE, FALSE},
                                           SDelCase{"ApartBothGo", 5.0f, TRUE, FALSE},
                                           SDelCase{"StrayHullUnderAnother", 3.0f, FALSE, TRUE}),
                         [](const ::testing::TestParamInfo<SDelCase> &tpi) { return std::string(tpi.param.dc_strName); });

}  // namespace
