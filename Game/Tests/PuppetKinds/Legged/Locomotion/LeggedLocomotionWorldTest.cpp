// The legged drive of a puppet on a body and a linear motion joint in a test
// world with a floor: the joint set up by the mechanism, jumps at the jump
// speed, falling off an edge, landing sounds, crouching under a ceiling,
// walls, swimming at the surface and automatic jumps over obstacles.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Tests/PuppetKinds/Legged/Locomotion/LeggedTestModel.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Debug/Config/DebugCategories.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Game/Project/Running/ProjectGame.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Counts its landing sounds.
class CLocoTestPuppet : public CLeggedPuppetEntity {
public:
  INDEX ltp_ctLandSounds = 0;
  // The override leaves out the base call, so a landing only raises the counter. The counter is
  // never cleared here, so a test that runs several cases sets it back to 0 before each one.
  void PlayLandSound(void) override { ltp_ctLandSounds++; }
};

// Tests drive the puppet in two ways. Some let the world run with Ticks(). Others take one step by
// hand: SetClock(), then StandOnFloor(), then the fields that differ in the case, then the desired
// tempo, then LerpToDesiredVelocityAndLook(). That order matters, because StandOnFloor() stamps
// its times from the clock and overwrites contact fields.
class LeggedLocomotionWorld : public PuppetWorldFixture {
protected:
  static constexpr FLOAT LLW_STEP = 0.05f;
  // Parameters of the puppet made last, null until NewLegged() has run. Tests change speeds
  // through this pointer after the puppet has booted, and expect the next step to use them.
  CLeggedPuppetParams *llw_plpp = nullptr;

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    plf_ggp.ggp_fDefaultGravity = 30.0f;  // as the world's gravity
  }
  // A legged puppet of a box of that size standing with its feet at the
  // position, booted.
  CLocoTestPuppet *NewLegged(const Vector3f &vPosition, FLOAT fSize = 1.0f) {
    CPuppetProperties *ppp = NewProperties(vPosition);
    llw_plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
    ppp->ep_pppPuppetParams = llw_plpp;
    // TRUE lifts the box by half its size, so its bottom rather than its centre lies at the given
    // position.
    ppp->ep_pmcInstanceModel = tstLeggedBoxModel(fSize, TRUE);
    // The type data given is that of CLeggedPuppetEntity, so reflection knows the object by the
    // base class, while the C++ object is the counting subclass.
    CLocoTestPuppet *pen = new (mdTypeOf<CLeggedPuppetEntity>()) CLocoTestPuppet;
    PlaceNew(pen, ppp);
    pen->OnBoot();
    return pen;
  }
  // The clock of a step taken by hand.
  void SetClock(FLOAT fSeconds) {
    // Sets the time outright without running a tick: no physics step or collision happens, so the
    // contact state has to be written by hand.
    plf_sim.sim_tmCurrent = simSecondsToTime(fSeconds);
    plf_sim.sim_fLastTickLength = LLW_STEP;
  }
  // Gives null both for a puppet without a joint and for a joint of another kind. Fetch it again
  // after the mechanism is rebuilt, as an earlier pointer may no longer be the puppet's joint.
  static CLinearMotionJoint *Joint(CPuppetEntity *pen) { return dynamic_cast<CLinearMotionJoint *>(pen->en_pjo); }
  // Standing on the level floor in this step, long after any jump.
  static void StandOnFloor(CLeggedPuppetEntity *pen) {
    pen->en_bTouchedFloor = TRUE;
    pen->en_bTouchedFloorOnce = TRUE;
    pen->en_bTouchedAnything = TRUE;
    // The floor normal points down, out of the puppet and into the floor, while up is +y.
    pen->en_vFloorNormal = Vector3f(0, -1, 0);
    pen->en_tmLastFloorTouch = prjGetCurrentTime();
    // Ten seconds is well past the short times after a jump or the birth in which a landing is
    // silent, so neither affects a test that does not set them itself.
    pen->en_tmLastJump = prjGetCurrentTime() - simSecondsToTime(10.0);
    pen->en_tmBorn = prjGetCurrentTime() - simSecondsToTime(10.0);
  }
};

}  // namespace

TEST_F(LeggedLocomotionWorld, TheMechanismSetsTheJointUpAlongTheFrontAtRest) {
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  CLinearMotionJoint *pjo = Joint(pen);
  ASSERT_NE(pjo, nullptr);
  // Spoil it, then build the mechanism again.
  pjo->jo_vDirectionAxis = Vector3f(0, 1, 0);
  // Both spoiled values differ from the ones expected below (axis -z, mode 2), so the checks can
  // pass only if building the mechanism writes them again.
  pjo->jo_im = 3;
  ASSERT_TRUE(pen->SetCurrentMechanism(IDENT("Default"), pen->GetCollisionCategoryName(), 0));
  pjo = Joint(pen);
  ASSERT_NE(pjo, nullptr);
  const FLOAT fMass = pen->GetMechanism()->GetMass();
  ASSERT_GT(fMass, 0.0f);
  EXPECT_EQ(pjo->jo_vDirectionAxis, Vector3f(0, 0, -1));
  EXPECT_EQ(pjo->jo_vSideAxis, Vector3f(1, 0, 0));
  EXPECT_EQ(pjo->jo_im, 2);
  // The forces scale with the mass, which makes the accelerations the same for light and heavy
  // puppets. A mass of 10 would give 2000 for speeding up and 400 for braking.
  EXPECT_FLOAT_EQ(pjo->jo_fAccelForce, fMass * 200.0f);
  EXPECT_FLOAT_EQ(pjo->jo_fBreakForce, fMass * 40.0f);
  EXPECT_EQ(pjo->jo_fVelocity, 0.0f);
  EXPECT_EQ(pjo->jo_pboSrc, pen->en_pbo);
  EXPECT_EQ(pen->en_plfLocalFlags & 0x4000UL, 0UL);
}

TEST_F(LeggedLocomotionWorld, AJumpTakesOffAtTheJumpSpeedTimesTheTempoHeight) {
  plf_ggp.ggp_fDefaultGravity = 9.81f;
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  // 41.202 is 2 * 9.81 * 2.1, the squared take-off speed for a jump 2.1 m high under the gravity
  // set above. The speed is about 6.42 m/s, so the tempo of 0.5 must give about 3.21 m/s.
  const FLOAT fVj = std::sqrt(41.202f);
  for (const FLOAT fTy : {1.0f, 0.5f}) {
    SCOPED_TRACE(fTy);
    SetClock(20.0f + fTy);
    StandOnFloor(pen);
    pen->en_ppPuppetPose = pen->en_ppOldPuppetPose = PP_STAND;
    // A jump clears this flag, as checked at the end of the loop, so the second case needs it set
    // again.
    pen->en_bJumpButtonReleased = TRUE;
    // Without this the second case would start with the upward speed left by the first.
    pen->en_pbo->SetLinearVelocity(Vector3f(0, 0, 0));
    pen->SetDesiredTempo(Vector3f(0, fTy, 0));
    pen->LerpToDesiredVelocityAndLook();
    EXPECT_NEAR(pen->en_pbo->GetLinearVelocity().y, fVj * fTy, 1e-3f);
    EXPECT_EQ(pen->en_ppPuppetPose, PP_FALL);
    EXPECT_FALSE(pen->en_bJumpButtonReleased);
  }
}

TEST_F(LeggedLocomotionWorld, WalkingOffAnEdgeKeepsStandingForATenthOfASecondThenFalls) {
  // A 3 m high block; the puppet walks off its edge along +x.
  NewWall(Vector3f(0, 1.5f, 0), Vector3f(4, 3, 4));
  // The block's top is at 3 m and its edge at x = 2. The 1 m box starts with its front side at x =
  // 1.7 and loses the floor once its centre passes x = 2.5.
  CLocoTestPuppet *pen = NewLegged(Vector3f(1.2f, 3.0f, 0));
  Ticks(10);
  ASSERT_TRUE(pen->en_bTouchedFloorOnce);
  BOOL bLeft = FALSE, bFell = FALSE;
  for (INDEX i = 0; i < 40 && !bFell; i++) {
    // With a zero angle the front is -z, so a heading of minus a quarter turn faces +x and the
    // puppet walks straight ahead.
    pen->SetDesiredTempoAndLookDir(Vector3f(1, 0, 0), Vector3f(-MTH_PI / 2.0f, 0, 0));
    // One tick at a time, so that the poses on both sides of the 0.1 s limit can be seen.
    Ticks(1);
    if (pen->en_bLastTouchedFloor) continue;
    bLeft = TRUE;
    const FLOAT fSince = timToSeconds(prjGetCurrentTime() - pen->en_tmLastFloorTouch);
    SCOPED_TRACE(fSince);
    // The small slack keeps a tick that lands on 0.1 s, give or take rounding, on the standing
    // side. At 0.08 s the pose must still be standing, at 0.12 s falling.
    if (fSince <= 0.1f + 1e-4f) {
      EXPECT_EQ(pen->en_ppPuppetPose, PP_STAND);
    } else {
      EXPECT_EQ(pen->en_ppPuppetPose, PP_FALL);
      bFell = TRUE;
    }
  }
  // Without these two checks a puppet that never left the block would pass, as the loop would have
  // compared nothing.
  EXPECT_TRUE(bLeft);
  EXPECT_TRUE(bFell);
}

TEST_F(LeggedLocomotionWorld, ALandingSoonAfterAJumpOrTheBirthIsSilent) {
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  const struct {
    FLOAT fSinceJump, fSinceBirth;
    // Each pair varies one time and keeps the other at 10 s. The silent time after a jump must
    // therefore end between 0.3 and 0.5 s, and the one after the birth between 0.4 and 0.6 s.
    INDEX ctSounds;
  } aCases[] = {{0.3f, 10.0f, 0}, {0.5f, 10.0f, 1}, {10.0f, 0.4f, 0}, {10.0f, 0.6f, 1}};
  FLOAT fClock = 30.0f;
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fSinceJump << " " << c.fSinceBirth);
    SetClock(fClock += 20.0f);
    StandOnFloor(pen);
    // A falling pose together with a touched floor is what makes this step a landing.
    pen->en_ppPuppetPose = pen->en_ppOldPuppetPose = PP_FALL;
    // These two stamps must follow StandOnFloor(), which sets both to ten seconds ago.
    pen->en_tmLastJump = prjGetCurrentTime() - simSecondsToTime(c.fSinceJump);
    pen->en_tmBorn = prjGetCurrentTime() - simSecondsToTime(c.fSinceBirth);
    pen->ltp_ctLandSounds = 0;
    pen->SetDesiredTempo(Vector3f(0, 0, 0));
    pen->LerpToDesiredVelocityAndLook();
    EXPECT_EQ(pen->ltp_ctLandSounds, c.ctSounds);
  }
}

TEST_F(LeggedLocomotionWorld, ACrouchingPuppetUnderALowCeilingStaysCrouched) {
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  const FLOAT fCrouchView = llw_plpp->lpp_lpbBody.pbp_fViewHeightCrouch;
  const struct {
    BOOL bCeiling;
    // The open case has to come first, because the ceiling is not removed again. Nothing in the
    // test asks for a crouch, so the puppet stands up unless something above prevents it.
    EPuppetPose ppExpected;
  } aCases[] = {{FALSE, PP_STAND}, {TRUE, PP_CROUCH}};
  FLOAT fClock = 30.0f;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bCeiling);
    // The ceiling's underside 0.1 m above the crouching eyes.
    if (c.bCeiling) NewWall(Vector3f(0, fCrouchView + 0.1f + 0.25f, 0), Vector3f(4, 0.5f, 4));
    SetClock(fClock += 20.0f);
    StandOnFloor(pen);
    pen->en_ppPuppetPose = pen->en_ppOldPuppetPose = PP_CROUCH;
    pen->SetDesiredTempo(Vector3f(0, 0, 0));
    pen->LerpToDesiredVelocityAndLook();
    EXPECT_EQ(pen->en_ppPuppetPose, c.ppExpected);
  }
}

TEST_F(LeggedLocomotionWorld, AWallStopsThePushIntoItAndLeavesTheSlideAlongIt) {
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  const FLOAT fR = std::sqrt(0.5f);
  const struct {
    Vector3f vTempo;
    // Head-on, the whole push points into the wall and nothing is left. At 45 degrees the -z part
    // is taken away and the -x part remains, so the joint moves along x with no z in its axis.
    BOOL bSlides;
  } aCases[] = {{Vector3f(0, 0, -1), FALSE}, {Vector3f(-fR, 0, -fR), TRUE}};
  FLOAT fClock = 30.0f;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bSlides);
    SetClock(fClock += 20.0f);
    StandOnFloor(pen);
    pen->en_ppPuppetPose = pen->en_ppOldPuppetPose = PP_STAND;
    // The wall 0.5 m ahead (-z).
    pen->en_bRealWallContact = TRUE;
    pen->en_vWallContact = Vector3f(0, 0.5f, -0.5f);
    // Only the contact point is given, with no touched entity behind it.
    pen->en_henTouchedWall = nullptr;
    pen->en_vFrontEul = pen->en_vLookDirEul = Vector3f(0, 0, 0);
    pen->SetDesiredTempoAndLookDir(c.vTempo, mthDirectionToAngles(c.vTempo));
    pen->LerpToDesiredVelocityAndLook();
    const CLinearMotionJoint *pjo = Joint(pen);
    ASSERT_NE(pjo, nullptr);
    if (c.bSlides) {
      EXPECT_GT(pjo->jo_fVelocity, 0.1f);
      EXPECT_NEAR(pjo->jo_vDirectionAxis.z, 0.0f, 1e-4f);
    } else {
      EXPECT_NEAR(pjo->jo_fVelocity, 0.0f, 0.01f);
    }
  }
}

TEST_F(LeggedLocomotionWorld, ASwimmerTooHighIsPulledDownByTheSurfaceCorrection) {
  // A 20 m box 45 % under water is 1 m too high.
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0), 20.0f);
  pen->en_maMoveAbilities |= MA_SWIM;
  const struct {
    // The correction covers 0.2 m in a 0.05 s step, which is 4 m/s. At a speed of 6 that is a
    // tempo of -0.667. At a speed of 1 it would be -4 and is held at -1. At a speed of 0 there is
    // no division and no movement.
    FLOAT fSpeed, fTy;
  } aCases[] = {{6.0f, -0.2f / (6.0f * LLW_STEP)}, {1.0f, -1.0f}, {0.0f, 0.0f}};
  FLOAT fClock = 30.0f;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fSpeed);
    CLPEnvironmentParams &pep = llw_plpp->lpp_pepWater;
    // An equal minimum and maximum fix the swimming speed, so the joint's velocity depends on the
    // vertical tempo alone.
    pep.pep_fSpeedMin = pep.pep_fSpeedMax = c.fSpeed;
    SetClock(fClock += 20.0f);
    StandOnFloor(pen);
    // Must come after StandOnFloor(), which reports a touched floor.
    pen->en_bTouchedFloor = FALSE;
    pen->en_fFluidRatio = 0.45f;
    pen->en_fFluidDensity = 1000.0f;
    pen->en_ppPuppetPose = pen->en_ppOldPuppetPose = PP_SWIM;
    pen->SetDesiredTempo(Vector3f(0, 0, 0));
    pen->LerpToDesiredVelocityAndLook();
    ASSERT_EQ(pen->en_ppPuppetPose, PP_SWIM);
    const CLinearMotionJoint *pjo = Joint(pen);
    ASSERT_NE(pjo, nullptr);
    EXPECT_EQ(pjo->jo_im, 3);
    // Straight down at |ty| times the speed.
    EXPECT_NEAR(pjo->jo_fVelocity, std::fabs(c.fTy) * c.fSpeed, 1e-3f);
    // A joint at rest has no meaningful direction, so the axis is checked only when the puppet
    // moves.
    if (c.fTy != 0.0f) {
      EXPECT_NEAR(pjo->jo_vDirectionAxis.y, -1.0f, 1e-4f);
    }
  }
}

TEST_F(LeggedLocomotionWorld, AnObstacleLowerThanTheJumpIsJumpedAtTheHeightItNeeds) {
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  const FLOAT fG = 30.0f;
  const FLOAT fVj = std::sqrt(2.0f * fG * 2.1f);
  const struct {
    FLOAT fHeight;
    // With a jump speed of sqrt(126), about 11.22, an obstacle of 1 m needs sqrt(60), about 7.75.
    // The ratio 0.69 is raised by a tenth to 0.759. The 3 m wall is above the 2.1 m jump height,
    // so no jump is expected.
    FLOAT fTy;  // 0: no jump
  } aCases[] = {{1.0f, std::sqrt(2.0f * fG) / fVj * 1.1f}, {3.0f, 0.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fHeight);
    // The wall's near face is at z = -0.5, where the contact point written below lies.
    CPwtEventTarget *penWall = NewWall(Vector3f(0, c.fHeight * 0.5f, -1.0f), Vector3f(2, c.fHeight, 1));
    pen->en_ppPuppetPose = PP_STAND;
    pen->en_bJumpButtonReleased = TRUE;
    pen->en_henTouchedWall = penWall;
    pen->en_vWallContact = Vector3f(0, 0.5f, -0.5f);
    pen->en_fAutoJumpTempoY = 0.0f;
    pen->AutoJump(Vector3f(0, 0, -1));
    EXPECT_NEAR(pen->en_fAutoJumpTempoY, c.fTy, 1e-4f);
    // A jump uses up the touched wall and clears the handle; a refused one leaves it in place.
    EXPECT_EQ(pen->en_henTouchedWall.Get() == nullptr, c.fTy > 0.0f);
    // The next case's wall stands alone.
    pwf_aphuWalls.back()->DeleteSubtree();
    // The entry goes together with the wall, so the fixture's list does not keep a pointer to
    // something deleted.
    pwf_aphuWalls.pop_back();
  }
}

TEST_F(LeggedLocomotionWorld, WithoutGravityJumpOrSpeedThereIsNoAutomaticJump) {
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  CPwtEventTarget *penWall = NewWall(Vector3f(0, 0.5f, -1.0f), Vector3f(2, 1, 1));
  const Vector3f vGravity = ecf_pwo->wo_vGravity;
  // Each pass takes away one condition and keeps the other two: gravity, then jump height, then
  // land speed. The wall is the 1 m one that is jumped in the test above.
  for (INDEX iCase = 0; iCase < 3; iCase++) {
    SCOPED_TRACE(iCase);
    ecf_pwo->wo_vGravity = iCase == 0 ? Vector3f(0, 0, 0) : vGravity;
    // A negative override leaves the puppet's own jump height in force, while 0 is a real height
    // of nothing.
    pen->en_fJumpHeightOverride = iCase == 1 ? 0.0f : -1.0f;
    llw_plpp->lpp_pepLand.pep_fSpeedMin = llw_plpp->lpp_pepLand.pep_fSpeedMax = iCase == 2 ? 0.0f : 6.0f;
    pen->en_ppPuppetPose = PP_STAND;
    pen->en_bJumpButtonReleased = TRUE;
    pen->en_henTouchedWall = penWall;
    pen->en_vWallContact = Vector3f(0, 0.5f, -0.5f);
    pen->en_fAutoJumpTempoY = 0.0f;
    pen->AutoJump(Vector3f(0, 0, -1));
    // Without gravity or jump height the jump speed is 0, and dividing by it would give no usable
    // number. The tempo must stay exactly 0.
    EXPECT_EQ(pen->en_fAutoJumpTempoY, 0.0f);
  }
  ecf_pwo->wo_vGravity = vGravity;
}

TEST_F(LeggedLocomotionWorld, APropInTheWayIsNeverClimbedOnto) {
  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  NewWall(Vector3f(0, 0.5f, -1.0f), Vector3f(2, 1, 1));
  CPropEntity *penProp = new (mdTypeOf<CPropEntity>()) CPropEntity;
  wldAddEntity(penProp);
  pen->en_ppPuppetPose = PP_STAND;
  pen->en_bJumpButtonReleased = TRUE;
  // The wall has a height that can be jumped, but the touched entity is the prop, so the refusal
  // comes from what was touched and not from the obstacle's size.
  pen->en_henTouchedWall = penProp;
  pen->en_vWallContact = Vector3f(0, 0.5f, -0.5f);
  pen->en_fAutoJumpTempoY = 0.0f;
  pen->AutoJump(Vector3f(0, 0, -1));
  EXPECT_EQ(pen->en_fAutoJumpTempoY, 0.0f);
  EXPECT_EQ(pen->en_henTouchedWall.Get(), penProp);
}

TEST_F(LeggedLocomotionWorld, OthersSeeAndAimAtTheEyesOfThePose) {
  CLocoTestPuppet *pen = NewLegged(Vector3f(2, 0, 3));
  const CLeggedPuppetBodyParams &lpbp = llw_plpp->lpp_lpbBody;
  const struct {
    EPuppetPose pp;
    FLOAT fEyes;
  } aCases[] = {{PP_STAND, 1.5f}, {PP_CROUCH, lpbp.pbp_fViewHeightCrouch}, {PP_SWIM, lpbp.pbp_fViewHeightSwim},
                {PP_DIVE, lpbp.pbp_fViewHeightDive}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.pp);
    pen->en_ppPuppetPose = c.pp;
    const QuatVect qvRel = pen->GetViewPlacement(c.pp);
    EXPECT_EQ(qvRel.q, Quaternion::Identity());
    EXPECT_NEAR(qvRel.v.y, c.fEyes, 1e-5f);
    const Vector3f vBase = pen->GetPlacement().v;
    EXPECT_NEAR(pen->GetLOSPlacement(LRP_LOOK).v.y, vBase.y + c.fEyes, 1e-4f);
    EXPECT_NEAR(pen->GetLOSPlacement(LRP_SHOOT).v.y, vBase.y + c.fEyes, 1e-4f);
    // Only a standing puppet is aimed at through its ordinary target point. The qualified call
    // takes the base class's version even if a subclass overrides it.
    if (c.pp != PP_STAND) {
      EXPECT_NEAR(pen->GetLOSTargetPoint(LRP_LOOK).y, vBase.y + c.fEyes, 1e-4f);
    } else {
      EXPECT_EQ(pen->GetLOSTargetPoint(LRP_LOOK), pen->CPuppetEntity::GetTargetPoint(0));
    }
  }
}

TEST_F(LeggedLocomotionWorld, TheMovingValuesShowWhileTheirCategoryIsOnAndChangeNothing) {
  // The debug configuration may already be running, so the test stops it at the end only if it
  // started it, and puts the saved switches back.
  const BOOL bStarted = dbgGetDebugConfig() == nullptr;
  if (bStarted) svcStartDebugConfig();
  const IDENT idMoving = dbgRegisterDebugCategory(IDENT::FromString("Legged puppet moving"));
  const IDENT idVectors = dbgRegisterDebugCategory(IDENT::FromString("Legged puppet moving vectors"));
  CDebugConfig *pdc = dbgGetDebugConfig();
  const BOOL bAllowed = pdc->dc_bDebuggingAllowed;
  const BOOL bMoving = dbgIsCategoryActive(idMoving), bVectors = dbgIsCategoryActive(idVectors);

  CLocoTestPuppet *pen = NewLegged(Vector3f(0, 0, 0));
  const CMetaHandle mh(pen, pen->mdGetDataType());
  FLOAT afVelocity[2] = {};
  // The same step runs twice, first with the categories off, then on. Pose, angles and body
  // velocity are reset each time so that the two joint velocities can be compared exactly.
  for (INDEX iShown = 0; iShown < 2; iShown++) {
    SCOPED_TRACE(iShown);
    pdc->dc_bDebuggingAllowed = TRUE;
    dbgSetCategoryActive(idMoving, iShown == 1);
    dbgSetCategoryActive(idVectors, iShown == 1);
    SetClock(40.0f + iShown * 20.0f);
    StandOnFloor(pen);
    pen->en_ppPuppetPose = pen->en_ppOldPuppetPose = PP_STAND;
    pen->en_vFrontEul = pen->en_vLookDirEul = Vector3f(0, 0, 0);
    pen->en_pbo->SetLinearVelocity(Vector3f(0, 0, 0));
    pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
    pen->LerpToDesiredVelocityAndLook();
    afVelocity[iShown] = Joint(pen)->jo_fVelocity;
    const BOOL bShown = iShown == 1;
    for (const char *strName : {"en_vDesiredTempoAbs", "fTurningSpeed", "bDesiresMoving", "iMoveQuadrant",
                                "en_ppPuppetPose", "en_mdMoveDirection", "en_vFrontEul"}) {
      EXPECT_EQ(dbgFindDebugObject(mh, idMoving, strName) != nullptr, bShown) << strName;
    }
    EXPECT_EQ(dbgFindDebugObject(mh, CMetaHandle(), IDENT("Vector"), idVectors, "Front") != nullptr, bShown);
  }
  EXPECT_EQ(afVelocity[0], afVelocity[1]);
  // Two puppets at rest would also have equal velocities, so the step must really have moved.
  EXPECT_GT(afVelocity[0], 0.0f);
  CDebugObject *pdoPose = dbgFindDebugObject(mh, idMoving, "en_ppPuppetPose");
  ASSERT_NE(pdoPose, nullptr);
  EXPECT_STREQ(pdoPose->do_strText.ConstData(), "PP_STAND");
  // Switched off, they go.
  dbgSetCategoryActive(idMoving, FALSE);
  pen->LerpToDesiredVelocityAndLook();
  EXPECT_EQ(dbgFindDebugObject(mh, idMoving, "en_vDesiredTempoAbs"), nullptr);

  // The objects go first, then the switches are restored through the configuration, and only then
  // may it be stopped.
  dbgRemoveAllDebugObjects();
  dbgSetCategoryActive(idMoving, bMoving);
  dbgSetCategoryActive(idVectors, bVectors);
  pdc->dc_bDebuggingAllowed = bAllowed;
  if (bStarted) svcStopDebugConfig();
}
