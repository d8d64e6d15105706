// A cloth hanging from its north edge over a sphere and a rope fixed at its
// north end, simulated for two seconds in the lit scene and drawn through
// their renderables on the GL device, compared with their reference picture.
#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Tests/Support/SimpleRenderables.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include <gtest/gtest.h>

namespace {

class SoftBodySceneOGL : public CLitSceneOGL {
protected:
  CClothSoftBody *ss_pcsb = nullptr;
  CRopeSoftBody *ss_prsb = nullptr;
  CPrimitiveHull *ss_phuSphere = nullptr;

  void SetUp(void) override {
    CLitSceneOGL::SetUp();
    if (IsSkipped()) return;
    // The sphere: a hull for the cloth to fall on, and its picture.
    const CPrimitiveDesc pdSphere(PRT_SPHERE, 1.6f, 1.6f, 1.6f);
    const QuatVect qvSphere(Quaternion::Identity(), Vector3f(-1.2f, -0.6f, -5.5f));
    ss_phuSphere = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    ss_phuSphere->as_ulFlags |= ASF_OWNERLESS;
    ss_phuSphere->SetShape(pdSphere);
    ss_phuSphere->SetAbsolutePlacement(qvSphere);
    ss_phuSphere->Activate();
    ls_apre.push_back(tstPlacePrimitive(pdSphere, 0xFF3070E0UL, qvSphere));

    // The cloth lies flat behind the sphere's top, its north row fixed.
    ss_pcsb = new (mdTypeOf<CClothSoftBody>()) CClothSoftBody;
    ss_pcsb->as_ulFlags |= ASF_OWNERLESS;
    ss_pcsb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-2.4f, 1.0f, -6.7f)));
    ss_pcsb->csb_fClothWidth = 2.4f;
    ss_pcsb->csb_fClothHeight = 2.4f;
    ss_pcsb->csb_ctNodesWidth = 10;
    ss_pcsb->csb_ctNodesHeight = 10;
    ss_pcsb->csb_eFixPoints = CFP_NEdge;
    ss_pcsb->SetupNodes();
    ss_pcsb->Activate();

    // The rope starts out sideways from its fixed first node and swings.
    ss_prsb = new (mdTypeOf<CRopeSoftBody>()) CRopeSoftBody;
    ss_prsb->as_ulFlags |= ASF_OWNERLESS;
    const Quaternion qSideways = mthAxisAngleToQuaternion(0, 0, 1, MTH_PI / 2);
    ss_prsb->SetAbsolutePlacement(QuatVect(qSideways, Vector3f(1.4f, 1.8f, -5.5f)));
    ss_prsb->rsb_fRopeLength = 2.4f;
    ss_prsb->rsb_ctRopeNodes = 12;
    ss_prsb->rsb_fRopeThickness = 0.08f;
    ss_prsb->rsb_eFixPoints = RFP_North;
    ss_prsb->SetUp();
    ss_prsb->Activate();
  }
  void TearDown(void) override {
    if (ss_pcsb != nullptr) ss_pcsb->DeleteSubtree();
    if (ss_prsb != nullptr) ss_prsb->DeleteSubtree();
    if (ss_phuSphere != nullptr) ss_phuSphere->DeleteSubtree();
    phyClearSoftBodyCandidates();
    CLitSceneOGL::TearDown();
  }
};

TEST_F(SoftBodySceneOGL, ClothOverASphereAndHangingRopeMatchTheirPictureAfterTwoSeconds) {
  for (INDEX iStep = 0; iStep < 40; iStep++) {
    ss_pcsb->Step(0.05f);
    ss_prsb->Step(0.05f);
  }
  // Both have moved: the cloth's far row lies lower, the rope's end below
  // its fixed node.
  EXPECT_LT(ss_pcsb->csb_avNodesCurrent[ss_pcsb->csb_avNodesCurrent.Count() - 1].y, -0.5f);
  EXPECT_LT(ss_prsb->rsb_avNodesCurrent[11].y, -0.3f);
  // Their renderables stand where the bodies' nodes are measured from.
  const QuatVect qvCloth(Quaternion::Identity(), ss_pcsb->GetAbsolutePlacement().v);
  const QuatVect qvRope(Quaternion::Identity(), ss_prsb->GetAbsolutePlacement().v);
  ls_apre.push_back(tstPlaceCloth(*ss_pcsb, qvCloth, Material(0xFFD04080UL)));
  ls_apre.push_back(tstPlaceRope(*ss_prsb, qvRope, Material(0xFFB07040UL)));
  ls_bs.RenderFrame();
  const std::vector<ULONG> aul = ls_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("SoftBodyScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}

}  // namespace
