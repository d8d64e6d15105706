// The desired tempo and look: braking and arriving on goal points, the
// patrol's arrival checks, turning to the goal's heading, which look wins,
// the look setter's dead zone, and the steering circles and their radius.
#include "Game/Tests/Puppet/Support/MovementFixture.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <cmath>

namespace {

// Checks how a puppet picks its desired tempo and look direction, one decision step at a time.
// Each test sets position, velocity and goal by hand, calls the step directly and reads the en_
// fields it leaves. Those fields carry over between calls, so braking, turning and patrol checks
// are followed by moving the clock with Wait and calling again. Tests of several cases mostly take
// a new puppet for each, so no flag leaks from one into the next. Steering circles and the learned
// radius are tested through their own methods, without the whole tempo calculation.
class PuppetDesiredTempo : public MovementFixture {};

// At speed 4 a tenth is 0.4 m, and the limit itself is outside: 0.4 keeps full tempo, 0.39 brakes.
// A distance of 0 must brake like any other and not yield a direction from a zero vector.
TEST_F(PuppetDesiredTempo, BaseDecelerationBrakesOnlyInsideATenthOfTheSpeedAndFinishesNextStep) {
  struct {
    FLOAT fDist;
    BOOL bBrakes;
  } aCases[] = {{0.41f, FALSE}, {0.4f, FALSE}, {0.39f, TRUE}, {0.0f, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDist);
    CMovingTestPuppet *pen = NewPuppet();
    pen->SetGoalPoint(Vector3f(0, 0, -c.fDist), FALSE);
    pen->mtp_vVelocity = Vector3f(0, 0, -4);
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_EQ(pen->en_bBrakingToStopOnGP, c.bBrakes);
    EXPECT_EQ(pen->en_mtMoveType, MT_GOAL_POINT);
    if (!c.bBrakes) {
      EXPECT_FLOAT_EQ(pen->en_vDesiredTempoAbs.z, -1.0f);
      continue;
    }
    EXPECT_EQ(Length(pen->en_vDesiredTempoAbs), 0.0f);
    // Braking and arriving are two separate steps: the first call only drops the tempo to zero,
    // and the goal counts as reached, with its one notification, on the call after the clock has
    // moved.
    EXPECT_FALSE(pen->en_bGoalPointReached);
    Wait(STEP);
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_TRUE(pen->en_bGoalPointReached);
    EXPECT_FALSE(pen->en_bBrakingToStopOnGP);
    EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
    EXPECT_EQ(pen->mtp_ctGoalPointReached, 1);
  }
}

TEST_F(PuppetDesiredTempo, NoDecelerationCountsAsStoppingAtOnce) {
  // NAN is in the list because each ordered comparison with it is false, so a plain test for "zero
  // or less" would let it through into the stopping time.
  for (FLOAT fDecel : {0.0f, -5.0f, NAN}) {
    CMovingTestPuppet *pen = NewPuppet();
    pen->mtp_fMaxDeceleration = fDecel;
    // 0.3 m is inside the 0.4 m braking distance at speed 4, so the first call has to brake
    // whatever the deceleration is.
    pen->SetGoalPoint(Vector3f(0, 0, -0.3f), FALSE);
    pen->mtp_vVelocity = Vector3f(0, 0, -4);
    pen->CalculateDesiredTempoAndLookDir();
    ASSERT_TRUE(pen->en_bBrakingToStopOnGP);
    Wait(STEP);
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_TRUE(pen->en_bGoalPointReached) << fDecel;
  }
}

TEST_F(PuppetDesiredTempo, APatrolChecksArrivalEveryQuarterSecond) {
  mf_pen->en_bPatrollingMarkers = TRUE;
  // Half a second at speed 4 is 2 m, so from 3 m the first check fails and only books the next
  // one.
  mf_pen->SetGoalPoint(Vector3f(0, 0, -3), FALSE);
  mf_pen->mtp_vVelocity = Vector3f(0, 0, -4);
  mf_pen->CalculateDesiredTempoAndLookDir();  // 3 m is more than half a second away
  EXPECT_FALSE(mf_pen->en_bGoalPointReached);
  // The added value is 2^30 ticks, a quarter of a second at 2^32 ticks per second.
  EXPECT_EQ(mf_pen->en_tmNextGoalPointReachCheck.value, Now().value + 1073741824LL);
  // Now 1 m is left, a quarter second of travel, which would count as arrival. At 0.1875 s only
  // the booked check time holds it back; one more STEP of 0.0625 s makes the full 0.25 s.
  mf_pen->Place(Vector3f(0, 0, -2), 0.0f);
  Wait(0.1875f);
  mf_pen->CalculateDesiredTempoAndLookDir();
  EXPECT_FALSE(mf_pen->en_bGoalPointReached);
  Wait(STEP);
  mf_pen->CalculateDesiredTempoAndLookDir();
  EXPECT_TRUE(mf_pen->en_bGoalPointReached);
  EXPECT_EQ(mf_pen->mtp_ctGoalPointReached, 1);

  // Standing still it arrives only exactly on the point.
  for (FLOAT fDist : {0.001f, 0.0f}) {
    CMovingTestPuppet *pen = NewPuppet();
    pen->en_bPatrollingMarkers = TRUE;
    pen->SetGoalPoint(Vector3f(fDist, 0, 0), FALSE);
    // With no speed the half second of travel covers 0 m, so even a millimetre is too far.
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_EQ(pen->en_bGoalPointReached, fDist == 0.0f) << fDist;
  }
}

TEST_F(PuppetDesiredTempo, RotatingOnTheGoalNeedsBothTheWishAndTheAbility) {
  for (BOOL bRotates : {FALSE, TRUE}) {
    SCOPED_TRACE(bRotates);
    CMovingTestPuppet *pen = NewPuppet();
    // The puppet's ability; en_bShouldRotateOnGP below is the wish. With the wish alone, the goal
    // is finished as if no heading had been asked for.
    pen->mtp_bRotatesOnGoalPoint = bRotates;
    pen->SetGoalPoint(Vector3f(0, 0, -0.1f), FALSE);
    pen->en_bShouldRotateOnGP = TRUE;
    pen->en_vGoalPointRotationEul = Vector3f(1.0f, 0, 0);
    pen->mtp_vVelocity = Vector3f(0, 0, -4);
    pen->CalculateDesiredTempoAndLookDir();
    ASSERT_TRUE(pen->en_bBrakingToStopOnGP);
    Wait(STEP);
    pen->CalculateDesiredTempoAndLookDir();
    if (!bRotates) {
      EXPECT_TRUE(pen->en_bGoalPointReached);
      EXPECT_FALSE(pen->en_bRotatingOnGP);
      continue;
    }
    EXPECT_FALSE(pen->en_bGoalPointReached);
    EXPECT_TRUE(pen->en_bRotatingOnGP);
    // While turning, the look is forced to the goal's heading, and the goal is not reported as
    // reached until the turn is done.
    EXPECT_TRUE(pen->en_bLookAhead);
    EXPECT_TRUE(pen->en_bForceDesiredLookDir);
    EXPECT_FLOAT_EQ(pen->en_vDesiredLookDirEul.x, 1.0f);
    // Just outside one degree it keeps turning, inside it finishes.
    pen->Place(Vector3f(0, 0, 0), 1.0f - 0.0175f);
    Wait(STEP);
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_FALSE(pen->en_bGoalPointReached);
    pen->Place(Vector3f(0, 0, 0), 1.0f - 0.017f);
    Wait(STEP);
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_TRUE(pen->en_bGoalPointReached);
    EXPECT_FALSE(pen->en_bRotatingOnGP);
    EXPECT_FALSE(pen->en_bLookAhead);
    EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  }
}

// A walking puppet ignores height, so this goal has no horizontal direction. The old look has to
// stay, because a heading taken from a zero vector would mean nothing.
TEST_F(PuppetDesiredTempo, AGoalStraightAboveGivesNoTempoAndKeepsTheLook) {
  mf_pen->en_vDesiredLookDirEul = Vector3f(0.3f, 0.1f, 0);
  mf_pen->SetGoalPoint(Vector3f(0, 5, 0), FALSE);
  mf_pen->CalculateDesiredTempoAndLookDir();
  EXPECT_EQ(Length(mf_pen->en_vDesiredTempoAbs), 0.0f);
  EXPECT_FLOAT_EQ(mf_pen->en_vDesiredLookDirEul.x, 0.3f);
  EXPECT_FLOAT_EQ(mf_pen->en_vDesiredLookDirEul.y, 0.1f);
  // A flying puppet heads straight up, heading 0.
  mf_pen->mtp_bMovesIn3D = TRUE;
  mf_pen->CalculateDesiredTempoAndLookDir();
  EXPECT_FLOAT_EQ(mf_pen->en_vDesiredTempoAbs.y, 1.0f);
  EXPECT_FLOAT_EQ(mf_pen->en_vDesiredLookDirEul.x, 0.0f);
}

// Heading 0 faces -z and positive headings turn left. The table adds one source at a time, and its
// last row shows that a forced look needs no look-ahead to beat the target.
TEST_F(PuppetDesiredTempo, ForcedLookBeatsLookAheadBeatsLookTargetBeatsGoalDirection) {
  // The goal lies along +x (heading -pi/2), the look target along -x
  // (heading pi/2, raised so its pitch shows), the forced look is heading 2.
  CMovingTestPuppet *penTarget = NewPuppet();
  penTarget->Place(Vector3f(-10, 10, 0), 0.0f);
  struct {
    BOOL bTarget, bLookAhead, bForced;
    FLOAT fHeading;
  } aCases[] = {
      {FALSE, FALSE, FALSE, -MTH_PI / 2},
      {TRUE, FALSE, FALSE, MTH_PI / 2},
      {TRUE, TRUE, FALSE, -MTH_PI / 2},
      {TRUE, TRUE, TRUE, 2.0f},
      {TRUE, FALSE, TRUE, 2.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.bTarget << c.bLookAhead << c.bForced);
    CMovingTestPuppet *pen = NewPuppet();
    pen->SetGoalPoint(Vector3f(10, 0, 0), FALSE);
    if (c.bTarget) pen->SetLookTarget(penTarget);
    pen->en_bLookAhead = c.bLookAhead;
    pen->en_bUserForcedDesiredLookDir = c.bForced;
    pen->en_bForceDesiredLookDir = TRUE;  // dropped unless a user forces it
    pen->en_vForcedDesiredLookDirEul = Vector3f(2.0f, 0, 0);
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_NEAR(pen->en_vDesiredLookDirEul.x, c.fHeading, 1e-5f);
    EXPECT_EQ(pen->en_bForceDesiredLookDir, c.bForced);
  }
  // A look target that is gone is ignored.
  CMovingTestPuppet *pen = NewPuppet();
  pen->SetGoalPoint(Vector3f(10, 0, 0), FALSE);
  // The target is deleted while the puppet still refers to it. The look must fall back to the goal
  // direction, the same -pi/2 as with no target at all.
  CMovingTestPuppet *penGone = memNewTypedObject<CMovingTestPuppet>(mdTypeOf<CPuppetEntity>());
  pen->SetLookTarget(penGone);
  obDeleteObject(penGone);
  pen->CalculateDesiredTempoAndLookDir();
  EXPECT_NEAR(pen->en_vDesiredLookDirEul.x, -MTH_PI / 2, 1e-5f);
}

// In the first row the heading differs by only 0.00005, so the stored 0.5 stays, yet the pitch
// still becomes 0.2 + 0.1 = 0.3. In the second, 3.1 + 0.2 = 3.3 passes pi and wraps to about
// -2.98. In the third, 0.1 of heading is beyond the dead zone and the new angles are taken.
TEST_F(PuppetDesiredTempo, TheLookSetterKeepsNearAnglesButAlwaysWrapsThePitch) {
  struct {
    Vector3f vStored, vSet;
    FLOAT fAddedPitch;
    Vector3f vExpected;
  } aCases[] = {
      {Vector3f(0.5f, 0.2f, 0), Vector3f(0.50005f, 0.2f, 0), 0.1f, Vector3f(0.5f, 0.3f, 0)},
      {Vector3f(0.5f, 3.1f, 0), Vector3f(0.5f, 3.1f, 0), 0.2f, Vector3f(0.5f, 3.3f - 2 * MTH_PI, 0)},
      {Vector3f(0.5f, 0.2f, 0), Vector3f(0.6f, 0.2f, 0.1f), 0.1f, Vector3f(0.6f, 0.3f, 0.1f)},
  };
  for (const auto &c : aCases) {
    mf_pen->en_vDesiredLookDirEul = c.vStored;
    mf_pen->en_fPitchAddedToDesiredLookDirEul = c.fAddedPitch;
    mf_pen->SetDesiredLookDirEul(c.vSet);
    EXPECT_FLOAT_EQ(mf_pen->en_vDesiredLookDirEul.x, c.vExpected.x);
    EXPECT_NEAR(mf_pen->en_vDesiredLookDirEul.y, c.vExpected.y, 1e-6f);
    EXPECT_FLOAT_EQ(mf_pen->en_vDesiredLookDirEul.z, c.vExpected.z);
  }
}

TEST_F(PuppetDesiredTempo, SettingAGoalRestartsTheApproachAndTheCheckKeepsTheSameGoal) {
  mf_pen->Place(Vector3f(1, 0, 2), 0.0f);
  // All four approach flags start raised, so the check below proves that a new goal clears them
  // and does not merely find them clear.
  mf_pen->en_bGoalPointReached = mf_pen->en_bBrakingToStopOnGP = TRUE;
  mf_pen->en_bRotatingOnGP = mf_pen->en_bSlowingDownToReachGP = TRUE;
  EXPECT_FALSE(mf_pen->SetGoalPoint(Vector3f(5, 0, 5), TRUE));
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_GOAL_POINT);
  EXPECT_FALSE(mf_pen->en_bGoalPointReached || mf_pen->en_bBrakingToStopOnGP || mf_pen->en_bRotatingOnGP ||
               mf_pen->en_bSlowingDownToReachGP);
  EXPECT_EQ(mf_pen->en_vPosWhenGPIsSet.z, 2.0f);
  // The next check is due at once, so a patrol's first calculation after a new goal already tests
  // for arrival.
  EXPECT_EQ(mf_pen->en_tmNextGoalPointReachCheck, Now());
  // The same point again, with the check, changes nothing.
  mf_pen->en_bBrakingToStopOnGP = TRUE;
  EXPECT_FALSE(mf_pen->SetGoalPoint(Vector3f(5, 0, 5), TRUE));
  EXPECT_TRUE(mf_pen->en_bBrakingToStopOnGP);
  // The point just reached, within half a second of travel: stop there.
  mf_pen->en_vLastReachedGoalPoint = Vector3f(2, 0, 2);
  // TRUE tells the caller that the puppet stops here. The refused point is not stored: the goal
  // keeps its former x of 5.
  EXPECT_TRUE(mf_pen->SetGoalPoint(Vector3f(2, 0, 2), TRUE));
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(mf_pen->en_vGoalPoint.x, 5.0f);
}

// Goals beside a puppet at the origin facing -z, whose left circle centre
// lies at -x: R = 2.3 moving forward, 3.0 backward (en_fMinSteerR 2).
TEST_F(PuppetDesiredTempo, GoalsInsideASteeringCircleSlowDownBackAwayOrDriveOn) {
  // Forward, -0.95 is outside and -1.1 inside, so the circle begins about 1 m to the side. Being
  // 4.6 m wide, it ends near 5.6 m and still holds 5.4, on the right as on the left. Backward the
  // circle is 6 m wide, which is why -6.2 is inside.
  struct {
    FLOAT fGoalX;
    BOOL bForward;
    BOOL bInside;
  } aCircles[] = {{-1.1f, TRUE, TRUE}, {-0.95f, TRUE, FALSE}, {5.4f, TRUE, TRUE},
                  {-1.1f, FALSE, TRUE}, {-0.2f, FALSE, FALSE}, {-6.2f, FALSE, TRUE}};
  for (const auto &c : aCircles) {
    SCOPED_TRACE(testing::Message() << c.fGoalX << " " << c.bForward);
    CMovingTestPuppet *pen = NewPuppet();
    pen->en_fMinSteerR = 2.0f;
    // Cleared so that a time equal to Now() can only have been written by the call below.
    pen->en_tmForcingForward = pen->en_tmForcingBackward = pen->en_tmSlowingDown = Time{0};
    pen->en_vGoalPoint = Vector3f(c.fGoalX, 0, 0);
    pen->en_vDesiredTempoAbs = Vector3f(c.fGoalX > 0 ? 1.0f : -1.0f, 0, 0);
    pen->en_bMovingForward = c.bForward;
    pen->SteerTowardsGoalPoint();
    EXPECT_EQ(pen->en_tmForcingForward == Now(), c.bInside);
  }

  // The first row has both slowing down and moving back available, and slowing down must win. The
  // third has neither, so the slowing flag stays off and forward movement stays allowed.
  struct {
    BOOL bSlowDown, bCanMoveBack;
    FLOAT fLasts;
  } aModes[] = {{TRUE, TRUE, 0.8f}, {FALSE, TRUE, 1.0f}, {FALSE, FALSE, 0.5f}};
  for (const auto &m : aModes) {
    SCOPED_TRACE(m.fLasts);
    CMovingTestPuppet *pen = NewPuppet();
    pen->en_fMinSteerR = 2.0f;
    pen->Abilities().ma_bSlowDownWhenGPIsInSteerR = m.bSlowDown;
    if (m.bCanMoveBack) pen->en_maMoveAbilities |= MA_CANMOVEBACKWARD;
    pen->en_bMovingForward = FALSE;
    pen->en_vGoalPoint = Vector3f(-1.1f, 0, 0);
    pen->en_vDesiredTempoAbs = Vector3f(-1, 0, 0);
    pen->SteerTowardsGoalPoint();
    // Then the goal moves out of the circles; the reaction lasts its time.
    pen->en_vGoalPoint = Vector3f(0, 0, -50);
    // One sample falls a STEP before the end and one exactly on it; the reaction is already over
    // at its full time.
    for (FLOAT fAfter : {m.fLasts - STEP, m.fLasts}) {
      const Time tmSaved = Now();
      Wait(fAfter);
      // Steering rewrites the tempo in place, so each sample needs a fresh one. While the puppet
      // backs away, this -1 comes out as +1.
      pen->en_vDesiredTempoAbs = Vector3f(0, 0, -1);
      pen->SteerTowardsGoalPoint();
      const BOOL bActive = fAfter < m.fLasts;
      EXPECT_EQ(pen->en_bSlowingDownToReachGP, m.bSlowDown && bActive);
      EXPECT_EQ(pen->en_bAllowMovingForward, !(!m.bSlowDown && m.bCanMoveBack && bActive));
      if (!m.bSlowDown && m.bCanMoveBack) { EXPECT_FLOAT_EQ(pen->en_vDesiredTempoAbs.z, bActive ? 1.0f : -1.0f); }
      // Puts the clock back so that both samples are measured from the moment the reaction began.
      mf_pgame->ftg_tmNow = tmSaved;
    }
  }
  // Driving on sets the tempo to the puppet's front.
  CMovingTestPuppet *pen = NewPuppet();
  pen->en_fMinSteerR = 2.0f;
  pen->Place(Vector3f(0, 0, 0), 0.0f);
  pen->en_bMovingForward = TRUE;
  pen->en_vGoalPoint = Vector3f(-1.1f, 0, 0);
  pen->en_vDesiredTempoAbs = Vector3f(-1, 0, 0);
  pen->SteerTowardsGoalPoint();
  EXPECT_NEAR(pen->en_vDesiredTempoAbs.z, -1.0f, 1e-6f);
  EXPECT_NEAR(pen->en_vDesiredTempoAbs.x, 0.0f, 1e-6f);
}

// The measured radius is linear speed over angular speed, here 4 / 2 = 2. The initial radius has
// to be zeroed before ResetMovement, which takes it over; a radius of 0 means nothing is learned
// yet, so the first measurement is taken whole.
TEST_F(PuppetDesiredTempo, TheSteeringRadiusIsLearnedWholeFirstThenSlowly) {
  mf_pen->Abilities().ma_fInitialSteerRadius = 0.0f;
  mf_pen->ResetMovement();
  EXPECT_EQ(mf_pen->en_fMinSteerR, 0.0f);
  mf_pen->mtp_vVelocity = Vector3f(0, 0, -4);
  mf_pen->mtp_vAngularVelocity = Vector3f(0, 2, 0);  // r = 2
  // At maximum steering for 0.1875 s: nothing; past 0.2 s the whole measurement.
  for (INDEX i = 0; i < 4; i++) {
    mf_pen->AdjustSteeringRadius();
    EXPECT_EQ(mf_pen->en_fMinSteerR, 0.0f) << i;
    Wait(STEP);
  }
  mf_pen->AdjustSteeringRadius();
  EXPECT_FLOAT_EQ(mf_pen->en_fMinSteerR, 2.0f);
  // The next one comes more than 0.1 s later, with weight 0.01.
  mf_pen->mtp_vAngularVelocity = Vector3f(0, 1, 0);  // r = 4
  Wait(STEP);
  mf_pen->AdjustSteeringRadius();
  EXPECT_FLOAT_EQ(mf_pen->en_fMinSteerR, 2.0f);
  Wait(STEP);
  mf_pen->AdjustSteeringRadius();
  // 2 × 0.99 + 4 × 0.01 = 2.02, taken at 0.125 s after the last lesson; the call at 0.0625 s was
  // too early.
  EXPECT_FLOAT_EQ(mf_pen->en_fMinSteerR, 2.02f);
  // A body that barely turns, or a radius that is not finite, teaches nothing.
  struct {
    Vector3f vLinear, vAngular;
  } aBad[] = {{Vector3f(0, 0, -4), Vector3f(0, 0.00009f, 0)},
              {Vector3f(0, 0, -4), Vector3f(0, 0, 0)},
              {Vector3f(INFINITY, 0, 0), Vector3f(0, 1, 0)}};
  for (const auto &b : aBad) {
    mf_pen->mtp_vVelocity = b.vLinear;
    mf_pen->mtp_vAngularVelocity = b.vAngular;
    // Three steps make 0.1875 s, longer than the 0.1 s between lessons, so a bad measurement would
    // have had time to count.
    for (INDEX i = 0; i < 3; i++) {
      Wait(STEP);
      mf_pen->AdjustSteeringRadius();
    }
    EXPECT_FLOAT_EQ(mf_pen->en_fMinSteerR, 2.02f);
  }
  mf_pen->mtp_vAngularVelocity = Vector3f(0, 1, 0);
  // A step without the call starts the count again.
  mf_pen->mtp_vVelocity = Vector3f(0, 0, -4);
  // The gap of two steps breaks the run at maximum steering. Only 0.0625 s has passed again by the
  // second call, short of 0.2 s, so the valid radius of 4 must not change the average yet.
  Wait(2 * STEP);
  mf_pen->AdjustSteeringRadius();
  Wait(STEP);
  mf_pen->AdjustSteeringRadius();
  EXPECT_FLOAT_EQ(mf_pen->en_fMinSteerR, 2.02f);
}

TEST_F(PuppetDesiredTempo, APatrolGivenItsNextGoalOnArrivalHeadsOnInTheSameStep) {
  mf_pen->en_bPatrollingMarkers = TRUE;
  mf_pen->SetGoalPoint(Vector3f(0, 0, -1), FALSE);
  mf_pen->mtp_vVelocity = Vector3f(0, 0, -4);
  // The test puppet answers the arrival by setting mtp_vNextGoal from within the calculation. The
  // rest of that same call must use the new goal: the reached flag is down again and the tempo
  // points along (20, 0, -1), whose length is the root of 401.
  mf_pen->mtp_bChainGoal = TRUE;
  mf_pen->mtp_vNextGoal = Vector3f(20, 0, -1);
  mf_pen->CalculateDesiredTempoAndLookDir();
  EXPECT_EQ(mf_pen->mtp_ctGoalPointReached, 1);
  EXPECT_FALSE(mf_pen->en_bGoalPointReached);
  EXPECT_NEAR(mf_pen->en_vDesiredTempoAbs.x, 20.0f / std::sqrt(401.0f), 1e-6f);
}

TEST_F(PuppetDesiredTempo, APassThroughGoalIsReachedOnceThePuppetIsPastItInItsDirection) {
  // The goal is set from the origin, so the direction of travel is -z. Stopping 0.1 m short counts
  // as past it and 0.5 m short does not; 3 m to the side fails, while 5 m of height is ignored.
  struct {
    Vector3f vPos;
    BOOL bReached;
  } aCases[] = {{Vector3f(0, 0, -9.9f), TRUE}, {Vector3f(0, 0, -9.5f), FALSE},
                {Vector3f(3, 0, -9.9f), FALSE}, {Vector3f(0, 5, -9.9f), TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.vPos.x << " " << c.vPos.y << " " << c.vPos.z);
    CMovingTestPuppet *pen = NewPuppet();
    pen->SetGoalPoint(Vector3f(0, 0, -10), FALSE);
    pen->en_bPassThroughGoalPoint = TRUE;
    pen->Place(c.vPos, 0.0f);
    pen->mtp_vVelocity = Vector3f(0, 0, -4);
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_EQ(pen->en_bGoalPointReached, c.bReached);
    // At 0.1 m an ordinary goal would brake, being inside 0.4 m; a pass-through goal must not.
    EXPECT_FALSE(pen->en_bBrakingToStopOnGP);
  }
}

TEST_F(PuppetDesiredTempo, AFlyingPuppetShapesItsTempoByItsLocalSpeeds) {
  // The goal direction is (0, 0.6, -0.8) and the speeds are 2 up and 4 forward. Dividing each part
  // by its speed gives 0.3 and -0.2, the strafing row. Without strafing the forward part is scaled
  // by 0.8 once more, to -0.16, so the puppet climbs more steeply.
  struct {
    ULONG ulAbilities;
    Vector3f vGoal;
    Vector3f vTempo;
  } aCases[] = {
      {0, Vector3f(0, 3, -4), Normalize(Vector3f(0, 0.3f, -0.16f))},
      {MA_CANSTRAFEH, Vector3f(0, 3, -4), Normalize(Vector3f(0, 0.3f, -0.2f))},
      {0, Vector3f(0, 3, 4), Vector3f(0, 0.6f, 0.8f)},  // behind: left as it is
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.ulAbilities << " " << c.vGoal.z);
    CMovingTestPuppet *pen = NewPuppet();
    pen->mtp_bMovesIn3D = TRUE;
    pen->mtp_vMaxLocalSpeeds = Vector3f(0, 2, 4);
    pen->en_maMoveAbilities |= c.ulAbilities;
    pen->SetGoalPoint(c.vGoal, FALSE);
    pen->CalculateDesiredTempoAndLookDir();
    EXPECT_NEAR(pen->en_vDesiredTempoAbs.x, c.vTempo.x, 1e-5f);
    EXPECT_NEAR(pen->en_vDesiredTempoAbs.y, c.vTempo.y, 1e-5f);
    EXPECT_NEAR(pen->en_vDesiredTempoAbs.z, c.vTempo.z, 1e-5f);
  }
}

}  // namespace
