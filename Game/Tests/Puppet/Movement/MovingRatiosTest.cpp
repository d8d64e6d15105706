// The drive commands: moving and rotating ratios, when thrust is allowed,
// the base drive's report, following a placement entity, melting a
// client's position error, the speed queries, and a puppet walking to a
// goal point and stopping on it.
#include "Game/Tests/Puppet/Support/MovementFixture.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Console/ConsoleServices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>
#include <string>

namespace {

// Sets up puppets by hand, runs one movement call or a whole walk, and checks the resulting
// ratios, placement or speed against worked values. Forward is -z, so a moving ratio of -1 is full
// drive ahead, and a positive heading turns left. Most tests are tables that build a new puppet
// for each row, so abilities and flags from one row cannot reach the next. The melting tests also
// swap the global network parameters, which have to be put back afterwards.
constexpr FLOAT DEG = MTH_PI / 180.0f;

class PuppetMovingRatios : public MovementFixture {
protected:
  Vector3f mr_vMoving, mr_vRotating;
  void Ratios(CPuppetEntity *pen) { pen->CalculateMovingAndRotatingRatios(mr_vMoving, mr_vRotating); }
};

// The two lengths cannot be negative, so a sum of 0 proves that both ratios are 0 although a tempo
// and a look direction are wanted. Once the puppet rotates on the goal, the same look direction
// turns it while the drive stays at 0.
TEST_F(PuppetMovingRatios, ABrakingPuppetNeitherDrivesNorTurnsUntilItRotatesOnTheGoal) {
  mf_pen->mtp_bRotatesOnGoalPoint = TRUE;
  mf_pen->en_mtMoveType = MT_GOAL_POINT;
  mf_pen->en_bBrakingToStopOnGP = TRUE;
  mf_pen->en_vDesiredTempoAbs = Vector3f(1, 0, 0);
  mf_pen->en_vDesiredLookDirEul = Vector3f(1.0f, 0, 0);
  Ratios(mf_pen);
  EXPECT_EQ(Length(mr_vMoving) + Length(mr_vRotating), 0.0f);
  mf_pen->en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  mf_pen->en_bRotatingOnGP = TRUE;
  Ratios(mf_pen);
  EXPECT_EQ(Length(mr_vMoving), 0.0f);
  EXPECT_FLOAT_EQ(mr_vRotating.x, 1.0f);
}

TEST_F(PuppetMovingRatios, APuppetThatCannotStrafeDrivesAtFullRatio) {
  // Without rotation on the goal point only the sign of the drive is left: a tempo of -0.3 gives
  // -1. A tempo of 0.5 backwards also gives -1 unless the puppet can move backward, when it gives
  // 1. A puppet that rotates on its goal point keeps the size, so -0.3 stays -0.3.
  struct {
    Vector3f vTempo;
    BOOL bRotatesOnGP, bCanMoveBack;
    FLOAT fZ;
  } aCases[] = {
      {Vector3f(0, 0, -0.3f), FALSE, FALSE, -1.0f}, {Vector3f(0.2f, 0, -0.05f), FALSE, FALSE, -1.0f},
      {Vector3f(0, 0, 0.5f), FALSE, FALSE, -1.0f},  {Vector3f(0, 0, 0.5f), FALSE, TRUE, 1.0f},
      {Vector3f(0, 0, -0.3f), TRUE, FALSE, -0.3f},  {Vector3f(0, 0, 0.3f), TRUE, TRUE, 0.3f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.vTempo.x << " " << c.vTempo.z << " " << c.bRotatesOnGP << c.bCanMoveBack);
    CMovingTestPuppet *pen = NewPuppet();
    pen->mtp_bRotatesOnGoalPoint = c.bRotatesOnGP;
    if (c.bCanMoveBack) pen->en_maMoveAbilities |= MA_CANMOVEBACKWARD;
    pen->SetDesiredTempo(c.vTempo);
    Ratios(pen);
    EXPECT_NEAR(mr_vMoving.z, c.fZ, 1e-6f);
  }
  // Backing away from a goal in a steering circle drives backwards.
  mf_pen->SetDesiredTempo(Vector3f(0, 0, -1));
  // The tempo still points forward at -1. Clearing this flag alone turns the ratio round to 1.
  mf_pen->en_bAllowMovingForward = FALSE;
  Ratios(mf_pen);
  EXPECT_EQ(mr_vMoving.z, 1.0f);
}

TEST_F(PuppetMovingRatios, TurnsFollowTheSteeringAngleAndStopBeyond81DegreesOfPitch) {
  // 81 degrees is about 1.414 radians, so a pitch of 1.42 stops the heading turn and 1.41 does
  // not, while the pitch ratio stays at full size with its sign. Below the maximum steering angle
  // the turn is proportional: 0.1 / 0.785 is about 0.127. A maximum of 0 gives a full turn for any
  // heading in the table except 0, which must give 0 and not a division by zero.
  struct {
    Vector3f vLook;
    FLOAT fMaxSteerH;
    FLOAT fRotX, fRotY;
  } aCases[] = {
      {Vector3f(1.0f, 1.42f, 0), 45.0f, 0.0f, 1.0f},     {Vector3f(1.0f, 1.41f, 0), 45.0f, 1.0f, 1.0f},
      {Vector3f(1.0f, -1.42f, 0), 45.0f, 0.0f, -1.0f},   {Vector3f(0.1f, 0, 0), 45.0f, 0.1f / (45 * DEG), 0.0f},
      {Vector3f(0.01f, 0, 0), 0.0f, 1.0f, 0.0f},         {Vector3f(-0.01f, 0, 0), 0.0f, -1.0f, 0.0f},
      {Vector3f(0, 0, 0), 0.0f, 0.0f, 0.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.vLook.x << " " << c.vLook.y << " " << c.fMaxSteerH);
    CMovingTestPuppet *pen = NewPuppet();
    pen->en_maMoveAbilities |= MA_CANSTRAFEH;
    pen->Abilities().ma_fHeadingAngleForMaxSteering = c.fMaxSteerH;
    pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), c.vLook);
    Ratios(pen);
    EXPECT_NEAR(mr_vRotating.x, c.fRotX, 1e-5f);
    EXPECT_NEAR(mr_vRotating.y, c.fRotY, 1e-5f);
    EXPECT_NEAR(mr_vMoving.z, -1.0f, 1e-6f);
  }
}

TEST_F(PuppetMovingRatios, ThrustWaitsUntilTheTempoIsWithinTheThrustAngle) {
  // Thrust needs the cosine between tempo and forward to be greater than the cosine of the allowed
  // angle. At 180 degrees the limit is -1: straight back gives exactly -1 and is refused, while a
  // sideways part of 0.01 lifts it just above. An override of -1 leaves the angle to the
  // parameters, so with 60 degrees a tempo at 45 passes and one at 90 does not. An override of 60
  // wins over parameters of 180.
  struct {
    FLOAT fOverride, fParams;
    Vector3f vTempo;
    BOOL bCanMoveBack;
    BOOL bAllowed;
  } aCases[] = {
      {180.0f, 180.0f, Vector3f(0, 0, 1), FALSE, FALSE},        // c = -1 exactly
      {180.0f, 180.0f, Vector3f(0.01f, 0, 1), FALSE, TRUE},
      {180.0f, 180.0f, Vector3f(1, 0, 0), FALSE, TRUE},
      {-1.0f, 180.0f, Vector3f(0, 0, 1), FALSE, FALSE},
      {-1.0f, 60.0f, Vector3f(1, 0, -1), FALSE, TRUE},
      {-1.0f, 60.0f, Vector3f(1, 0, 0), FALSE, FALSE},
      {60.0f, 180.0f, Vector3f(1, 0, 0), FALSE, FALSE},
      {60.0f, 180.0f, Vector3f(0, 0, 1), TRUE, TRUE},            // backwards counts as aligned
      {300.0f, 0.0f, Vector3f(0.01f, 0, 1), FALSE, TRUE},         // clamped to 180
      {-5.0f, 0.0f, Vector3f(0, 0, -1), FALSE, FALSE},            // clamped to 0: c > 1 never
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fOverride << " " << c.fParams << " " << c.vTempo.x << "," << c.vTempo.z);
    CMovingTestPuppet *pen = NewPuppet();
    pen->SetGoalPoint(Vector3f(0, 0, -100), FALSE);
    pen->en_fThrustAddingAngleOverride = c.fOverride;
    pen->Abilities().ma_fAllowedHorAngleForMovingForward = c.fParams;
    if (c.bCanMoveBack) pen->en_maMoveAbilities |= MA_CANMOVEBACKWARD;
    EXPECT_EQ(pen->IsThrustAllowed(c.vTempo), c.bAllowed);
  }
  // Thrust is not limited for other move types, strafing puppets or a vertical tempo.
  mf_pen->en_fThrustAddingAngleOverride = 0.0f;
  // With an override of 0 the angle test would refuse these tempos, so each TRUE below shows that
  // the test was not applied. The vertical tempo still has a small horizontal part of about 0.007,
  // which is too little to count.
  mf_pen->en_mtMoveType = MT_DESIRED_TEMPO_LOOK;
  EXPECT_TRUE(mf_pen->IsThrustAllowed(Vector3f(0, 0, 1)));
  mf_pen->en_mtMoveType = MT_GOAL_POINT;
  EXPECT_TRUE(mf_pen->IsThrustAllowed(Vector3f(0.005f, 1, 0.005f)));
  mf_pen->en_maMoveAbilities |= MA_CANSTRAFEH;
  EXPECT_TRUE(mf_pen->IsThrustAllowed(Vector3f(0, 0, 1)));
  // Without thrust the puppet turns first.
  mf_pen->en_maMoveAbilities &= ~MA_CANSTRAFEH;
  // The tempo points 90 degrees to the right and the limit is still 0, so the drive waits at 0 and
  // the heading ratio is a full -1.
  mf_pen->en_vDesiredTempoAbs = Vector3f(1, 0, 0);
  Ratios(mf_pen);
  EXPECT_EQ(mr_vMoving.z, 0.0f);
  EXPECT_EQ(mr_vRotating.x, -1.0f);
}

TEST_F(PuppetMovingRatios, SlowingDownOrNotMovingGivesNoDrive) {
  mf_pen->SetDesiredTempo(Vector3f(0, 0, -1));
  mf_pen->en_bSlowingDownToReachGP = TRUE;
  Ratios(mf_pen);
  EXPECT_EQ(mr_vMoving.z, 0.0f);
  // The flag is cleared first, so the second zero can come only from the move type.
  mf_pen->en_bSlowingDownToReachGP = FALSE;
  mf_pen->en_mtMoveType = MT_NONE;
  Ratios(mf_pen);
  EXPECT_EQ(Length(mr_vMoving), 0.0f);
}

// Receives the list through the untyped pointer given at registration. The text is copied with its
// length, so the line need not end in a zero and may be gone after the call.
void HearLines(void *pvHeard, ULONG ulLevel, const char *pchLine, INDEX ctLength) {
  if (ulLevel == LL_INFO) static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

TEST_F(PuppetMovingRatios, TheBaseDriveReportsEveryStepThatTheKindHasNone) {
  // A plain puppet is needed here, because the test puppet may bring its own drive. Two calls must
  // give two equal lines: the report is not held back after the first.
  CPuppetEntity *pen = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
  std::vector<std::string> astrHeard;
  conAddLogListener(HearLines, &astrHeard);
  pen->LerpToDesiredVelocityAndLook();
  pen->LerpToDesiredVelocityAndLook();
  // The listener holds the address of a local list, so it must be removed before that list goes
  // out of scope.
  conRemoveLogListener(HearLines, &astrHeard);
  obDeleteObject(pen);
  INDEX ct = 0;
  for (const std::string &str : astrHeard) ct += str == "Function LerpToDesiredVelocityAndLook() should be overrided.\n";
  EXPECT_EQ(ct, 2);
}

TEST_F(PuppetMovingRatios, FollowingTurnsAndMovesAtLimitedRatesTheUnwrappedWay) {
  CMovingTestPuppet *penTarget = NewPuppet();
  penTarget->Place(Vector3f(10, 0, 0), 170.0f * DEG);
  // From -170 to 170 degrees the short way is 20 degrees down through the wrap. The follower
  // instead turns up, the 340 degree way, because the plain difference of the angles is used. One
  // call turns it by STEP * pi / 2 and moves it by STEP.
  mf_pen->Place(Vector3f(0, 0, 0), -170.0f * DEG);
  mf_pen->en_henPlacementEntity = penTarget;
  mf_pen->FollowPlacementEntity();
  const QuatVect qv = mf_pen->mtp_pmch->GetPlacement();
  EXPECT_NEAR(mthQuaternionToAngles(qv.q).x, -170.0f * DEG + STEP * MTH_PI / 2, 1e-5f);
  EXPECT_NEAR(qv.v.x, STEP, 1e-6f);
  // Within one step's reach it lands on the target.
  penTarget->Place(Vector3f(STEP + 0.05f, 0, 0), -170.0f * DEG + STEP * MTH_PI / 2 + 0.01f);
  // After the first call the follower is 0.05 short in position and 0.01 radians short in heading.
  // Both are less than one call can cover, so it must land exactly and not overshoot.
  mf_pen->FollowPlacementEntity();
  const QuatVect qvNear = mf_pen->mtp_pmch->GetPlacement();
  EXPECT_NEAR(qvNear.v.x, STEP + 0.05f, 1e-6f);
  EXPECT_NEAR(mthQuaternionToAngles(qvNear.q).x, -170.0f * DEG + STEP * MTH_PI / 2 + 0.01f, 1e-5f);
}

// Puts its own network parameters in place of the global ones, so the limits are known: errors
// under 0.05 are ignored and those from 5 up are jumped. TearDown restores the saved parameters
// before dropping its reference, so the global no longer names the test's object when that is
// released.
class PuppetPositionErrorMelting : public MovementFixture {
protected:
  CGlobalGameJorrParams *pm_pggpSaved = nullptr;
  Ptr<CGlobalGameJorrParams> pm_pggp;
  void SetUp(void) override {
    MovementFixture::SetUp();
    pm_pggpSaved = prjGetGlobalGameJorrParams();
    pm_pggp = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
    pm_pggp->ggp_snpNetworkParams.snp_fIgnoredPositionError = 0.05f;
    pm_pggp->ggp_snpNetworkParams.snp_fTeleportedPositionError = 5.0f;
    pm_pggp->ggp_snpNetworkParams.snp_fPostionErrorMeltingFactor = 5.0f;
    prjSetGlobalGameJorrParams(pm_pggp.Get());
  }
  void TearDown(void) override {
    prjSetGlobalGameJorrParams(pm_pggpSaved);
    pm_pggp = nullptr;
    MovementFixture::TearDown();
  }
};

TEST_F(PuppetPositionErrorMelting, SmallErrorsDropLargeOnesJumpMediumOnesMeltFaster) {
  // A melting error moves by 1 - exp(-k), where k grows with the puppet's own factor: 0.3125 at
  // factor 1 moves about 0.268, and 0.625 at factor 2 about 0.465. Each melting step then raises
  // the factor by 1.25. An ignored error lowers it by 1.25 but not below 1, so 3 becomes 1.75 and
  // 1.2 becomes 1. A jump resets it to 1. An error of exactly 5 already jumps, and a local player
  // jumps at any error that is not ignored.
  struct {
    FLOAT fError, fFactor;
    BOOL bLocalPlayer;
    FLOAT fMoved, fFactorAfter;
  } aCases[] = {
      {0.01f, 3.0f, FALSE, 0.0f, 1.75f},
      {0.04f, 1.2f, FALSE, 0.0f, 1.0f},
      {6.0f, 3.0f, FALSE, 6.0f, 1.0f},
      {5.0f, 1.0f, FALSE, 5.0f, 1.0f},
      {1.0f, 1.0f, TRUE, 1.0f, 1.0f},
      {1.0f, 1.0f, FALSE, 1.0f - std::exp(-0.3125f), 2.25f},
      {1.0f, 2.0f, FALSE, 1.0f - std::exp(-0.625f), 3.25f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fError << " " << c.fFactor << " " << c.bLocalPlayer);
    CMovingTestPuppet *pen = NewPuppet();
    pen->mtp_bLocalPlayer = c.bLocalPlayer;
    pen->en_vClientPositionError = Vector3f(c.fError, 0, 0);
    pen->en_fClientHeadingError = c.fError >= 0.05f ? 0.5f : 0.0f;
    pen->en_fPositionErrorMeltingFactor = c.fFactor;
    pen->MeltClientPositionError();
    const QuatVect qv = pen->mtp_pmch->GetPlacement();
    EXPECT_NEAR(qv.v.x, -c.fMoved, 1e-5f);
    EXPECT_FLOAT_EQ(pen->en_fPositionErrorMeltingFactor, c.fFactorAfter);
    // An ignored error is cleared although the puppet did not move, so nothing is left to add up
    // later.
    const FLOAT fLeft = c.fError < 0.05f ? 0.0f : c.fError - c.fMoved;
    EXPECT_NEAR(pen->en_vClientPositionError.x, fLeft, 1e-5f);
    if (c.fError >= 0.05f) {
      // Heading melts by the same fraction as position. If 0.268 of the error is taken, a heading
      // error of 0.5 turns the puppet by -0.134 and leaves 0.366.
      const FLOAT fK = c.fMoved / c.fError;
      EXPECT_NEAR(mthQuaternionToAngles(qv.q).x, -0.5f * fK, 1e-5f);
      EXPECT_NEAR(pen->en_fClientHeadingError, 0.5f * (1.0f - fK), 1e-5f);
    }
  }
}

TEST_F(PuppetPositionErrorMelting, RidersAndChangedMechanismsForgetTheError) {
  CMovingTestPuppet *penRide = NewPuppet();
  mf_pen->en_henRide = penRide;
  for (RidingState rs : {RS_ENTERING, RS_RIDING, RS_EXITING}) {
    mf_pen->en_rsRidingState = rs;
    // The error is set again for each state because the call before has cleared it. The placement
    // must stay at 0, which tells forgetting the error from jumping by it.
    mf_pen->en_vClientPositionError = Vector3f(1, 0, 0);
    mf_pen->MeltClientPositionError();
    EXPECT_EQ(mf_pen->en_vClientPositionError.x, 0.0f);
    EXPECT_EQ(mf_pen->mtp_pmch->GetPlacement().v.x, 0.0f);
  }
  // Approaching a ride still melts.
  mf_pen->en_rsRidingState = RS_APPROACHING;
  mf_pen->en_vClientPositionError = Vector3f(1, 0, 0);
  mf_pen->MeltClientPositionError();
  EXPECT_LT(mf_pen->mtp_pmch->GetPlacement().v.x, 0.0f);
  // The riding state is still the approaching one that melted just above, so the changed mechanism
  // alone makes the error drop to 0.
  mf_pen->en_idCurrentMechanism = IDENT("Ragdoll");
  mf_pen->en_vClientPositionError = Vector3f(1, 0, 0);
  mf_pen->MeltClientPositionError();
  EXPECT_EQ(mf_pen->en_vClientPositionError.x, 0.0f);
}

TEST_F(PuppetMovingRatios, SpeedIsTheBaseSpeedTimesItsMultipliers) {
  CPuppetEntity *penBase = memNewTypedObject<CPuppetEntity>(mdTypeOf<CPuppetEntity>());
  // The multipliers and the tempo are set so that a 0 can come only from the plain puppet having
  // no speed of its own.
  penBase->en_fSpeedMultiplier = penBase->en_fMoverMultiplier = 3.0f;
  penBase->en_vDesiredTempoAbs = Vector3f(0, 0, -1);
  EXPECT_EQ(penBase->GetMaxSpeed(), 0.0f);
  EXPECT_EQ(penBase->GetDesiredSpeedRatio(), 0.0f);
  obDeleteObject(penBase);

  Ptr<CJorrMaterial> pma = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  pma->sm_fMovementSpeedMultiplier = 0.5f;
  // The base speed is 4, so 4 * 2 * 1.5 gives 12. The material halves that to 6, but only while
  // something is touched and the material does not limit its multiplier to players, which this
  // puppet is not.
  mf_pen->en_ava.ava_fSpeedMultiplier = 2.0f;
  mf_pen->en_fMoverMultiplier = 1.5f;
  EXPECT_FLOAT_EQ(mf_pen->GetMaxSpeed(), 12.0f);
  mf_pen->en_pmaMaterialTheirs = pma.Get();
  EXPECT_FLOAT_EQ(mf_pen->GetMaxSpeed(), 12.0f);  // nothing touched
  mf_pen->en_bTouchedAnything = TRUE;
  EXPECT_FLOAT_EQ(mf_pen->GetMaxSpeed(), 6.0f);
  pma->sm_bApplySpeedMultiplierOnPlayersOnly = TRUE;
  EXPECT_FLOAT_EQ(mf_pen->GetMaxSpeed(), 12.0f);
  mf_pen->en_pmaMaterialTheirs = nullptr;
  // No material to ask is an impossible call: reported once, speed unchanged.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // A guard site reports only once until it is rearmed, so an earlier report could hide this one.
  // The count is compared with its earlier value because it may not start at 0.
  dbgRearmCodeGuardSites();
  EXPECT_EQ(mf_pen->GetMaterialSpeedMultiplier(nullptr), 1.0f);
  EXPECT_EQ(mf_pen->GetMaterialSpeedMultiplier(nullptr), 1.0f);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);

  // The ratio is the horizontal length of the tempo, at most 1: (0.3, 5, -0.4) gives 0.5 with the
  // height left out, and a length of 2 gives 1. When driving and steering only z counts, so 0.9
  // sideways is ignored and 0.25 remains.
  struct {
    EMoveType mt;
    Vector3f vTempo;
    FLOAT fRatio;
  } aCases[] = {{MT_DESIRED_TEMPO_LOOK, Vector3f(0, 0, 0), 0.0f},
                {MT_DESIRED_TEMPO_LOOK, Vector3f(0.3f, 5, -0.4f), 0.5f},
                {MT_DESIRED_TEMPO_LOOK, Vector3f(0, 0, -2), 1.0f},
                {MT_DRIVE_STEER_LOOK, Vector3f(0.9f, 0, -0.25f), 0.25f}};
  for (const auto &c : aCases) {
    mf_pen->en_mtMoveType = c.mt;
    mf_pen->en_vDesiredTempoAbs = c.vTempo;
    EXPECT_FLOAT_EQ(mf_pen->GetDesiredSpeedRatio(), c.fRatio);
  }
}

TEST_F(PuppetMovingRatios, APuppetWalksToItsGoalPointAndStopsOnIt) {
  struct {
    ULONG ulAbilities;
    Vector3f vGoal;
  } aCases[] = {{0, Vector3f(0, 0, -10)}, {0, Vector3f(6, 0, 6)}, {MA_CANSTRAFEH, Vector3f(-6, 0, 6)}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.vGoal.x << "," << c.vGoal.z);
    CMovingTestPuppet *pen = NewPuppet();
    pen->en_maMoveAbilities |= c.ulAbilities;
    pen->SetGoalPoint(c.vGoal, TRUE);
    INDEX ctSteps = 0;
    // The step limit ends the loop for a puppet that never arrives, and the assertion after it
    // then fails instead of the test hanging.
    while (!pen->en_bGoalPointReached && ctSteps < 400) {
      Step(pen);
      ctSteps++;
    }
    ASSERT_TRUE(pen->en_bGoalPointReached);
    // One more step after arrival lets the stop take effect before the move type and velocity are
    // read. It also shows that arrival is not announced a second time.
    Step(pen);
    const Vector3f vPos = pen->GetPlacement().v;
    EXPECT_LT(Length(Vector3f(vPos.x - c.vGoal.x, 0, vPos.z - c.vGoal.z)), 0.5f);
    EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
    EXPECT_EQ(Length(pen->mtp_vVelocity), 0.0f);
    EXPECT_EQ(pen->mtp_ctGoalPointReached, 1);
  }
}

}  // namespace
