// The rope entity in a test world: its straight and compact layouts, the
// inverse node mass, the odd count after an edit, the longest rope it
// builds, its marker and renderable, and the parent's part it hangs from.
#include "Game/WorldObjects/SoftBodies/RopeEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/RopeRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>

namespace {

// Creates ropes from properties and compares the soft body's nodes, settings and links with values
// worked out by hand. A test takes properties from NewProperties, hands them to Place and reads
// the entity's three parts: soft body, renderable and editor marker. Node positions are relative
// to the soft body's placement, so a node's world position is the sum of the two. The tests delete
// their entities themselves, and TearDown clears the soft body candidates before the base fixture
// ends.
class RopeEntity : public EntityCommandsFixture {
protected:
  CEntityClass *re_pecRope = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    re_pecRope = RegisterClass("CRopeEntity", "CRopeProperties", 0x25000);
  }
  void TearDown(void) override {
    phyClearSoftBodyCandidates();
    EntityCommandsFixture::TearDown();
  }
  // The name is more than decoration: the test of ropes too long counts warnings that contain
  // "Bell rope".
  CRopeProperties *NewProperties(INDEX ctNodes, FLOAT fLength, const QuatVect &qv = QuatVect::Identity()) {
    CRopeProperties *prp = static_cast<CRopeProperties *>(re_pecRope->CreateProperties());
    prp->ep_strName = "Bell rope";
    prp->ep_ctRopeNodes = ctNodes;
    prp->ep_fRopeLength = fLength;
    prp->ep_qvPlacement = qv;
    return prp;
  }
  // Naming the base class in the call bypasses virtual dispatch, so CEntityProperties' own
  // CreateEntity runs. The entity comes back through ep_penEntity. EXPECT_NE does not stop a test
  // and null can be returned, so callers assert the result before they use it.
  static CRopeEntity *Place(CRopeProperties *prp) {
    prp->CEntityProperties::CreateEntity();
    CRopeEntity *pen = dynamic_cast<CRopeEntity *>(prp->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
};

void ExpectNear(const Vector3f &v, const Vector3f &vExpected, INDEX i) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f) << i;
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f) << i;
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f) << i;
}

}  // namespace

TEST_F(RopeEntity, ACompactRopeFoldsIntoASquareFromItsPosition) {
  CRopeProperties *prp = NewProperties(5, 5.0f, QuatVect(Quaternion::Identity(), Vector3f(3, 4, 5)));
  prp->ep_bInitialLayout = TRUE;
  CRopeEntity *pen = Place(prp);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_prsb, nullptr);
  const CRopeSoftBody &rsb = *pen->en_prsb;
  // The square lies in the y-z plane with a side of one segment. Its corners repeat after four
  // nodes, so node 4 lands on node 0 again.
  const Vector3f avExpected[] = {Vector3f(0, 0, 1), Vector3f(0, 1, 1), Vector3f(0, 1, 0), Vector3f(0, 0, 0),
                                 Vector3f(0, 0, 1)};
  ASSERT_EQ(rsb.rsb_avNodesCurrent.Count(), 5);
  for (INDEX i = 0; i < 5; i++) {
    ExpectNear(rsb.rsb_avNodesCurrent[i], avExpected[i], i);
    // Equal previous and current positions together with zero forces mean that the rope starts at
    // rest.
    EXPECT_EQ(rsb.rsb_avNodesPrevious[i], rsb.rsb_avNodesCurrent[i]) << i;
    EXPECT_EQ(rsb.rsb_avNodesForces[i], Vector3f(0, 0, 0)) << i;
  }
  EXPECT_EQ(rsb.GetAbsolutePlacement().v, Vector3f(3, 4, 5));
  // The segment is the length divided by the node count, not by the gaps between nodes: 5 / 5 = 1,
  // where four gaps would give 1.25.
  EXPECT_EQ(rsb.rsb_fSegmentLength, 1.0f);
  EXPECT_EQ(rsb.rsb_iAnchorNode, 2);
  pen->Delete();
}

TEST_F(RopeEntity, AStraightRopeRunsDownThroughItsPositionTurnedByItsRotation) {
  // Turned a quarter round z: the rope runs along +x.
  const Quaternion qRoll(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));
  CRopeProperties *prp = NewProperties(4, 2.0f, QuatVect(qRoll, Vector3f(0, 6, 0)));
  CRopeEntity *pen = Place(prp);
  ASSERT_NE(pen, nullptr);
  const CRopeSoftBody &rsb = *pen->en_prsb;
  ASSERT_EQ(rsb.rsb_avNodesCurrent.Count(), 4);
  for (INDEX i = 0; i < 4; i++) {
    // With a segment of 2 / 4 = 0.5 the unturned heights are 1, 0.5, 0 and -0.5. The quarter turn
    // takes them to x = -1, -0.5, 0 and 0.5.
    ExpectNear(rsb.rsb_avNodesCurrent[i], qRoll.Rotate(Vector3f(0.0f, (FLOAT)(2 - i) * 0.5f, 0.0f)), i);
  }
  ExpectNear(rsb.rsb_avNodesCurrent[2], Vector3f(0, 0, 0), 2);
  QuatVect qv;
  pen->GetPlacement(qv);
  // The rotation has gone into the node positions, so the entity reports its position with no
  // turn; applying the rotation again would turn the rope twice.
  EXPECT_EQ(qv.q, Quaternion::Identity());
  EXPECT_EQ(qv.v, Vector3f(0, 6, 0));
  // Its first node fixed, it hangs and keeps that node where it is.
  pen->en_prsb->rsb_eFixPoints = RFP_North;
  const Vector3f vTop = qv.v + rsb.rsb_avNodesCurrent[0];
  for (INDEX iStep = 0; iStep < 60; iStep++) pen->en_prsb->Step(1.0f / 60.0f);
  // The sum is compared because placement and node could both change while the world position
  // stays. The reference rsb reads the live body, so this is the node after one second of steps.
  EXPECT_EQ(pen->en_prsb->GetAbsolutePlacement().v + rsb.rsb_avNodesCurrent[0], vTop);
  // The rope began level, so the height difference comes from the steps alone.
  EXPECT_LT(rsb.rsb_avNodesCurrent[3].y, rsb.rsb_avNodesCurrent[0].y - 0.3f);
  pen->Delete();
}

TEST_F(RopeEntity, TheInverseNodeMassComesFromTheMassPerMetreAtLeastTheLeast) {
  const struct {
    // The inverse is 1 / max(mass per metre, 0.001): 0.0005 gives 1000 and 2 gives 0.5. The
    // segment of 1 / 3 m does not enter. The lower bound also keeps zero from dividing and a
    // negative mass from giving a negative inverse.
    FLOAT fMassPerMeter, fInvNodeMass;
  } acases[] = {{0.0f, 1000.0f}, {-2.0f, 1000.0f}, {0.0005f, 1000.0f}, {2.0f, 0.5f}, {1.0f, 1.0f}};
  for (const auto &c : acases) {
    CRopeProperties *prp = NewProperties(3, 1.0f);
    prp->ep_fMassPerMeter = c.fMassPerMeter;
    CRopeEntity *pen = Place(prp);
    ASSERT_NE(pen, nullptr);
    EXPECT_FLOAT_EQ(pen->en_prsb->rsb_fInvNodeMass, c.fInvNodeMass) << c.fMassPerMeter;
    pen->Delete();
  }
}

TEST_F(RopeEntity, AnEditMakesTheNodeCountOddAndTheSetUpTakesTheRest) {
  CRopeProperties *prp = NewProperties(4, -3.0f);
  prp->ep_fRopeThickness = 0.25f;
  prp->ep_bLengthConstraint = FALSE;
  prp->ep_ctIterations = 7;
  prp->ep_eFixPoints = RFP_South;
  prp->ep_bRenderNodes = FALSE;
  prp->ep_bRenderBoundingBox = TRUE;
  CRopeEntity *pen = Place(prp);
  ASSERT_NE(pen, nullptr);
  // The set-up keeps an even count; the length is the soft body's as given.
  const CRopeSoftBody &rsb = *pen->en_prsb;
  EXPECT_EQ(rsb.rsb_ctRopeNodes, 4);
  EXPECT_EQ(rsb.rsb_fRopeLength, -3.0f);
  EXPECT_EQ(rsb.rsb_fRopeThickness, 0.25f);
  EXPECT_FALSE(rsb.rsb_bLengthConstraint);
  EXPECT_EQ(rsb.rsb_ctIterations, 7);
  EXPECT_EQ(rsb.rsb_eFixPoints, RFP_South);
  const CRopeRenderable *prr = pen->en_pre;
  ASSERT_NE(prr, nullptr);
  // The negative length stays in the soft body, but the renderable gets zero instead of -3.
  EXPECT_EQ(prr->rr_fRopeLength, 0.0f);
  EXPECT_EQ(prr->rr_prsb, pen->en_prsb);
  EXPECT_FALSE(prr->rr_bRenderNodes);
  EXPECT_TRUE(prr->rr_bRenderBoundingBox);
  EXPECT_TRUE(prr->rr_bOpaque);

  prp->ep_ctRopeNodes = 4;
  // The post-change operation is what an edit triggers; it raises the even count 4 to 5. Creating
  // the entity from the same count above left it at 4.
  mdApplyOperation(DTO_POSTCHANGE, prp->mdGetDataType(), prp, DTOB(DTO_POSTCHANGE), 0);
  EXPECT_EQ(prp->ep_ctRopeNodes, 5);
  // The entity is fetched from the properties again, so neither pen nor rsb is relied on after the
  // edit.
  CRopeEntity *penNew = dynamic_cast<CRopeEntity *>(prp->ep_penEntity);
  ASSERT_NE(penNew, nullptr);
  EXPECT_EQ(penNew->en_prsb->rsb_avNodesCurrent.Count(), 5);
  penNew->Delete();
}

TEST_F(RopeEntity, ARopeTooLongIsNotBuiltAndNamedOnce) {
  // The second count is the largest signed 32-bit value, where adding one or multiplying by a
  // node's size would overflow if the limit were checked too late.
  for (INDEX ctNodes : {65537, 0x7FFFFFFF}) {
    CLogLines ll(LL_WARNING);
    CRopeEntity *pen = Place(NewProperties(ctNodes, 10.0f));
    ASSERT_NE(pen, nullptr);
    // A refused rope still yields an entity with its editor marker. Code that works on a rope
    // entity therefore has to expect a null soft body and renderable.
    EXPECT_EQ(pen->en_prsb, nullptr);
    EXPECT_EQ(pen->en_pre, nullptr);
    EXPECT_NE(pen->en_preEditor, nullptr);
    EXPECT_EQ(ll.Count(LL_WARNING, "Bell rope"), 1) << ctNodes;
    QuatVect qv;
    pen->GetPlacement(qv);
    EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
    // Placement, boot and deletion run here without a soft body.
    pen->OnBoot();
    pen->Delete();
  }
}

TEST_F(RopeEntity, TheMarkerIsAConeUnderTheSoftBodyAndTheEditorSizesTheLength) {
  CRopeProperties *prp = NewProperties(9, 6.0f, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  CRopeEntity *pen = Place(prp);
  ASSERT_NE(pen, nullptr);
  const CEditorPrimitiveRenderable *pepr = pen->en_preEditor;
  ASSERT_NE(pepr, nullptr);
  EXPECT_EQ(pepr->re_pdPrimitive.pd_prtType, PRT_CONE);
  EXPECT_EQ(pepr->re_pdPrimitive.GetSize(), Vector3f(0.4f, -0.5f, 0.4f));
  EXPECT_EQ(pepr->re_colColor, 0xFF00007FUL);
  EXPECT_EQ(pepr->as_pasParent, pen->en_prsb);
  EXPECT_EQ(pen->en_pre->as_pasParent, pen->en_prsb);
  EXPECT_TRUE(pepr->IsInitialized());
  EXPECT_TRUE(pen->en_pre->IsInitialized());
  EXPECT_EQ(pen->en_pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  Box3f box;
  pen->GetBoundingBox(box);
  EXPECT_EQ(box.Max(), pen->en_pre->GetBoundingBox().Max());
  // The editor box is a cube reaching half the length each way: 6 / 2 = 3.
  EXPECT_EQ(prp->GetEditorBox().Max(), Vector3f(3, 3, 3));
  EXPECT_EQ(prp->GetEditorBox().Min(), Vector3f(-3, -3, -3));
  Vector3f vSize;
  EXPECT_TRUE(prp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(1, 6, 1));
  // Only the y component is taken, as the length; the two fives are dropped, and the size read
  // above has ones there.
  EXPECT_TRUE(prp->SetEditorSize(Vector3f(5, 8, 5)));
  EXPECT_EQ(prp->ep_fRopeLength, 8.0f);
  EXPECT_FALSE(prp->IsImportant());
  // The boot takes the segment again from the length and count.
  pen->en_prsb->rsb_fSegmentLength = 0.0f;
  pen->OnBoot();
  // The length is the soft body's own 6, although the properties already say 8. Zeroing the
  // segment first shows that the boot computed it.
  EXPECT_EQ(pen->en_prsb->rsb_fSegmentLength, 6.0f / 9.0f);
  pen->Delete();
}

TEST_F(RopeEntity, TheRopeHangsFromItsParentsPartAndOthersAspectsOutliveIt) {
  SHandModel hm;
  // A fatal failure inside the helper only returns from the helper, so this wrapper is needed to
  // stop the test before it uses a half-filled hm.
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));
  CRopeProperties *prp = NewProperties(5, 2.0f);
  prp->ep_idParentPart = IDENT("Hand");
  prp->ep_pepParent = hm.hm_psmp;
  prp->ep_eFixPoints = RFP_North;
  wldRegisterEntityProperties(prp, FALSE);
  CRopeEntity *pen = Place(prp);
  ASSERT_NE(pen, nullptr);
  pen->OnUpdateProperties(prp);
  EXPECT_EQ(pen->en_pecoParenting->eco_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(pen->en_prsb->as_pasParent, hm.hm_pasPart);
  const Vector3f vBefore = pen->en_prsb->GetAbsolutePlacement().v;
  const Vector3f vPart = hm.hm_pasPart->GetRelativePlacement().v;
  hm.hm_pasPart->SetRelativePlacement(QuatVect(Quaternion::Identity(), vPart + Vector3f(0, 2, 0)));
  EXPECT_NEAR(pen->en_prsb->GetAbsolutePlacement().v.y - vBefore.y, 2.0f, 1e-4f);
  // Detached first, so that the link found after the boot is one that the boot made.
  pen->en_prsb->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pen->en_prsb->as_pasParent, hm.hm_pasPart);

  // This renderable hangs under the rope's soft body but belongs to the hand model's entity.
  // Deleting the rope has to unlink it, keep its world placement and leave it alive, so the test
  // deletes it itself.
  CEditorPrimitiveRenderable *pepForeign = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepForeign->as_penOwner = hm.hm_pen;
  pepForeign->SetParent(pen->en_prsb);
  const Vector3f vForeign = pepForeign->GetAbsolutePlacement().v;
  pen->Delete();
  EXPECT_EQ(pepForeign->as_pasParent, nullptr);
  EXPECT_EQ(pepForeign->GetAbsolutePlacement().v, vForeign);
  pepForeign->DeleteSubtree();
  wldRemoveEntityProperties(prp);
  // The pointer to the parent's properties is cleared before the parent entity goes.
  prp->ep_pepParent = nullptr;
  hm.hm_pen->Delete();
}
