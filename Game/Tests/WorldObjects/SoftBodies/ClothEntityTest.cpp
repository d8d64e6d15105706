// The cloth entity in a test world: its grid of nodes and springs, the
// fixed nodes of each fix-point bit, the odd counts after an edit, the
// repairs of read values, the largest cloth it builds, its marker and
// renderable, and the parent's part it hangs from.
#include "Game/WorldObjects/SoftBodies/ClothEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/ClothRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>
#include <set>
#include <vector>

namespace {

// The tests share one pattern: NewProperties makes the settings, the test changes fields, Place
// builds the entity from them. A field set after Place does not reach the cloth already built,
// except through an edit as in the post-change test.
class ClothEntity : public EntityCommandsFixture {
protected:
  CEntityClass *ce_pecCloth = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    ce_pecCloth = RegisterClass("CClothEntity", "CClothProperties", 0x25010);
  }
  void TearDown(void) override {
    // Both calls take no argument, so they act on state that outlives a single test. They run
    // before the base class takes its world down, and the next test starts without leftovers.
    phyClearSoftBodyCandidates();
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  // Both counts go in unrepaired, so a test can pass 1025 or -5. The name "Banner" is what the
  // test of too large cloths looks for in the log.
  CClothProperties *NewProperties(INDEX ctW, INDEX ctH, const QuatVect &qv = QuatVect::Identity()) {
    CClothProperties *pcp = static_cast<CClothProperties *>(ce_pecCloth->CreateProperties());
    pcp->ep_strName = "Banner";
    pcp->ep_ctNodesWidth = ctW;
    pcp->ep_ctNodesHeight = ctH;
    pcp->ep_qvPlacement = qv;
    return pcp;
  }
  static CClothEntity *Place(CClothProperties *pcp) {
    // The qualified name picks the base class's CreateEntity, even where CClothProperties has one
    // of its own. The result comes back through ep_penEntity, not as a return value.
    pcp->CEntityProperties::CreateEntity();
    CClothEntity *pen = dynamic_cast<CClothEntity *>(pcp->ep_penEntity);
    // This records a failure but does not stop the test, and the cast gives null for an entity of
    // another type. Callers therefore assert on the result before they use it.
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // The nodes whose inverse mass is 0.
  static std::set<INDEX> FixedNodes(const CClothSoftBody &csb) {
    std::set<INDEX> setFixed;
    for (INDEX i = 0; i < csb.csb_afNodeInvMasses.Count(); i++) {
      // The exact comparison is intended: a fixed node holds precisely 0, while even the lightest
      // free node has a positive inverse mass.
      if (csb.csb_afNodeInvMasses[i] == 0.0f) setFixed.insert(i);
    }
    return setFixed;
  }
};

void ExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f) << strWhat;
}

}  // namespace

TEST_F(ClothEntity, AThreeByThreeClothHasTwelveStructuralSixBendAndEightShearSprings) {
  CClothProperties *pcp = NewProperties(3, 3, QuatVect(Quaternion::Identity(), Vector3f(2, 5, -1)));
  // Three nodes span two gaps, so a width of 2 gives a spacing of 1 and a height of 1 gives 0.5.
  // The unequal spacings show up a mix-up of the two directions.
  pcp->ep_fClothWidth = 2.0f;
  pcp->ep_fClothHeight = 1.0f;
  // Three different stiffnesses, because the loop below tells the kinds of spring apart by this
  // value alone.
  pcp->ep_fStructStiff = 0.9f;
  pcp->ep_fBendStiff = 0.5f;
  pcp->ep_fShearStiff = 0.7f;
  pcp->ep_fMassPerSqMeter = 4.0f;
  CClothEntity *pen = Place(pcp);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pcsb, nullptr);
  const CClothSoftBody &csb = *pen->en_pcsb;
  // Structural: 2 across in each of 3 rows and 2 down in each of 3 columns, 12. Bend springs skip
  // a node: 1 per row and 1 per column, 6. Shear: 2 diagonals in each of 4 cells, 8. Together 26.
  ASSERT_EQ(csb.csb_accConstraints.Count(), 26);
  INDEX ctStructural = 0, ctBend = 0, ctShear = 0;
  const FLOAT fDiagonal = std::sqrt(1.0f + 0.25f);
  for (INDEX i = 0; i < csb.csb_accConstraints.Count(); i++) {
    const ClothConstraint &cc = csb.csb_accConstraints[i];
    const FLOAT fApart = Length(csb.csb_avNodesCurrent[cc.cc_iNode2] - csb.csb_avNodesCurrent[cc.cc_iNode1]);
    EXPECT_NEAR(cc.cc_fLength, fApart, 1e-5f) << i;
    EXPECT_EQ(cc.cc_fMass1, 4.0f) << i;
    EXPECT_EQ(cc.cc_fMass2, 4.0f) << i;
    // A spring with any other stiffness is counted nowhere. It would still fail the test, since
    // 12, 6 and 8 must add up to the 26 asserted above.
    if (cc.cc_fStiffness == 0.9f) {
      ctStructural++;
      EXPECT_TRUE(cc.cc_fLength == 1.0f || cc.cc_fLength == 0.5f) << i;
    } else if (cc.cc_fStiffness == 0.5f) {
      ctBend++;
      EXPECT_TRUE(cc.cc_fLength == 2.0f || cc.cc_fLength == 1.0f) << i;
    } else if (cc.cc_fStiffness == 0.7f) {
      ctShear++;
      EXPECT_NEAR(cc.cc_fLength, fDiagonal, 1e-6f) << i;
    }
  }
  EXPECT_EQ(ctStructural, 12);
  EXPECT_EQ(ctBend, 6);
  EXPECT_EQ(ctShear, 8);
  // The springs of node 0 in their order: across, down, two across, two
  // down, the diagonal; node 3 adds the diagonal up.
  const INDEX aiSecond[] = {1, 3, 2, 6, 4};
  for (INDEX i = 0; i < 5; i++) {
    // Nodes are numbered row by row, so in this grid the node below is 3 further on: 3 is one
    // down, 6 two down, and 4 one down and one across.
    EXPECT_EQ(csb.csb_accConstraints[i].cc_iNode1, 0) << i;
    EXPECT_EQ(csb.csb_accConstraints[i].cc_iNode2, aiSecond[i]) << i;
  }
  // Centred on the body, the north row on top; forces start as gravity.
  ExpectNear(csb.csb_avNodesCurrent[4], Vector3f(0, 0, 0), "centre");
  // Node positions are relative to the body: its placement at (2, 5, -1) does not appear here,
  // only half the width and half the height.
  ExpectNear(csb.csb_avNodesCurrent[0], Vector3f(-1.0f, 0.5f, 0), "north west");
  ExpectNear(csb.csb_avNodesCurrent[8], Vector3f(1.0f, -0.5f, 0), "south east");
  EXPECT_EQ(csb.csb_avNodesPrevious[8], csb.csb_avNodesCurrent[8]);
  // The value is the bare acceleration: it is not multiplied by the node's mass of 4.
  EXPECT_EQ(csb.csb_avNodesForces[5], Vector3f(0.0f, -9.81f, 0.0f));
  ExpectNear(csb.csb_avNodesNormals[4], Vector3f(0, 0, 1), "normal");
  // The mass per square metre serves directly as the node's mass, with no share of the area: 1 / 4
  // = 0.25.
  EXPECT_EQ(csb.csb_afNodeInvMasses[3], 0.25f);
  EXPECT_EQ(csb.csb_iAnchorNode, 4);
  EXPECT_EQ(csb.csb_fSpacingWidth, 1.0f);
  EXPECT_EQ(csb.csb_fSpacingHeight, 0.5f);
  pen->Delete();
}

// Width and height differ so that swapped rows and columns fail. A node's index is row * 4 +
// column, which puts the east edge, column 3, at 3, 7 and 11. The last case joins two bits and
// expects the union of their nodes.
TEST_F(ClothEntity, EachFixPointBitHoldsItsNodes) {
  // A grid of 4 across and 3 down: nodes 0..3 are the north edge.
  const struct {
    INDEX eFix;
    std::set<INDEX> setFixed;
  } acases[] = {
    {CFP_NONE, {}},
    {CFP_NEdge, {0, 1, 2, 3}},
    {CFP_EEdge, {3, 7, 11}},
    {CFP_SEdge, {8, 9, 10, 11}},
    {CFP_WEdge, {0, 4, 8}},
    {CFP_NWPoint, {0}},
    {CFP_NEPoint, {3}},
    {CFP_SEPoint, {11}},
    {CFP_SWPoint, {8}},
    {CFP_NWPoint | CFP_SEPoint, {0, 11}},
  };
  for (const auto &c : acases) {
    CClothProperties *pcp = NewProperties(4, 3);
    pcp->ep_eFixPoints = c.eFix;
    CClothEntity *pen = Place(pcp);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->en_pcsb, nullptr);
    EXPECT_EQ(FixedNodes(*pen->en_pcsb), c.setFixed) << c.eFix;
    // The set-up keeps even counts: only an edit makes them odd.
    EXPECT_EQ(pen->en_pcsb->csb_avNodesCurrent.Count(), 12) << c.eFix;
    // A spring's mass term is 0 at a fixed node.
    for (INDEX i = 0; i < pen->en_pcsb->csb_accConstraints.Count(); i++) {
      const ClothConstraint &cc = pen->en_pcsb->csb_accConstraints[i];
      // Both sides are truth values, so this checks two things at once: a fixed end has a mass
      // term of 0, and a free end does not.
      EXPECT_EQ(cc.cc_fMass1 == 0.0f, c.setFixed.count(cc.cc_iNode1) == 1) << c.eFix;
      EXPECT_EQ(cc.cc_fMass2 == 0.0f, c.setFixed.count(cc.cc_iNode2) == 1) << c.eFix;
    }
    pen->Delete();
  }
}

TEST_F(ClothEntity, TheNorthEdgeStaysInPlaceWhileTheRestHangs) {
  // Laid flat, the north edge towards +z.
  const Quaternion qFlat(std::sqrt(0.5f), 0.0f, 0.0f, std::sqrt(0.5f));
  CClothProperties *pcp = NewProperties(5, 5, QuatVect(qFlat, Vector3f(0, 4, 0)));
  pcp->ep_eFixPoints = CFP_NEdge;
  CClothEntity *pen = Place(pcp);
  ASSERT_NE(pen, nullptr);
  CClothSoftBody &csb = *pen->en_pcsb;
  std::vector<Vector3f> avStart;
  for (INDEX i = 0; i < csb.csb_avNodesCurrent.Count(); i++) {
    // The sum of body position and node offset is compared, not the offset alone, so the check
    // holds even if a step moves the body. The rotation is left out because the offsets already
    // contain it.
    avStart.push_back(csb.GetAbsolutePlacement().v + csb.csb_avNodesCurrent[i]);
  }
  // One second of simulated time, stepped directly on the body without running the world.
  for (INDEX iStep = 0; iStep < 60; iStep++) csb.Step(1.0f / 60.0f);
  for (INDEX i = 0; i < 5; i++) {
    // Exact equality, with no tolerance: a fixed node may not drift even by a rounding error.
    EXPECT_EQ(csb.GetAbsolutePlacement().v + csb.csb_avNodesCurrent[i], avStart[i]) << i;
  }
  for (INDEX i = 5; i < 25; i++) {
    const Vector3f v = csb.GetAbsolutePlacement().v + csb.csb_avNodesCurrent[i];
    // Needed beside the next check, which a height of minus infinity would pass.
    EXPECT_TRUE(std::isfinite(v.y)) << i;
    EXPECT_LT(v.y, avStart[i].y - 0.1f) << i;
  }
  pen->Delete();
}

TEST_F(ClothEntity, AnEditMakesBothNodeCountsOddAndRebuildsTheCloth) {
  CClothProperties *pcp = NewProperties(3, 3);
  CClothEntity *pen = Place(pcp);
  ASSERT_NE(pen, nullptr);
  pcp->ep_ctNodesWidth = 4;
  pcp->ep_ctNodesHeight = 6;
  // The edit goes through the reflection operation for a finished change. Even counts go up by
  // one: 4 becomes 5 and 6 becomes 7.
  mdApplyOperation(DTO_POSTCHANGE, pcp->mdGetDataType(), pcp, DTOB(DTO_POSTCHANGE), 0);
  EXPECT_EQ(pcp->ep_ctNodesWidth, 5);
  EXPECT_EQ(pcp->ep_ctNodesHeight, 7);
  // The entity is read again from the properties because the rebuild may have replaced it; the old
  // pointer is not used after the edit. The new grid has 5 * 7 = 35 nodes.
  CClothEntity *penNew = dynamic_cast<CClothEntity *>(pcp->ep_penEntity);
  ASSERT_NE(penNew, nullptr);
  ASSERT_NE(penNew->en_pcsb, nullptr);
  EXPECT_EQ(penNew->en_pcsb->csb_avNodesCurrent.Count(), 35);
  penNew->Delete();
}

TEST_F(ClothEntity, AClothLighterThanTheLeastMassIsTheLightest) {
  CClothProperties *pcp = NewProperties(3, 3);
  // Below the least mass from a file: taken as 0.001.
  for (FLOAT fMass : {0.0f, -3.0f, 0.0001f}) {
    // The same properties are placed three times, each after the previous entity was deleted, so
    // each build has to take the mass afresh.
    pcp->ep_fMassPerSqMeter = fMass;
    CClothEntity *pen = Place(pcp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_pcsb->csb_fMassPerSqMeter, 0.001f) << fMass;
    EXPECT_FLOAT_EQ(pen->en_pcsb->csb_afNodeInvMasses[4], 1000.0f) << fMass;
    pen->Delete();
  }
}

// The first two cases break the limit of one side. 300 by 300 keeps within it but has 90000 nodes,
// too many, while 1024 by 64 with 65536 is still built. Counts of -5 and 0 are repaired to a grid
// that can be built, without a warning that names the cloth.
TEST_F(ClothEntity, AClothTooLargeIsNotBuiltAndNamedOnce) {
  const struct {
    INDEX ctW, ctH;
    BOOL bBuilt;
  } acases[] = {{1025, 3, FALSE}, {3, 1025, FALSE}, {300, 300, FALSE}, {1024, 64, TRUE}, {-5, 0, TRUE}};
  for (const auto &c : acases) {
    // Made anew for each case and before Place, so that it counts the lines of this cloth only.
    CLogLines ll(LL_WARNING);
    CClothEntity *pen = Place(NewProperties(c.ctW, c.ctH));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_pcsb != nullptr, (bool)c.bBuilt) << c.ctW;
    EXPECT_EQ(pen->en_pre != nullptr, (bool)c.bBuilt) << c.ctW;
    // The marker exists even when the cloth was refused.
    ASSERT_NE(pen->en_preEditor, nullptr);
    EXPECT_EQ(ll.Count(LL_WARNING, "Banner"), c.bBuilt ? 0 : 1) << c.ctW;
    QuatVect qv;
    // In the refused cases there is neither a soft body nor a renderable, and placement, box and
    // deletion still have to work.
    pen->GetPlacement(qv);
    Box3f box;
    pen->GetBoundingBox(box);
    pen->Delete();
  }
}

TEST_F(ClothEntity, TheMarkerAndTheRenderableHangUnderTheSoftBodyAtItsPlacement) {
  const Quaternion qTurned(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f));
  CClothProperties *pcp = NewProperties(3, 3, QuatVect(qTurned, Vector3f(1, 2, 3)));
  pcp->ep_fClothWidth = 2.0f;
  pcp->ep_fClothHeight = 3.0f;
  pcp->ep_bRenderNodes = FALSE;
  CClothEntity *pen = Place(pcp);
  ASSERT_NE(pen, nullptr);
  const CEditorPrimitiveRenderable *pepr = pen->en_preEditor;
  ASSERT_NE(pepr, nullptr);
  EXPECT_EQ(pepr->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pepr->re_pdPrimitive.GetSize(), Vector3f(0.4f, 0.4f, 0.4f));
  EXPECT_EQ(pepr->re_colColor, 0xFF7F007FUL);
  EXPECT_EQ(pepr->as_pasParent, pen->en_pcsb);
  EXPECT_EQ(pepr->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  const CClothRenderable *pcr = pen->en_pre;
  ASSERT_NE(pcr, nullptr);
  EXPECT_EQ(pcr->as_pasParent, pen->en_pcsb);
  EXPECT_EQ(pcr->cr_pcsb, pen->en_pcsb);
  EXPECT_EQ(pcr->cr_ctNodesWidth, 3);
  EXPECT_EQ(pcr->cr_fClothWidth, 2.0f);
  EXPECT_EQ(pcr->cr_fClothHeight, 3.0f);
  EXPECT_FALSE(pcr->cr_bRenderNodes);
  EXPECT_TRUE(pcr->cr_bRenderConstraints);
  EXPECT_TRUE(pcr->cr_bOpaque);
  EXPECT_TRUE(pcr->IsInitialized());
  for (const CAspect *pas : {(const CAspect *)pepr, (const CAspect *)pcr, (const CAspect *)pen->en_pcsb}) {
    EXPECT_EQ(pas->as_penOwner, pen);
  }
  // The body keeps its position without the rotation, which turned the grid.
  QuatVect qv;
  pen->GetPlacement(qv);
  EXPECT_EQ(qv.v, Vector3f(1, 2, 3));
  // The turn went into the node offsets at the build, so the body reports none; otherwise it would
  // apply twice.
  EXPECT_EQ(qv.q, Quaternion::Identity());
  EXPECT_EQ(pcr->GetAbsolutePlacement().v, qv.v);
  // A quarter turn about y takes the north west corner (-1, 1.5, 0) to (0, 1.5, 1).
  ExpectNear(pen->en_pcsb->csb_avNodesCurrent[0], qTurned.Rotate(Vector3f(-1.0f, 1.5f, 0.0f)), "turned");
  Box3f box;
  pen->GetBoundingBox(box);
  EXPECT_EQ(box.Max(), pcr->GetBoundingBox().Max());
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 9, 0)));
  EXPECT_EQ(pcr->GetAbsolutePlacement().v, Vector3f(0, 9, 0));
  // The editor's answers.
  const FLOAT fHalf = std::sqrt(13.0f) * 0.5f;
  EXPECT_NEAR(pcp->GetEditorBox().Max().x, fHalf, 1e-6f);
  EXPECT_NEAR(pcp->GetEditorBox().Min().y, -fHalf, 1e-6f);
  Vector3f vSize;
  EXPECT_TRUE(pcp->GetEditorSize(vSize));
  // A cloth has no depth, and the editor is given 1 for it. Setting a size below stores x and y as
  // width and height.
  EXPECT_EQ(vSize, Vector3f(2, 3, 1));
  EXPECT_TRUE(pcp->SetEditorSize(Vector3f(4, 5, 6)));
  EXPECT_EQ(pcp->ep_fClothWidth, 4.0f);
  EXPECT_EQ(pcp->ep_fClothHeight, 5.0f);
  EXPECT_FALSE(pcp->IsImportant());
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  pen->Delete();
}

TEST_F(ClothEntity, TheClothHangsFromItsParentsPartAndOthersAspectsOutliveIt) {
  SHandModel hm;
  // A fatal assertion inside the helper only leaves the helper. This wrapper ends the test too,
  // before hm is used half filled.
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));
  CClothProperties *pcp = NewProperties(3, 3);
  pcp->ep_idParentPart = IDENT("Hand");
  pcp->ep_pepParent = hm.hm_psmp;
  wldRegisterEntityProperties(pcp, FALSE);
  CClothEntity *pen = Place(pcp);
  ASSERT_NE(pen, nullptr);
  pen->OnUpdateProperties(pcp);
  EXPECT_EQ(pen->en_pecoParenting->eco_henParent.Get(), hm.hm_pen);
  // The body hangs from the named part itself, so it follows when the part moves within its model,
  // as the next lines check.
  EXPECT_EQ(pen->en_pcsb->as_pasParent, hm.hm_pasPart);
  const Vector3f vBefore = pen->en_pcsb->GetAbsolutePlacement().v;
  const Vector3f vPart = hm.hm_pasPart->GetRelativePlacement().v;
  hm.hm_pasPart->SetRelativePlacement(QuatVect(Quaternion::Identity(), vPart + Vector3f(0, 3, 0)));
  EXPECT_NEAR(pen->en_pcsb->GetAbsolutePlacement().v.y - vBefore.y, 3.0f, 1e-4f);
  EXPECT_NEAR(pen->en_pre->GetAbsolutePlacement().v.y - vBefore.y, 3.0f, 1e-4f);
  // Taken off, the boot hangs it on the part again.
  pen->en_pcsb->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pen->en_pcsb->as_pasParent, hm.hm_pasPart);

  CEditorPrimitiveRenderable *pepForeign = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  // The owner is the hand, though the aspect hangs under the cloth's body. Deleting the cloth must
  // therefore detach it and not delete it.
  pepForeign->as_penOwner = hm.hm_pen;
  pepForeign->SetParent(pen->en_pcsb);
  pepForeign->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  // Taken before the deletion: once detached, the aspect must stay where it was in the world,
  // though its offset of (1, 0, 0) was relative to the body.
  const Vector3f vForeign = pepForeign->GetAbsolutePlacement().v;
  pen->Delete();
  EXPECT_EQ(pepForeign->as_pasParent, nullptr);
  EXPECT_EQ(pepForeign->GetAbsolutePlacement().v, vForeign);
  // The test made this aspect and it has no parent left, so the test removes it itself.
  pepForeign->DeleteSubtree();
  // Undoes the registration made above. The link to the parent's properties is cleared before the
  // hand goes, so the cloth's properties do not keep pointing at them.
  wldRemoveEntityProperties(pcp);
  pcp->ep_pepParent = nullptr;
  hm.hm_pen->Delete();
}
