// The animated mover's envelope provider and its animated placement: one
// target with the six placement channels, relative to the mover's default
// placement, answering also when the mover is gone.
#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "Game/WorldObjects/Movers/AnimatedMoverEnvelopeProvider.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A mover placed by the test, with a renderable as its main aspect.
class CAmtMover : public CAnimatedMoverEntity {
public:
  // Kept apart from en_qvDefault, so that a test can give the mover a current placement that
  // differs from its default one and see which of the two a method used.
  QuatVect am_qvPlacement = QuatVect::Identity();
  // A plain pointer to an aspect that the test makes; the test that sets it also deletes that
  // aspect itself, after the mover.
  CAspect *am_pasMain = nullptr;
  void GetPlacement(QuatVect &qv) const override { qv = am_qvPlacement; }
  // The empty name stands for the main aspect here; a lookup by a real name finds nothing.
  CAspect *GetAspect(const IDENT &idName) override { return idName.IsEmpty() ? am_pasMain : nullptr; }
};

// A queue that finds its animations in the test's host.
class CAmtQueue : public CEntityAnimQueue {
public:
  // Null until the test sets it, which has to happen before an animation is added to the queue by
  // name.
  CAnimHost *aq_pahTest = nullptr;
  CAnimHost *GetAnimHost(void) override { return aq_pahTest; }
};

// The types have to be declared before a test body runs, since the tests allocate their objects
// through mdTypeOf. The current time is global state: SetUp saves it and TearDown puts it back, so
// a test may set the clock without affecting the ones after it.
class AnimatedMover : public ::testing::Test {
protected:
  Time am_tmSaved{0};
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    am_tmSaved = tim_tmCurrentTime;
  }
  void TearDown(void) override { timSetCurrentTime(am_tmSaved); }
};

// Compares what the matrices do rather than how they store it: the images of the three unit axes,
// then the translation. The index printed on a failure tells which one differs: 0, 1 and 2 are the
// x, y and z axes, 3 is the translation.
void ExpectNear(const Matrix34f &m, const Matrix34f &mExpected) {
  const Vector3f avA[4] = {m.Rotation() * Vector3f(1, 0, 0), m.Rotation() * Vector3f(0, 1, 0),
                           m.Rotation() * Vector3f(0, 0, 1), m.Translation()};
  const Vector3f avB[4] = {mExpected.Rotation() * Vector3f(1, 0, 0), mExpected.Rotation() * Vector3f(0, 1, 0),
                           mExpected.Rotation() * Vector3f(0, 0, 1), mExpected.Translation()};
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_NEAR(avA[i].x, avB[i].x, 1e-5f) << i;
    EXPECT_NEAR(avA[i].y, avB[i].y, 1e-5f) << i;
    EXPECT_NEAR(avA[i].z, avB[i].z, 1e-5f) << i;
  }
}

}  // namespace

TEST_F(AnimatedMover, TheProviderOffersOneTargetWithSixChannels) {
  // The object is a CAmtMover but is allocated under the type of its base class, as the test's
  // queue is further down.
  CAmtMover *pen = memNewTypedObject<CAmtMover>(mdTypeOf<CAnimatedMoverEntity>());
  CAnimatedMoverEnvelopeProvider *pep = new (mdTypeOf<CAnimatedMoverEnvelopeProvider>()) CAnimatedMoverEnvelopeProvider;
  pep->m_mOwner = pen;
  CStaticStackArray<CEnvelopeTarget> aet;
  pep->CollectEnvelopeTargets(aet);
  ASSERT_EQ(aet.Count(), 1);
  EXPECT_EQ(aet[0].et_idTargetName, IDENT("AnimatedMover"));
  EXPECT_EQ(pep->GetParentTarget(IDENT("AnimatedMover")), IDENT());
  CStaticStackArray<CChannelDefault> acd;
  pep->CollectChannelDefaults(IDENT("AnimatedMover"), acd);
  ASSERT_EQ(acd.Count(), 6);
  const char *astrNames[6] = {"Pos.X", "Pos.Y", "Pos.Z", "Rot.H", "Rot.P", "Rot.B"};
  for (INDEX i = 0; i < 6; i++) {
    EXPECT_EQ(acd[i].cd_idName, IDENT(astrNames[i]));
    EXPECT_EQ(acd[i].cd_fValue, 0.0f);
  }
  const Box3f box = pep->GetTargetBBox(IDENT("AnimatedMover"));
  // Two faces stand for the whole box here: the lower x at -0.3 and the upper z at 0.3.
  EXPECT_FLOAT_EQ(box.x0, -0.3f);
  EXPECT_FLOAT_EQ(box.z1, 0.3f);

  // Another target: the error, nothing written, no channels.
  CLogLines ll(LL_ERROR);
  // Filled with a name and a value that no channel default has. A write of an empty name or of 0
  // would show, which a freshly made object might hide.
  CChannelDefault cd;
  cd.cd_idName = IDENT("Kept");
  cd.cd_fValue = 2.0f;
  pep->GetTargetChannel(IDENT("Door"), 0, cd);
  EXPECT_EQ(cd.cd_idName, IDENT("Kept"));
  EXPECT_EQ(cd.cd_fValue, 2.0f);
  EXPECT_TRUE(ll.Has("Animated mover envelope provider supports only 'AnimatedMover' envelope\n"));
  EXPECT_EQ(pep->CountTargetChannels(IDENT("Door")), 0);
  // A channel index past the six leaves the name and clears the value.
  pep->GetTargetChannel(IDENT("AnimatedMover"), 6, cd);
  // The six channels have indices 0 to 5, so 6 is the first one outside. The value goes from 2 to
  // 0 while the name stays, unlike the unknown target above, which leaves both.
  EXPECT_EQ(cd.cd_idName, IDENT("Kept"));
  EXPECT_EQ(cd.cd_fValue, 0.0f);

  obDeleteObject(pen);
  memDeleteTypedObject(pep, mdTypeOf<CAnimatedMoverEnvelopeProvider>());
}

TEST_F(AnimatedMover, TheTargetIsRelativeToTheDefaultPlacementWhileTheMoverLives) {
  CAmtMover *pen = memNewTypedObject<CAmtMover>(mdTypeOf<CAnimatedMoverEntity>());
  // A turn of 90 degrees about y, at x = 4. The turn makes the test sensitive to the order of the
  // matrix product: with an unturned default, a relative matrix that skipped the rotation would
  // pass too.
  pen->en_qvDefault = QuatVect(Quaternion(0, 0.70710678f, 0, 0.70710678f), Vector3f(4, 0, 0));
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pen->am_pasMain = pmr;
  pen->am_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
  CAnimatedMoverEnvelopeProvider *pep = new (mdTypeOf<CAnimatedMoverEnvelopeProvider>()) CAnimatedMoverEnvelopeProvider;
  pep->m_mOwner = pen;

  pep->UpdateTargets();
  // The aspect goes to the mover's current placement (1, 2, 3), not to the default one at (4, 0,
  // 0).
  EXPECT_EQ(pmr->as_qvAbsPlacement.v, Vector3f(1, 2, 3));
  const Matrix34f m = QuatVect(Quaternion::Identity(), Vector3f(4, 0, 5)).ToMatrix();
  const Matrix34f mRelative = pep->TargetAbsoluteToRelative(IDENT("AnimatedMover"), m);
  ExpectNear(mRelative, mthInvertRigidMatrix(pen->en_qvDefault.ToMatrix()) * m);
  // Worked by hand: (4, 0, 5) less the default's (4, 0, 0) is (0, 0, 5), and turning that back by
  // 90 degrees takes +z to -x, which gives (-5, 0, 0). This checks the result without relying on
  // the inverse used in the line before.
  EXPECT_NEAR(mRelative.Translation().x, -5.0f, 1e-5f);

  // Gone: the matrix unchanged, and nothing placed.
  obDeleteObject(pen);
  // Exact equality, unlike the tolerance above: without a mover no arithmetic may touch the
  // matrix.
  EXPECT_EQ(pep->TargetAbsoluteToRelative(IDENT("AnimatedMover"), m), m);
  // Nothing is checked after this call; it passes by returning although its owner is gone.
  pep->UpdateTargets();
  memDeleteTypedObject(pep, mdTypeOf<CAnimatedMoverEnvelopeProvider>());
  // The mover only pointed to the renderable, so the test deletes it, and only after the last
  // UpdateTargets.
  pmr->DeleteSubtree();
}

TEST_F(AnimatedMover, TheAnimatedPlacementMovesTheDefaultOneByTheTargetsChannels) {
  CAmtMover *pen = memNewTypedObject<CAmtMover>(mdTypeOf<CAnimatedMoverEntity>());
  pen->en_bRelativePath = TRUE;
  pen->en_qvDefault = QuatVect(Quaternion(0, 0.70710678f, 0, 0.70710678f), Vector3f(4, 0, 0));
  // Without an anim instance, or with nothing playing: the default.
  EXPECT_EQ(pen->GetAnimatedPlacement(), pen->en_qvDefault);
  pen->en_peaiAnimInstance = new (mdTypeOf<CEntityAnimInstance>()) CEntityAnimInstance;
  EXPECT_EQ(pen->GetAnimatedPlacement(), pen->en_qvDefault);

  // An animation that puts the target 2 forward along its own -z.
  CAmtQueue *paq = new (mdTypeOf<CEntityAnimQueue>()) CAmtQueue;
  // The new instance already has a queue of its own. It is deleted before the pointer is
  // overwritten, as nothing would refer to it afterwards.
  memDeleteTypedObject(pen->en_peaiAnimInstance->eai_peaqQueue, mdTypeOf<CEntityAnimQueue>());
  pen->en_peaiAnimInstance->eai_peaqQueue = paq;
  // The link back to the instance has to be set by hand, because this queue was not made by the
  // instance.
  paq->eaq_peaiInstance = pen->en_peaiAnimInstance;
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = mdlNewAnimation(IDENT("Slide"));
  pan->an_iLastFrame = 10;
  pan->an_fFramesPerSec = 10.0f;
  // Has to stay the reciprocal of the rate above: 1 / 10 = 0.1.
  pan->an_fSecPerFrame = 0.1f;
  CVec3LenAnimEnvelope *pae = new (mdTypeOf<CVec3LenAnimEnvelope>()) CVec3LenAnimEnvelope;
  pae->ae_idTargetName = IDENT("AnimatedMover");
  pae->ae_fOneOverLength = 1.0f;
  // With a single key frame the value is the same at every time, so the expected placement does
  // not depend on how far the animation has played.
  pae->ae_aafKeyFrames.New(1);
  pae->ae_aafKeyFrames[0].af_Value = Vector3f(0, 0, -2);
  pan->an_caeAnimEnvelopes.Add(pae);
  pas->as_canAnimations.Add(pan);
  // Called once the animation and its envelope are complete, and before the set goes into the
  // host.
  pas->mdPostRead();
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pas);
  paq->aq_pahTest = pah;
  timSetCurrentTime(Time{(SQUAD)1 << 32});
  // The queue is cleared first and filled second; the other way round the clearing would take the
  // added animation away again.
  CAnimQueue::NewClearState(paq, 0.0f);
  CAnimQueue::AddAnim(paq, IDENT("Slide"), PAF_LOOPING, 1.0f, 1.0f, 0);
  const QuatVect qv = pen->GetAnimatedPlacement();
  // The default turned 90 degrees of heading: its -z points to -x.
  EXPECT_NEAR(qv.v.x, 2.0f, 1e-5f);
  EXPECT_NEAR(qv.v.z, 0.0f, 1e-5f);
  // The absolute value, because q and -q describe the same rotation and either may come out.
  EXPECT_NEAR(std::fabs(qv.q.y), 0.70710678f, 1e-5f);
  obDeleteObject(pen);
}
