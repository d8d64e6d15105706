// A cloth and a rope in a world's file: each live entity goes with its soft
// body, nodes, renderable, marker and parenting component, which come back
// linked as they were; started, the read world's physics steps the bodies.

#include "Game/WorldObjects/SoftBodies/ClothEntity.h"
#include "Game/WorldObjects/SoftBodies/RopeEntity.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/ClothRenderable.h"
#include "Engine/Rendering/Renderables/Simple/RopeRenderable.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

namespace {

// Writes a cloth and a rope into a world file, reads them back as a second world and checks their
// parts and the links between them. CWorldFileRoundTrip does the writing and reading; the test
// then makes the read world current, starts and boots both entities and steps their bodies. Before
// it ends, the fixture's own world has to be current again.
class SoftBodyWorldFile : public EntityCommandsFixture {
protected:
  // As a member it is constructed before SetUp and destroyed after TearDown, so it covers the
  // whole test.
  CCoreFileTypesScope sbwf_cft;
  void TearDown(void) override {
    phyClearSoftBodyCandidates();
    EntityCommandsFixture::TearDown();
  }
};

}  // namespace

TEST_F(SoftBodyWorldFile, ClothAndRopeComeBackWholeAndStepInTheReadWorld) {
  CWorldFileRoundTrip rt(ecf_pwo);
  CClothProperties *pcp = new (mdTypeOf<CClothProperties>()) CClothProperties;
  pcp->ep_ctNodesWidth = 5;
  pcp->ep_ctNodesHeight = 3;
  pcp->ep_eFixPoints = CFP_NEdge;
  // A part is named without setting a parent, to see that the name survives the file in the
  // parenting component.
  pcp->ep_idParentPart = IDENT("Hand");
  pcp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(2, 3, 0)));
  rt.AddEntity<CClothEntity>(pcp, 1);
  CRopeProperties *prp = new (mdTypeOf<CRopeProperties>()) CRopeProperties;
  prp->ep_ctRopeNodes = 7;
  prp->ep_fRopeLength = 3.5f;
  prp->ep_eFixPoints = RFP_North;
  prp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-2, 3, 0)));
  rt.AddEntity<CRopeEntity>(prp, 2);

  CWorld *pwoRead = rt.ReadBack();
  ASSERT_NE(pwoRead, nullptr);
  CClothEntity *penCloth = rt.FindEntity<CClothEntity>();
  CRopeEntity *penRope = rt.FindEntity<CRopeEntity>();
  ASSERT_TRUE(penCloth != nullptr && penRope != nullptr);
  ASSERT_TRUE(penCloth->en_pcsb != nullptr && penCloth->en_pre != nullptr && penCloth->en_preEditor != nullptr);
  ASSERT_TRUE(penRope->en_prsb != nullptr && penRope->en_pre != nullptr && penRope->en_preEditor != nullptr);
  EXPECT_EQ(penCloth->en_pcsb->csb_avNodesCurrent.Count(), 15);
  // For 5 by 3 nodes: 12 neighbours along the width, 10 along the height, 9 and 5 pairs two nodes
  // apart, and two diagonals in each of the 8 cells, 52 in all. A change to the grid's links
  // changes this sum.
  EXPECT_EQ(penCloth->en_pcsb->csb_accConstraints.Count(), 4 * 3 + 5 * 2 + 3 * 3 + 5 + 4 * 2 + 4 * 2);
  // These links have to lead to the objects just read; a pointer still leading to the written
  // cloth would fail here.
  EXPECT_EQ(penCloth->en_pre->cr_pcsb, penCloth->en_pcsb);
  EXPECT_EQ(penCloth->en_pre->as_pasParent, penCloth->en_pcsb);
  EXPECT_EQ(penCloth->en_preEditor->as_pasParent, penCloth->en_pcsb);
  EXPECT_EQ(penCloth->en_pcsb->as_penOwner, penCloth);
  ASSERT_NE(penCloth->en_pecoParenting, nullptr);
  EXPECT_EQ(penCloth->en_pecoParenting->eco_idParentPart, IDENT("Hand"));
  EXPECT_EQ(penRope->en_pre->rr_prsb, penRope->en_prsb);
  EXPECT_EQ(penRope->en_prsb->rsb_avNodesCurrent.Count(), 7);
  ASSERT_NE(penRope->en_pecoParenting, nullptr);

  // Started, the read world's physics holds both bodies; after the boot's
  // spacing and segment they hang from their fixed nodes.
  wldSetCurrentWorld(pwoRead, FALSE);
  // Each entity gets its world start before its boot, and the checks below rely on both calls.
  for (CBaseEntity *pen : {(CBaseEntity *)penCloth, (CBaseEntity *)penRope}) {
    pen->OnWorldStarted();
    pen->OnBoot();
  }
  const CDynamicContainer<CSoftBody> &csb = pwoRead->wo_ppdPhysics->pd_csbSoftBodies;
  EXPECT_TRUE(csb.Contains(penCloth->en_pcsb));
  EXPECT_TRUE(csb.Contains(penRope->en_prsb));
  // The two bodies divide differently. The cloth's 0.25 is a width of 1 over the 4 gaps between 5
  // nodes, while the rope's 0.5 is 3.5 over its 7 nodes.
  EXPECT_EQ(penCloth->en_pcsb->csb_fSpacingWidth, 0.25f);
  EXPECT_EQ(penRope->en_prsb->rsb_fSegmentLength, 0.5f);
  // A copy, not a reference, so it keeps the value from before the steps.
  const Vector3f vRopeTop = penRope->en_prsb->rsb_avNodesCurrent[0];
  for (INDEX iStep = 0; iStep < 30; iStep++) {
    // The bodies are stepped directly for half a second, without running the physics domain that
    // holds them.
    penCloth->en_pcsb->Step(1.0f / 60.0f);
    penRope->en_prsb->Step(1.0f / 60.0f);
  }
  EXPECT_EQ(penRope->en_prsb->rsb_avNodesCurrent[0], vRopeTop);
  EXPECT_LT(penRope->en_prsb->rsb_avNodesCurrent[6].y, penRope->en_prsb->rsb_avNodesCurrent[0].y);
  phyClearSoftBodyCandidates();
  // The read world was made current above; the fixture's tear-down should find its own world
  // current.
  wldSetCurrentWorld(ecf_pwo, FALSE);
}
