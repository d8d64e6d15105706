// The hull base: activation into the current world's domain, waking and
// sleeping with the active list, re-parenting away from the body, waking
// the surroundings, leaving only the domain that holds it, and the domain's
// debug drawing.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/SmartObject.h"

using HullTest = PhysicsWorldFixture;

TEST_F(HullTest, NewHullHasNoBodyNoCategoryAndNoCells) {
  CPhyTestHull *phu = phytNewHull(Vector3f(0, 0, 0));
  EXPECT_EQ(phu->hu_pboBody, nullptr);
  EXPECT_TRUE(phu->hu_caCategory.ca_idCategory.IsEmpty());
  EXPECT_EQ(phu->hu_caCategory.ca_iIndex, -1);
  EXPECT_EQ(phu->hu_ix0, 0);
  EXPECT_EQ(phu->hu_ix1, -1);
  EXPECT_EQ(phu->hu_iy0, 0);
  EXPECT_EQ(phu->hu_iy1, -1);
  EXPECT_EQ(phu->hu_iSubLevel, -1);
  EXPECT_EQ(phu->hu_iInDomain, -1);
  EXPECT_EQ(phu->hu_pmchMechanism, nullptr);
  EXPECT_EQ(phu->hu_iPartIndex, -1);
  EXPECT_EQ(phu->hu_fPenetrationDepth, 0.0f);
  EXPECT_EQ(phu->as_ulFlags & ASF_WASTESTED, 0u);
  // A category is copied whole.
  phu->SetCollisionType(CCollisionCategory("hull_test_solid"));
  EXPECT_EQ(phu->hu_caCategory, CCollisionCategory("hull_test_solid"));
  EXPECT_EQ(phu->hu_caCategory.ca_idCategory, IDENT("hull_test_solid"));
  obDeleteObject(phu);
}

TEST_F(HullTest, ActivationRegistersOnce) {
  CPhyTestHull *phu = AddHull(Vector3f(10, 0, 10));
  EXPECT_TRUE(phu->as_ulFlags & ASF_ADDEDTODOMAIN);
  EXPECT_TRUE(phu->as_ulFlags & ASF_INITIALIZED);
  ASSERT_EQ(m_pcd->cd_chuHulls.Count(), 1);
  EXPECT_EQ(m_pcd->cd_chuHulls[0], phu);
  EXPECT_EQ(phu->hu_iInDomain, 0);
  EXPECT_GE(phu->hu_iSubLevel, 0);
  phu->Activate();
  EXPECT_EQ(m_pcd->cd_chuHulls.Count(), 1);
  obDeleteObject(phu);
  EXPECT_EQ(m_pcd->cd_chuHulls.Count(), 0);
}

TEST_F(HullTest, WakingAnActiveOrSleepingAnInactiveHullChangesNothing) {
  CPhyTestHull *phuParent = AddHull(Vector3f(0, 0, 0));
  CPhyTestHull *phuChild = AddHull(Vector3f(1, 0, 0));
  phuChild->SetParent(phuParent);
  // The inactive parent goes to sleep: its awake child is not touched.
  phuChild->WakeUp();
  phuParent->Sleep();
  EXPECT_TRUE(phuChild->IsActive());
  EXPECT_FALSE(phuParent->IsActive());
  ASSERT_EQ(m_pcd->cd_chuActiveHulls.Count(), 1);
  // Waking the parent wakes it; the child is listed once.
  phuParent->hu_fPenetrationDepth = 0.25f;
  phuParent->WakeUp();
  EXPECT_TRUE(phuParent->IsActive());
  EXPECT_EQ(phuParent->hu_fPenetrationDepth, 0.0f);
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 2);
  // The active parent wakes again: the sleeping child stays asleep.
  phuChild->Sleep();
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 1);
  phuParent->hu_fPenetrationDepth = 0.25f;
  phuParent->WakeUp();
  EXPECT_FALSE(phuChild->IsActive());
  EXPECT_EQ(phuParent->hu_fPenetrationDepth, 0.25f);
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 1);
  // Sleep takes the children along.
  phuChild->WakeUp();
  phuParent->Sleep();
  EXPECT_FALSE(phuChild->IsActive());
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 0);
  obDeleteObject(phuChild);
  obDeleteObject(phuParent);
}

TEST_F(HullTest, ReparentingFromTheBodyDetachesTheHullAndItsChildHulls) {
  CPhyTestBody *pbo = new (mdTypeOf<CPhyTestBody>()) CPhyTestBody;
  CPhyTestBody *pboOther = new (mdTypeOf<CPhyTestBody>()) CPhyTestBody;
  CPhyTestHull *phu = phytNewHull(Vector3f(0, 0, 0));
  CPhyTestHull *phuChild = phytNewHull(Vector3f(0, 1, 0));
  CPhyTestHull *phuSibling = phytNewHull(Vector3f(0, 2, 0));
  phuChild->SetParent(phu);
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  phuSibling->SetBody(pbo);
  EXPECT_EQ(phuChild->GetBody(), pbo);  // children first
  // Between two aspects that are not its body the body stays: from a hull
  // of another body to a hull without one.
  CPhyTestHull *phuX = phytNewHull(Vector3f(5, 0, 0));
  CPhyTestHull *phuY = phytNewHull(Vector3f(6, 0, 0));
  phuX->SetBody(pboOther);
  phuSibling->SetParent(phuX);
  EXPECT_EQ(phuSibling->GetBody(), pbo);
  phuSibling->SetParent(phuY);
  EXPECT_EQ(phuSibling->GetBody(), pbo);
  // From a hull of the same body: detached.
  phuY->SetBody(pbo);
  phuSibling->SetParent(phuX);
  EXPECT_EQ(phuSibling->GetBody(), nullptr);
  // From the body itself: the hull and its child hull lose it.
  phuY->SetBody(nullptr);
  phu->SetParent(phuY);
  EXPECT_EQ(phu->GetBody(), nullptr);
  EXPECT_EQ(phuChild->GetBody(), nullptr);
  for (CAspect *pas : std::initializer_list<CAspect *>{phuChild, phu, phuSibling, phuX, phuY, pbo, pboOther}) {
    obDeleteObject(pas);
  }
}

TEST_F(HullTest, WakeUpSurroundingsWakesTheBodiesOfOverlappingHulls) {
  CPhyTestBody *pboNear = new (mdTypeOf<CPhyTestBody>()) CPhyTestBody;
  CPhyTestBody *pboTouching = new (mdTypeOf<CPhyTestBody>()) CPhyTestBody;
  CPhyTestBody *pboCellOnly = new (mdTypeOf<CPhyTestBody>()) CPhyTestBody;
  CPhyTestHull *phu = AddHull(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
  CPhyTestHull *phuNear = AddHull(Vector3f(1.2f, 0, 0));
  CPhyTestHull *phuTouching = AddHull(Vector3f(0, 1.5f, 0));  // shares the face y = 1
  CPhyTestHull *phuAbove = AddHull(Vector3f(0, 5, 0));        // same cells, apart in y
  CPhyTestHull *phuLoose = AddHull(Vector3f(0.5f, 0, 0));     // overlaps, no body
  phuNear->SetBody(pboNear);
  phuTouching->SetBody(pboTouching);
  phuAbove->SetBody(pboCellOnly);
  phu->WakeUpSurroundings();
  EXPECT_EQ(pboNear->tb_ctWokenUp, 1);
  EXPECT_EQ(pboTouching->tb_ctWokenUp, 1);
  EXPECT_EQ(pboCellOnly->tb_ctWokenUp, 0);
  // Without a current world nothing is woken (the world is held meanwhile).
  CSmartObject::AddReference(m_pwo);
  wldSetCurrentWorld(nullptr, FALSE);
  phu->WakeUpSurroundings();
  wldSetCurrentWorld(m_pwo, FALSE);
  CSmartObject::RemoveReference(m_pwo);
  EXPECT_EQ(pboNear->tb_ctWokenUp, 1);
  EXPECT_EQ(pboTouching->tb_ctWokenUp, 1);
  for (CAspect *pas : std::initializer_list<CAspect *>{phu, phuNear, phuTouching, phuAbove, phuLoose, pboNear,
                                                       pboTouching, pboCellOnly}) {
    obDeleteObject(pas);
  }
}

TEST_F(HullTest, AHullLeavesOnlyTheDomainThatHoldsIt) {
  CPhyTestHull *phuA = AddHull(Vector3f(0, 0, 0));
  CPhyTestHull *phuB = AddHull(Vector3f(3, 0, 0));
  phuA->WakeUp();
  // Another domain that lists a hull of the same position: removing phuA
  // there changes nothing in either.
  CCollisionDomain *pcdOther = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
  CPhyTestHull *phuOther = phytNewHull(Vector3f(0, 0, 0));
  pcdOther->AddHull(phuOther);
  ASSERT_EQ(phuOther->hu_iInDomain, 0);
  ASSERT_EQ(phuA->hu_iInDomain, 0);
  pcdOther->RemoveHull(phuA);
  EXPECT_EQ(pcdOther->cd_chuHulls.Count(), 1);
  EXPECT_EQ(phuA->hu_iInDomain, 0);
  EXPECT_TRUE(phuA->as_ulFlags & ASF_ADDEDTODOMAIN);
  // Removing from its own: the last hull takes its place.
  m_pcd->RemoveHull(phuA);
  ASSERT_EQ(m_pcd->cd_chuHulls.Count(), 1);
  EXPECT_EQ(m_pcd->cd_chuHulls[0], phuB);
  EXPECT_EQ(phuB->hu_iInDomain, 0);
  EXPECT_EQ(phuA->hu_iInDomain, -1);
  EXPECT_EQ(phuA->hu_iSubLevel, -1);
  EXPECT_EQ(phuA->hu_ix1, -1);
  EXPECT_FALSE(phuA->as_ulFlags & ASF_ADDEDTODOMAIN);
  obDeleteObject(phuA);
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 0);
  obDeleteObject(phuOther);
  EXPECT_EQ(pcdOther->cd_chuHulls.Count(), 0);
  obDeleteObject(pcdOther);
  obDeleteObject(phuB);
}

TEST_F(HullTest, AHullDestroyedWhileAnotherWorldIsCurrentLeavesItsOwnWorld) {
  CPhyTestHull *phuKept = AddHull(Vector3f(8, 0, 0));
  CPhyTestHull *phu = AddHull(Vector3f(0, 0, 0));
  phu->WakeUp();
  Ptr<CWorld> pwoHold = m_pwo;
  CWorld *pwoOther = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwoOther, FALSE);
  obDeleteObject(phu);
  EXPECT_EQ(m_pcd->cd_chuHulls.Count(), 1);
  EXPECT_EQ(m_pcd->cd_chuHulls[0], phuKept);
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 0);
  // Nothing of the first world's grid points at it: only the kept hull is
  // near everything.
  CDynamicContainer<CHull> chuNear;
  GetCollisionHullsNearBox(m_pcd->cd_pcgCollisionGrid, nullptr, chuNear, Box3f(-1e4f, -1e4f, -1e4f, 1e4f, 1e4f, 1e4f));
  ASSERT_EQ(chuNear.Count(), 1);
  EXPECT_EQ(chuNear[0], phuKept);
  EXPECT_EQ(pwoOther->wo_pcdCollision->cd_chuHulls.Count(), 0);
  wldSetCurrentWorld(m_pwo, FALSE);
  obDeleteObject(phuKept);
}

TEST_F(HullTest, ReactivationMovesTheHullIntoTheCurrentWorld) {
  CPhyTestHull *phu = AddHull(Vector3f(0, 0, 0));
  phu->WakeUp();
  CWorld *pwoOther = new (mdTypeOf<CWorld>()) CWorld;
  Ptr<CWorld> pwoHold = m_pwo;
  wldSetCurrentWorld(pwoOther, FALSE);
  phu->Reactivate();
  CCollisionDomain *pcdOther = pwoOther->wo_pcdCollision;
  EXPECT_EQ(m_pcd->cd_chuHulls.Count(), 0);
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 0);
  ASSERT_EQ(pcdOther->cd_chuHulls.Count(), 1);
  EXPECT_EQ(pcdOther->cd_chuActiveHulls.Count(), 1);
  EXPECT_EQ(phu->hu_pcdDomain, pcdOther);
  // Without a world it only stops being active.
  wldSetCurrentWorld(nullptr, FALSE);
  phu->Reactivate();
  EXPECT_FALSE(phu->IsActive());
  // The other world is gone with its domain: the hull holds no pointer to it.
  EXPECT_FALSE(phu->as_ulFlags & ASF_ADDEDTODOMAIN);
  EXPECT_EQ(phu->hu_pcdDomain, nullptr);
  EXPECT_EQ(phu->hu_iInDomain, -1);
  wldSetCurrentWorld(m_pwo, FALSE);
  obDeleteObject(phu);
}

TEST_F(HullTest, TheDomainsDebugDrawingLeavesPrimitivesToTheirBodies) {
  CPhyTestHull *phuA = AddHull(Vector3f(0, 0, 0));
  CPhyTestHull *phuB = AddHull(Vector3f(5, 0, 0));
  // A primitive's drawing would show and clear the tested mark.
  CPrimitiveHull *phuPrimitive = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuPrimitive->Activate();
  phuPrimitive->as_ulFlags |= ASF_WASTESTED;
  phyRenderCollisionDomainHulls(m_pcd);
  phyRenderCollisionDomainHulls(nullptr);
  EXPECT_EQ(phuA->th_ctDrawn, 1);
  EXPECT_EQ(phuB->th_ctDrawn, 1);
  EXPECT_TRUE(phuPrimitive->as_ulFlags & ASF_WASTESTED);
  for (CAspect *pas : std::initializer_list<CAspect *>{phuA, phuB, phuPrimitive}) obDeleteObject(pas);
}
