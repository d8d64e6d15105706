// A placed animated mover: what its set-up makes, where relative and
// absolute paths take the body, the velocities of its steps, stopping,
// booting, and what it makes of values no file holds.
#include "Game/Tests/WorldObjects/Movers/PlacedMoverSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>
#include <limits>

namespace {

// Checks a mover placed in a world together with its properties object, from the set-up to the
// repair of bad values. A play puts the body at the animation's start; after that a step gives the
// body the velocity that would carry it to the next animated placement, while GetAnimatedPlacement
// answers from the animation. Tests that need the body elsewhere set it themselves before a step.
// Animations come from a configuration the mover shares with its properties, so a set added after
// the set-up can still be played.
class AnimatedMoverSetup : public PlacedMoverFixture {};

// The y component is the sine of half the angle: 0.7071 is sin 45, a turn of 90 degrees about the
// y axis.
const QuatVect _qvTurned(Quaternion(0, 0.70710678f, 0, 0.70710678f), Vector3f(5, 0, 0));

void ExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f) << strWhat;
}

// Placements read in are normalised, which may move the last bit.
void ExpectNear(const QuatVect &qv, const QuatVect &qvExpected, const char *strWhat) {
  ExpectNear(qv.v, qvExpected.v, strWhat);
  // q and -q are the same rotation, so the sign of the dot product is dropped; 1 means equal.
  EXPECT_NEAR(std::fabs(Dot(qv.q, qvExpected.q)), 1.0f, 1e-5f) << strWhat;
}

}  // namespace

TEST_F(AnimatedMoverSetup, TheSetUpMakesTheBodyTheSphereAndAnEmptyConfiguration) {
  CAnimatedMoverProperties *pampNew = new (mdTypeOf<CAnimatedMoverProperties>()) CAnimatedMoverProperties;
  EXPECT_EQ(pampNew->ep_idAnimation, IDENT("AnimatedMover"));
  EXPECT_TRUE(pampNew->ep_bRelativePath);
  obDeleteObject(pampNew);

  CAnimatedMoverEntity *pen = PlaceMover(_qvTurned, TRUE, FALSE);
  ASSERT_NE(pen, nullptr);
  CAnimatedMoverProperties *pep = static_cast<CAnimatedMoverProperties *>(wldFindEntityProperties(pen));
  ASSERT_NE(pep, nullptr);
  // A configuration is made for the properties and shared with the mover.
  ASSERT_NE(pep->ep_peacAnimConfig.Get(), nullptr);
  EXPECT_EQ(pen->en_peacAnimConfig.Get(), pep->ep_peacAnimConfig.Get());
  EXPECT_EQ(pen->en_peaiAnimInstance->eai_peacConfig.Get(), pep->ep_peacAnimConfig.Get());
  EXPECT_EQ(pep->GetAnimInstance(), pen->en_peaiAnimInstance);
  // Without a name a command plays the placed default.
  EXPECT_EQ(pen->en_idOrgAnimation, IDENT("AnimatedMover"));
  CAnimSet *pas = mdlNewAnimSet();
  atsAddAnimation(pas, "AnimatedMover", 0, 9, 10.0f);
  pas->mdPostRead();
  // The host belongs to the configuration that mover, properties and instance share, so the set
  // reaches the instance though it comes after the set-up.
  pen->en_peacAnimConfig->eac_pahAnimHost->AddAnimSet(pas);
  pen->PlayAnim(IDENT());
  EXPECT_EQ(pen->en_idCurrentAnimation, IDENT("AnimatedMover"));
  // Undoes the play just made, as the checks below expect an idle mover at its default.
  pen->OnBoot();
  ExpectNear(pen->en_qvDefault, _qvTurned, "default");

  ASSERT_NE(pen->en_pbo, nullptr);
  EXPECT_EQ(pen->en_pbo->as_penOwner, pen);
  ExpectNear(pen->en_pbo->GetAbsolutePlacement(), _qvTurned, "body");
  // Every part name answers the body.
  EXPECT_EQ(pen->GetAspect(IDENT()), pen->en_pbo);
  EXPECT_EQ(pen->GetAspect(IDENT("Wheel")), pen->en_pbo);
  CEditorPrimitiveRenderable *pre = dynamic_cast<CEditorPrimitiveRenderable *>(pen->en_pbo->as_pasFirstChild);
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.6f, 0.6f, 0.6f));
  EXPECT_EQ(pre->re_colColor, 0xFFFF0000UL);
  EXPECT_EQ(pre->as_penOwner, pen);
  EXPECT_EQ(pre->GetRelativePlacement(), QuatVect::Identity());

  EXPECT_EQ(pen->en_amsState, AMS_IDLE);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  EXPECT_EQ(pen->GetNetworkPriority(), 5.0f);
  EXPECT_EQ(pen->GetRelevantDistance(), 3e38f);

  CString strCommand;
  CVariantList vl;
  EXPECT_TRUE(pep->GetExecutionCommand_EDT(strCommand, vl));
  EXPECT_STREQ(strCommand.ConstData(), "Command.SwitchToEditor");
  ASSERT_EQ(vl.vl_avnt.Count(), 1);
  EXPECT_STREQ(vl.vl_avnt[0].GetString().ConstData(), "Animation editor");

  // Gone: the properties answer no instance.
  pep->DeleteEntity();
  // DeleteEntity takes away the mover but not the properties object, which must no longer hand out
  // the instance that went with it.
  EXPECT_EQ(pep->GetAnimInstance(), nullptr);
}

// Both rows play the same slide of (0, 0, -3). Relative, the quarter turn makes it (-3, 0, 0), and
// added to the placed (5, 0, 0) it ends at (2, 0, 0). Absolute, it runs from the origin to (0, 0,
// -3).
TEST_F(AnimatedMoverSetup, ARelativePathStartsAtThePlacedPlacementAnAbsoluteOneIgnoresIt) {
  const struct {
    BOOL bRelative;
    Vector3f vStart;  // where the play puts the body
    Vector3f vEnd;    // the animated placement when the animation ends
  } atc[] = {
    // Turned 90 degrees of heading: the animation's -z is the world's -x.
    {TRUE, Vector3f(5, 0, 0), Vector3f(2, 0, 0)},
    {FALSE, Vector3f(0, 0, 0), Vector3f(0, 0, -3)},
  };
  for (const auto &tc : atc) {
    CAnimatedMoverEntity *pen = PlaceMover(_qvTurned, tc.bRelative);
    pen->PlayAnim(IDENT());
    EXPECT_EQ(pen->en_idCurrentAnimation, IDENT("Slide"));
    ExpectNear(pen->en_pbo->GetAbsolutePlacement().v, tc.vStart, "start");
    // Without a rotation envelope the rotation stays the placed one either way.
    EXPECT_NEAR(std::fabs(pen->en_pbo->GetAbsolutePlacement().q.y), 0.70710678f, 1e-5f);
    // One step: the body is sent toward the next placement.
    Step({pen});
    const Vector3f vNext = pen->GetAnimatedPlacement().v;
    // A step lasts 1/60 s, so the velocity is the distance to the next placement times 60: 0.05 to
    // go gives 3 per second.
    ExpectNear(pen->en_pbo->bo_vVelocity, (vNext - tc.vStart) * 60.0f, "velocity");
    // Keeps the check above from passing with zero on both sides.
    EXPECT_GT(std::fabs(pen->en_pbo->bo_vVelocity.x) + std::fabs(pen->en_pbo->bo_vVelocity.z), 1.0f);
    EXPECT_EQ(pen->en_pbo->bo_vAngVelocity, Vector3f(0, 0, 0));
    ExpectNear(pen->en_qvLastStep.v, tc.vStart, "last step");
    StepTo(Now() + ectDelay(1.0f));
    ExpectNear(pen->GetAnimatedPlacement().v, tc.vEnd, "end");
    QuatVect qv;
    pen->GetPlacement(qv);
    ExpectNear(qv.v, tc.vEnd, "placement");
    wldFindEntityProperties(pen)->DeleteEntity();
  }
}

TEST_F(AnimatedMoverSetup, StepsTurnTheBodyTowardTheAnimatedRotation) {
  CAnimatedMoverEntity *pen = PlaceMover(QuatVect::Identity());
  CAnimSet *pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Turn", 0, 30, 30.0f);
  // A quarter turn of heading over the second.
  atsAddEnvelope<CQuatAnimEnvelope>(pan, AM_TARGET_NAME, {{0, Quaternion::Identity()},
                                                          {30, Quaternion(0, 0.70710678f, 0, 0.70710678f)}});
  pas->mdPostRead();
  mf_peac->eac_pahAnimHost->AddAnimSet(pas);
  pen->PlayAnimLoop(IDENT("Turn"));
  StepTo(Now() + ectDelay(0.5f));
  pen->en_pbo->SetAbsolutePlacement(pen->GetAnimatedPlacement());
  Step({pen});
  const Vector3f w = pen->en_pbo->bo_vAngVelocity;
  // About the y axis, positive, and no faster than the whole turn in 1/60 s.
  EXPECT_NEAR(w.x, 0.0f, 1e-3f);
  EXPECT_NEAR(w.z, 0.0f, 1e-3f);
  EXPECT_GT(w.y, 0.0f);
  // A quarter turn in one second is about 1.57 rad/s; the bound, 1.57 times 60 or about 94 rad/s,
  // only rules out more than the whole turn in one step.
  EXPECT_LT(w.y, 1.5707964f * 60.0f);
  EXPECT_EQ(pen->en_pbo->bo_vVelocity, Vector3f(0, 0, 0));
}

TEST_F(AnimatedMoverSetup, StopLeavesTheBodyStillAndALaterPlayStartsFromTheBeginning) {
  CAnimatedMoverEntity *pen = PlaceMover(QuatVect::Identity());
  pen->PlayAnimLoop(IDENT("Slide"));
  for (INDEX i = 0; i < 20; i++) Step({pen});
  // Looping keeps it a stepper.
  StepTo(Now() + ectDelay(3.0f));
  EXPECT_TRUE(pen->IsStepping());
  // Halfway along the slide, so that a body left in place by Stop can be told from one sent back
  // to the start.
  pen->en_pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -1.5f)));
  Step({pen});
  ASSERT_NE(pen->en_pbo->bo_vVelocity, Vector3f(0, 0, 0));
  pen->Stop();
  EXPECT_EQ(pen->en_amsState, AMS_IDLE);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pen->en_pbo->bo_vVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(pen->en_pbo->bo_vAngVelocity, Vector3f(0, 0, 0));
  ExpectNear(pen->en_pbo->GetAbsolutePlacement().v, Vector3f(0, 0, -1.5f), "stopped");

  pen->PlayAnim(IDENT("Slide"));
  // The loop had run for over three seconds, so 0 shows that the time does not carry on from
  // there.
  EXPECT_EQ(AnimTime(pen), 0.0f);
  ExpectNear(pen->en_pbo->GetAbsolutePlacement().v, Vector3f(0, 0, 0), "replayed");
}

TEST_F(AnimatedMoverSetup, BootResetsAndTheWorldsStartSetsAnIdleMoverMoving) {
  CAnimatedMoverEntity *pen = PlaceMover(_qvTurned);
  pen->PlayAnimLoop(IDENT("Slide"));
  StepTo(Now() + ectDelay(0.5f));
  Step({pen});
  pen->OnBoot();
  EXPECT_EQ(pen->en_amsState, AMS_IDLE);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pen->en_idCurrentAnimation, IDENT());
  ExpectNear(pen->en_qvPlacement, _qvTurned, "placement");
  ExpectNear(pen->en_qvLastStep, _qvTurned, "last step");
  ExpectNear(pen->en_pbo->GetAbsolutePlacement(), _qvTurned, "body");
  // With no current animation the animated placement falls back to the placed default.
  ExpectNear(pen->GetAnimatedPlacement(), _qvTurned, "animated");

  // A mark: entering the moving state sets the length to -1, so 2 is lost on the first start and
  // kept on the second.
  pen->en_fPlayedAnimationLength = 2.0f;
  pen->OnWorldStarted();
  EXPECT_EQ(pen->en_amsState, AMS_MOVING);
  EXPECT_EQ(pen->en_fPlayedAnimationLength, -1.0f);
  EXPECT_TRUE(pen->IsStepping());
  // Moving already: a second start changes nothing.
  pen->en_fPlayedAnimationLength = 2.0f;
  pen->OnWorldStarted();
  EXPECT_EQ(pen->en_fPlayedAnimationLength, 2.0f);
}

TEST_F(AnimatedMoverSetup, ValuesNoFileHoldsAreRepairedAfterReading) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const struct {
    // Held as a plain integer so that a row can carry values the enum does not name, such as 7 and
    // -1.
    SLONG slState;
    FLOAT fValue;
    AnimatedMoverState amsExpected;
    FLOAT fExpected;
  } atc[] = {
    {7, fNaN, AMS_IDLE, 0.0f},
    {-1, fInf, AMS_IDLE, 0.0f},
    {AMS_MOVING, 1.5f, AMS_MOVING, 1.5f},
  };
  CAnimatedMoverEntity *pen = PlaceMover(QuatVect::Identity());
  for (const auto &tc : atc) {
    pen->en_amsState = (AnimatedMoverState)tc.slState;
    pen->en_fNetCurrentAnimOffset = tc.fValue;
    pen->en_fClientOffsetError = tc.fValue;
    pen->en_fPlayedAnimationLength = tc.fValue;
    pen->en_qvDefault.v.x = tc.fValue;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_amsState, tc.amsExpected) << tc.slState;
    EXPECT_EQ(pen->en_fNetCurrentAnimOffset, tc.fExpected) << tc.slState;
    EXPECT_EQ(pen->en_fClientOffsetError, tc.fExpected) << tc.slState;
    // A bad length becomes -1 and not 0, as 0 is the length of a wait that ends at once and -1
    // means no wait.
    EXPECT_EQ(pen->en_fPlayedAnimationLength, std::isfinite(tc.fValue) ? tc.fValue : -1.0f) << tc.slState;
    EXPECT_TRUE(std::isfinite(pen->en_qvDefault.v.x)) << tc.slState;
  }
  // The last row wrote AMS_MOVING straight into the member without entering the state, so it is
  // put back before the mover is torn down.
  pen->en_amsState = AMS_IDLE;
}
