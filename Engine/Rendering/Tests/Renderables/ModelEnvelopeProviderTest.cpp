// The envelope providers of a model instance and of a model renderable:
// the skeleton's bones as targets with their channel defaults, boxes and
// drawing, and the conversions between absolute and bone space.
#include "Engine/Rendering/Tests/Drawing/LineCaptureDevice.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderableEnvelopeProvider.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Model/Instances/ModelEnvelopeProvider.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Walks both matrices row by row, so the index printed on a failure gives the place: 7 is row 1,
// column 3, the y of the translation. The tolerance is needed because quaternions such as
// 0.70710678 are rounded, and products and inverses add to that.
void ExpectMatrix(const Matrix34f &m, const Matrix34f &mExpected) {
  const FLOAT af[12] = {m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23};
  const FLOAT afExpected[12] = {mExpected.m00, mExpected.m01, mExpected.m02, mExpected.m03,
                                mExpected.m10, mExpected.m11, mExpected.m12, mExpected.m13,
                                mExpected.m20, mExpected.m21, mExpected.m22, mExpected.m23};
  for (INDEX i = 0; i < 12; i++) EXPECT_NEAR(af[i], afExpected[i], 1e-5f) << i;
}

Matrix34f Translation(FLOAT x, FLOAT y, FLOAT z) { return QuatVect(Quaternion::Identity(), Vector3f(x, y, z)).ToMatrix(); }

// Every test gets a fresh instance of a three-bone chain, Root, Arm and Hand. The arm is turned at
// rest so that a mix-up of spaces shows in the numbers, and the hand exists to have a parent that
// can move.
class ModelEnvelopeProvider : public testing::Test {
protected:
  Ptr<CModelConfiguration> mep_pmc;
  CModelInstance *mep_pmi = nullptr;
  // The arm's placement relative to the root. The root rests at the identity, so this is also the
  // arm's placement in the model's space.
  Matrix34f mep_mArmRest;
  Time mep_tmSaved{0};

  void SetUp(void) override {
    rttDeclareCore("Engine");
    // The current time is global and one test moves it, so TearDown puts this value back for the
    // tests that follow.
    mep_tmSaved = tim_tmCurrentTime;
    mep_pmc = CModelConfiguration::CreateObject();
    // The two-bone skeleton, its arm 1.8 long and turned 90 degrees of heading.
    Ptr<CSkeleton> psk = tbmSkeleton();
    SkeletonBone &sbArm = psk->skl_aslodSkeletonLODs[0].slod_asbBones[1];
    sbArm.sb_fLength = 1.8f;
    // The half angle is 45 degrees, with sine and cosine 0.70710678, which gives a quarter turn
    // about y. Only the rotation is replaced; the offset of one unit up stays.
    sbArm.sb_qvRelPlacement.q = Quaternion(0, 0.70710678f, 0, 0.70710678f);
    // Taken while sbArm surely refers to the bone: adding the hand below may move the elements of
    // the bone array.
    mep_mArmRest = sbArm.sb_qvRelPlacement.ToMatrix();
    // A hand at the arm's end, for a parent that animations move.
    tbmAddBone(psk->skl_aslodSkeletonLODs[0], "Hand", "Arm", Vector3f(0, 1, 0), Vector3f(0, 2, 0));
    // Comes after the last change to the bones, so that the derived data covers both the turned
    // arm and the added hand.
    psk->RebuildDerivedData();
    mep_pmc->mc_psklSkeletion = psk;
    mep_pmi = new (mdTypeOf<CModelInstance>()) CModelInstance;
    mep_pmi->SetConfiguration(mep_pmc);
  }
  void TearDown(void) override {
    // The instance is held by a plain pointer and must be deleted here. The configuration it uses
    // is still held by mep_pmc, which lets go only when the fixture is destroyed.
    memDeleteTypedObject(mep_pmi, mdTypeOf<CModelInstance>());
    timSetCurrentTime(mep_tmSaved);
  }
};

}  // namespace

TEST_F(ModelEnvelopeProvider, BonesAreTargetsWithTheirRestPlacementAsDefaults) {
  CModelEnvelopeProvider *pmep = mep_pmi->GetEnvelopeProvider();
  ASSERT_NE(pmep, nullptr);
  EXPECT_EQ(mep_pmi->GetEnvelopeProvider(), pmep);
  EXPECT_EQ(pmep->GetAnimHost(), mep_pmc->mc_pahAnimHost.Get());
  EXPECT_EQ(pmep->GetAnimQueue(), &mep_pmi->mi_aqAnimQueue);

  CStaticStackArray<CEnvelopeTarget> aet;
  pmep->CollectEnvelopeTargets(aet);
  ASSERT_EQ(aet.Count(), 3);
  EXPECT_EQ(aet[1].et_idTargetName, IDENT("Arm"));
  EXPECT_EQ(aet[1].et_idParentTargetName, IDENT("Root"));
  EXPECT_EQ(pmep->GetParentTarget(IDENT("Arm")), IDENT("Root"));
  // The root has no parent, which is answered with the empty identifier.
  EXPECT_EQ(pmep->GetParentTarget(IDENT("Root")), IDENT());

  // Three offsets come first, then three angles in radians starting with the heading: the arm's
  // quarter turn reads as pi / 2, 1.5707964.
  struct {
    const char *strTarget;
    FLOAT afValues[6];
  } atc[] = {
    {"Arm", {0, 1, 0, 1.5707964f, 0, 0}},
    {"Root", {0, 0, 0, 0, 0, 0}},
    {"Tail", {0, 0, 0, 0, 0, 0}},  // unknown: the six names, all 0
  };
  for (const auto &tc : atc) {
    CStaticStackArray<CChannelDefault> acd;
    pmep->CollectChannelDefaults(IDENT(tc.strTarget), acd);
    ASSERT_EQ(acd.Count(), 6);
    for (INDEX i = 0; i < 6; i++) {
      EXPECT_EQ(acd[i].cd_idName, IDENT(mdl_astrPlacementChannels[i]));
      EXPECT_NEAR(acd[i].cd_fValue, tc.afValues[i], 1e-5f) << tc.strTarget << " " << i;
    }
  }
  EXPECT_STREQ(mdl_astrPlacementChannels[3], "Rot.H");

  // A bone of length 1.8: a thin box down its -Z; none for an unknown bone.
  const Box3f box = pmep->GetTargetBBox(IDENT("Arm"));
  EXPECT_FLOAT_EQ(box.x0, -0.1f);
  EXPECT_FLOAT_EQ(box.y1, 0.1f);
  EXPECT_FLOAT_EQ(box.z0, -1.8f);
  EXPECT_FLOAT_EQ(box.z1, 0.0f);
  EXPECT_TRUE(pmep->GetTargetBBox(IDENT("Tail")).IsEmpty());
}

TEST_F(ModelEnvelopeProvider, TargetsConvertBetweenModelAndParentSpace) {
  CModelEnvelopeProvider *pmep = mep_pmi->GetEnvelopeProvider();
  // The arm's head stands one unit up the root.
  ExpectMatrix(pmep->GetTargetAbsPlacement(IDENT("Arm")), mep_mArmRest);
  ExpectMatrix(pmep->GetTargetAbsPlacement(IDENT("Tail")), Matrix34f::Identity());
  // 0.6 and 0.8 make a quaternion of length one (0.36 + 0.64), so the matrix is rigid. It turns
  // about another axis than the arm and also moves, so a wrong factor or order would change the
  // result.
  const Matrix34f m = QuatVect(Quaternion(0, 0, 0.6f, 0.8f), Vector3f(2, 3, 4)).ToMatrix();
  // A root, and a bone that is missing, keep the matrix as given.
  EXPECT_EQ(pmep->TargetAbsoluteToRelative(IDENT("Root"), m), m);
  EXPECT_EQ(pmep->TargetAbsoluteToRelative(IDENT("Tail"), m), m);
  // The arm's parent is the root, which rests at the identity, so even this real conversion gives
  // the matrix back unchanged.
  EXPECT_EQ(pmep->TargetAbsoluteToRelative(IDENT("Arm"), m), m);

  // Bent by an animation, the arm is the hand's parent space.
  mep_pmc->mc_pahAnimHost->AddAnimSet(tbmAnimSet());
  // The animation is added at one time and the pose is read at a later one; without the second
  // step the arm would be read at the very start of "Bend".
  timSetCurrentTime(Time{(SQUAD)1 << 31});
  CAnimQueue::NewClearState(&mep_pmi->mi_aqAnimQueue, 0.0f);
  CAnimQueue::AddAnim(&mep_pmi->mi_aqAnimQueue, IDENT("Bend"), 0, 1.0f, 1.0f, 0);
  timSetCurrentTime(Time{(SQUAD)3 << 31});
  const Matrix34f mArm = pmep->GetTargetAbsPlacement(IDENT("Arm"));
  // Proves that the animation moved the arm. Otherwise the next check could pass with the parent
  // still in its rest pose.
  EXPECT_NE(mArm, mep_mArmRest);
  // Relative is the inverse of the parent's placement times the absolute matrix; a hand placed
  // exactly at the arm would come out as the identity.
  ExpectMatrix(pmep->TargetAbsoluteToRelative(IDENT("Hand"), m), mthInvertRigidMatrix(mArm) * m);
  EXPECT_EQ(pmep->TargetAbsoluteToRelative(IDENT("Root"), m), m);
}

TEST_F(ModelEnvelopeProvider, BonesDrawAsPyramidsColouredByTheirFlags) {
  CModelEnvelopeProvider *pmep = mep_pmi->GetEnvelopeProvider();
  CLineCaptureDevice gd;
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  gfx_pGfxDevice = &gd;
  // A placement other than the identity is left on the device on purpose, so that the identity
  // found after drawing must come from RenderTarget.
  gd.SetObjectPlacement(Translation(7, 7, 7));
  const Matrix34f m = Translation(0, 0, 10);
  struct {
    BOOL bSelected, bActive;
    COLOR col;
  } atc[] = {{TRUE, TRUE, 0xFFFFFFC0}, {TRUE, FALSE, 0xFFFF0000}, {FALSE, TRUE, 0xFF003080}, {FALSE, FALSE, 0xFF000000}};
  for (const auto &tc : atc) {
    gd.ld_avEnds.clear();
    pmep->RenderTarget(m, IDENT("Arm"), tc.bSelected, tc.bActive);
    // Two ends a line: twelve lines for one bone.
    ASSERT_EQ(gd.ld_avEnds.size(), 24u);
    EXPECT_EQ(gfu_colCurrent, tc.col);
  }
  // Drawn in world space: the device's matrix is the identity, the points
  // placed by the matrix, the apex at the bone's length.
  EXPECT_EQ(gd.gd_mObject, Matrix34f::Identity());
  EXPECT_EQ(gd.ld_avEnds[0], Vector3f(0, 0, 10));
  EXPECT_EQ(gd.ld_avEnds[8], Vector3f(0, 0, 10 - 1.8f));
  // The widths follow the bone's length of 1.8: the base lies a tenth of it down the bone, 0.18,
  // and reaches a twentieth to the side, 0.09.
  EXPECT_NEAR(gd.ld_avEnds[1].x, -0.09f, 1e-6f);
  EXPECT_NEAR(gd.ld_avEnds[1].z, 10 - 0.18f, 1e-6f);
  gd.ld_avEnds.clear();
  pmep->RenderTarget(m, IDENT("Tail"), TRUE, TRUE);
  EXPECT_TRUE(gd.ld_avEnds.empty());
  gfx_pGfxDevice = pgdWas;
}

TEST_F(ModelEnvelopeProvider, WithoutAConfigurationEveryAnswerIsEmpty) {
  mep_pmi->SetConfiguration(nullptr);
  CModelEnvelopeProvider *pmep = mep_pmi->GetEnvelopeProvider();
  // Guard sites that already reported in an earlier test are armed again; otherwise they could
  // stay silent here and the count would not grow.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CStaticStackArray<CEnvelopeTarget> aet;
  pmep->CollectEnvelopeTargets(aet);
  EXPECT_EQ(aet.Count(), 0);
  CStaticStackArray<CChannelDefault> acd;
  pmep->CollectChannelDefaults(IDENT("Arm"), acd);
  EXPECT_EQ(acd.Count(), 0);
  EXPECT_EQ(pmep->GetAnimHost(), nullptr);
  EXPECT_TRUE(pmep->GetTargetBBox(IDENT("Arm")).IsEmpty());
  EXPECT_EQ(pmep->GetTargetAbsPlacement(IDENT("Arm")), Matrix34f::Identity());
  // At least one of the calls must report. How many do is left open.
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(ModelEnvelopeProvider, ARenderablePlacesItsInstancesTargets) {
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pmr->SetModelConfiguration(mep_pmc);
  // The turn makes the order of the product matter. Placement times rest puts the arm's head at
  // (0, 1, -10), as the turn about y leaves (0, 1, 0) alone; the other order would turn the -10
  // away from z.
  const QuatVect qvPlaced(Quaternion(0, 0.70710678f, 0, 0.70710678f), Vector3f(0, 0, -10));
  pmr->SetAbsolutePlacement(qvPlaced);
  CModelRenderableEnvelopeProvider *pmrep = pmr->GetEnvelopeProvider();
  EXPECT_EQ(pmrep->mrep_pmrOwner, pmr);

  pmrep->SetEditMode(TRUE);
  EXPECT_TRUE(pmr->as_ulFlags & ASF_IN_EDIT_MODE);
  pmrep->SetEditMode(FALSE);
  EXPECT_FALSE(pmr->as_ulFlags & ASF_IN_EDIT_MODE);

  EXPECT_EQ(pmrep->GetAnimQueue(), &pmr->GetModelInstance()->mi_aqAnimQueue);
  EXPECT_EQ(pmrep->GetAnimHost(), mep_pmc->mc_pahAnimHost.Get());
  CStaticStackArray<CEnvelopeTarget> aet;
  pmrep->CollectEnvelopeTargets(aet);
  EXPECT_EQ(aet.Count(), 3);
  CStaticStackArray<CChannelDefault> acd;
  pmrep->CollectChannelDefaults(IDENT("Arm"), acd);
  ASSERT_EQ(acd.Count(), 6);
  EXPECT_FLOAT_EQ(acd[1].cd_fValue, 1.0f);
  EXPECT_FLOAT_EQ(pmrep->GetTargetBBox(IDENT("Arm")).z0, -1.8f);

  const Matrix34f mPlaced = qvPlaced.ToMatrix();
  EXPECT_EQ(pmrep->GetProviderAbsPlacement(), mPlaced);
  const Matrix34f mArm = pmrep->GetTargetAbsPlacement(IDENT("Arm"));
  ExpectMatrix(mArm, mPlaced * mep_mArmRest);
  // Back from the world: the arm in its root's space.
  ExpectMatrix(pmrep->TargetAbsoluteToRelative(IDENT("Arm"), mArm), mep_mArmRest);
  // Unlike the instance's own provider, which returns a root's matrix as given, this one takes the
  // renderable's placement as the root's parent space, so the placement itself becomes the
  // identity.
  ExpectMatrix(pmrep->TargetAbsoluteToRelative(IDENT("Root"), mPlaced), Matrix34f::Identity());

  CLineCaptureDevice gd;
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  gfx_pGfxDevice = &gd;
  pmrep->RenderTarget(mArm, IDENT("Arm"), FALSE, FALSE);
  EXPECT_EQ(gd.ld_avEnds.size(), 24u);
  gfx_pGfxDevice = pgdWas;
  pmr->DeleteSubtree();
}
